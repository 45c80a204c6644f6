// The node toolkit, shared by the files of the stand-in's objects: the state
// every stand-in object can show, the one-line members that record a call and
// keep what it was handed, the JSON of fields, and lists of objects.
#pragma once

#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "com/object.h"
#include "com/utf.h"
#include "kernel/interfaces.h"
#include "standin/format.h"
#include "standin/recorder.h"

namespace standin {

// The recorder a node writes to; every node keeps its environment's alive.
using RecorderPtr = std::shared_ptr<Recorder>;

std::string RefArg(IItemRef* r);  // items.cpp

// An object in the trace: an item reference with its name and kind, any
// other object by its class; a pointer to an object as what it points at.
inline std::string ObjArg(IUnknown* o) { return Obj(o); }
inline std::string ObjArg(IItemRef* r) { return RefArg(r); }
template <class T>
std::string ObjArg(T** p) {
  return p ? ObjArg(*p) : "null";
}

// Every member runs on the kernel's side (com/boundary.h): what the stand-in
// allocates for itself never takes part in the component's allocation
// faults. A member records its call with one of these two, first thing.
#define STANDIN_GET(member, args, out)                                      \
  ::com::SideScope kernelSide_(::com::Side::kKernel);                       \
  if (!(out)) return E_POINTER;                                             \
  *(out) = nullptr;                                                         \
  FaultMode mode_;                                                          \
  RETURN_IF_FAILED(rec().Get(member, [&] { return std::string(args); }, &mode_))

#define STANDIN_CALL(member, args)                                          \
  ::com::SideScope kernelSide_(::com::Side::kKernel);                       \
  RETURN_IF_FAILED(rec().Call(member, [&] { return std::string(args); }))

// An object put by reference, with whether it was put at all: the JSON shows
// one put as Nothing as null, and leaves out one never put.
template <class I>
struct ObjectField {
  com::Ptr<I> object;
  bool wasSet = false;  // put at all, Nothing or not

  I* get() const { return object.get(); }
  Json ToJson() const;
};

// ---- the members of a node
//
// A member records its call first, as "IFace.Member(arguments)" (an injected
// fault may fail it there), then keeps what it was handed. A member of one of
// the common shapes is one line; the field's type picks the shape:
//
//   put_Help(BSTR text)         { return Put("IX.Help", text, help_); }        std::optional<std::u16string> help_
//   put_Number(LONG n)          { return Put("IX.Number", n, number_); }       std::optional<LONG> number_ (or SHORT)
//   putref_Parts(IXList* list)  { return Put("IX.Parts", list, parts_); }      ObjectField<IXList> parts_
//   get_Parts(IXList** list)    { return Get("IX.get_Parts", parts_, list); }
//   put_Flag(LONG* i, VARIANT_BOOL v)  { return PutFlag("IX.Flag", i, v, flags_); }   bool flags_[N]
//
// The trace name is the call's own; a getter beside a putref of the same name
// is recorded as "get_Parts". ToJson names the fields in the order the JSON
// shows them, and leaves out those never put:
//
//   Json ToJson() const override { return Fields("Help", help_, "Number", number_, "Parts", parts_); }
//
// A node whose JSON shows its keys in the order they were first put keeps a
// FieldsAsPut instead (return fields_.Put("IX.Code", code);) and shows
// fields_.json(). Lists of objects: OrderedListNode and AppendListNode below.
//
// Every node records into the recorder it was made with: the one of the
// environment whose factory made it, or of the node that made it (pass
// recorder() on). A new class is made by the kernel through its entry in its
// file's class table (ClassInfo below).

// The state every stand-in object can show.
class Node {
 public:
  Node(const char* cls, const RecorderPtr& rec);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  const char* cls() const { return cls_; }
  virtual Json ToJson() const { return Json::object(); }

  Recorder& rec() const { return *rec_; }
  const RecorderPtr& recorder() const { return rec_; }

 protected:
  // A text put: Member("text").
  HRESULT Put(const char* member, BSTR text, std::optional<std::u16string>& field);
  // An integer put: Member(I4 n), or Member(I2 n) for a SHORT.
  HRESULT Put(const char* member, LONG value, std::optional<LONG>& field);
  HRESULT Put(const char* member, SHORT value, std::optional<SHORT>& field);

  // An object putref: Member(<object>).
  template <class I>
  HRESULT Put(const char* member, std::type_identity_t<I>* object, com::Ptr<I>& field) {
    STANDIN_CALL(member, ObjArg(object));
    field = com::Ptr<I>(object);
    return S_OK;
  }
  template <class I>
  HRESULT Put(const char* member, std::type_identity_t<I>* object, ObjectField<I>& field) {
    RETURN_IF_FAILED(Put(member, object, field.object));
    field.wasSet = true;
    return S_OK;
  }

  // An object getter: Member(), answered through Answer.
  template <class I>
  HRESULT Get(const char* member, std::type_identity_t<I>* object, I** out) {
    STANDIN_GET(member, "", out);
    return Answer(mode_, object, out);
  }
  template <class I>
  HRESULT Get(const char* member, const ObjectField<I>& field, I** out) {
    return Get(member, field.get(), out);
  }

  // A flag put by index: Member(I4& i, True); an index past the flags is
  // DISP_E_BADINDEX. Marks *touched once a flag is kept.
  template <class Flag, std::size_t N>
  HRESULT PutFlag(const char* member, const LONG* index, VARIANT_BOOL value, Flag (&flags)[N],
                  bool* touched = nullptr) {
    STANDIN_CALL(member, I4Ref(index) + ", " + Bool(value));
    if (!index) return E_POINTER;
    if (*index < 0 || *index >= static_cast<LONG>(N)) return DISP_E_BADINDEX;
    flags[*index] = value != 0;
    if (touched) *touched = true;
    return S_OK;
  }

  // Answers an object getter; a fault may answer no object (or, for a generic
  // getter, an object of no kernel interface).
  template <class T>
  HRESULT Answer(FaultMode mode, T* object, T** out) const {
    *out = nullptr;
    if (mode == FaultMode::kNoObject) return S_OK;
    if (mode == FaultMode::kForeign) {
      if constexpr (std::is_same_v<T, IDispatch>) return AnswerForeign(out);
      return S_OK;
    }
    *out = com::AddRefed(object);
    return S_OK;
  }

 private:
  HRESULT AnswerForeign(IDispatch** out) const;

  const char* cls_;
  RecorderPtr rec_;
};

// The stand-in node behind an interface pointer, if it is one.
Node* NodeOf(IUnknown* o);

// The JSON form of any stand-in object (null for anything else).
Json Describe(IUnknown* o);

template <class I>
Json ObjectField<I>::ToJson() const {
  return object ? Describe(object.get()) : Json(nullptr);
}

// The indexes of the flags that are set, as a JSON array.
template <std::size_t N>
Json FlagsJson(const bool (&flags)[N]) {
  Json a = Json::array();
  for (int i = 0; i < static_cast<int>(N); ++i)
    if (flags[i]) a.push_back(i);
  return a;
}

// A list of objects of one interface, shown as a JSON array in list order.
template <class I>
Json ListJson(const std::vector<com::Ptr<I>>& items) {
  Json a = Json::array();
  for (auto& o : items) a.push_back(Describe(o.get()));
  return a;
}

// One field in the JSON: a text, number or flag as itself once put, an
// object field as its object's JSON once put, a JSON value always.
inline void AddField(Json& j, const char* key, const std::optional<std::u16string>& field) {
  if (field) j[key] = U8(*field);
}
template <class T>
void AddField(Json& j, const char* key, const std::optional<T>& field) {
  if (field) j[key] = *field;
}
template <class I>
void AddField(Json& j, const char* key, const ObjectField<I>& field) {
  if (field.wasSet) j[key] = field.ToJson();
}
inline void AddField(Json& j, const char* key, const Json& value) { j[key] = value; }

inline void AddFields(Json&) {}
template <class Field, class... Rest>
void AddFields(Json& j, const char* key, const Field& field, const Rest&... rest) {
  AddField(j, key, field);
  AddFields(j, rest...);
}

// The JSON of a node: Fields("Key", field, "Key", field, ...), in that order.
template <class... KeysAndFields>
Json Fields(const KeysAndFields&... keysAndFields) {
  Json j = Json::object();
  AddFields(j, keysAndFields...);
  return j;
}

// Fields shown in the order first put, each under its member's own name (what
// follows the dot: "IResponseCode.Code" is kept as "Code"); a later put
// replaces the value in place. Its calls are recorded by its node's recorder:
// a node holds it as `FieldsAsPut fields_{*this};`.
class FieldsAsPut {
 public:
  explicit FieldsAsPut(const Node& owner) : rec_(&owner.rec()) {}

  HRESULT Put(const char* member, LONG value);                       // Member(I4 n)
  HRESULT Put(const char* member, const LONG* value);                // Member(I4& n)
  HRESULT Put(const char* member, const SHORT* value);               // Member(I2& n)
  HRESULT Put(const char* member, BSTR text);                        // Member("text")
  HRESULT Put(const char* member, const BSTR* text);                 // Member(&"text")
  HRESULT Put(const char* member, const VARIANT* value);             // Member(VT_.. v)
  // Member(I4& i, VT_.. v): the value kept under its index, "Member": {"i": v}.
  HRESULT Put(const char* member, const LONG* index, const VARIANT* value);
  // Member(<object>), by reference: the object is kept, and shown as its
  // JSON (null for Nothing).
  template <class I>
  HRESULT Put(const char* member, I** object, com::Ptr<I>& kept) {
    STANDIN_CALL(member, ObjArg(object));
    if (!object) return E_POINTER;
    kept = com::Ptr<I>(*object);
    return Keep(member, kept ? Describe(kept.get()) : Json(nullptr));
  }
  HRESULT PutBool(const char* member, VARIANT_BOOL value);  // Member(True)

  const Json& json() const { return j_; }

 private:
  Recorder& rec() const { return *rec_; }
  static const char* Key(const char* member) { return std::strchr(member, '.') + 1; }
  HRESULT Keep(const char* member, Json value) {
    j_[Key(member)] = std::move(value);
    return S_OK;
  }

  Recorder* rec_;  // the owning node's, alive as long as it is
  Json j_ = Json::object();
};

// ---- lists of objects
//
// A list node keeps its objects in list order and shows them as a JSON array.
// The ordered lists' Add(x, Before, After) puts x in front when *Before is 1
// and appends it otherwise; the other lists' Add(x) appends. Add is recorded
// as "I<class>.Add". A new list is one line:
//
//   using XListNode = OrderedList<IXList, IX, "XList">;
//   using YListNode = AppendList<IYList, IY, "YList">;
//
// A list with members of its own derives from OrderedListNode or
// AppendListNode instead (see ItemRefListNode).

// A node's class name as a template argument, with the name its Add is
// recorded under: "DataItemList" records "IDataItemList.Add".
template <std::size_t N>
struct ClassName {
  constexpr ClassName(const char (&name)[N]) {
    constexpr char kAdd[] = ".Add";
    add[0] = 'I';
    for (std::size_t i = 0; i + 1 < N; ++i) cls[i] = add[i + 1] = name[i];
    for (std::size_t i = 0; i < sizeof kAdd; ++i) add[N + i] = kAdd[i];
  }
  char cls[N] = {};
  char add[N + 5] = {};
};

// What every list node keeps: its objects, in list order.
template <class Elem>
class ObjectList {
 public:
  std::vector<com::Ptr<Elem>> items_;

 protected:
  // Add(x, Before, After): x in front when *Before is 1, at the end otherwise.
  void Insert(Elem* item, const LONG* before) {
    com::Ptr<Elem> p(item);
    if (before && *before == 1)
      items_.insert(items_.begin(), p);
    else
      items_.push_back(p);
  }
  // get_Count and get_Item (0-based), for the lists that offer them.
  HRESULT Count(LONG* count) const {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT At(LONG index, Elem** item) const {
    if (!item) return E_POINTER;
    *item = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return DISP_E_BADINDEX;
    return items_[static_cast<size_t>(index)].copy_to(item);
  }
};

// The first object of a list node's items that is a stand-in N and matches,
// or null (also when the list is none of Elem).
template <class N, class Elem, class Match>
const N* FindIn(IUnknown* list, Match match) {
  auto* l = dynamic_cast<const ObjectList<Elem>*>(NodeOf(list));
  if (!l) return nullptr;
  for (auto& e : l->items_)
    if (auto* n = dynamic_cast<const N*>(NodeOf(e.get())); n && match(*n)) return n;
  return nullptr;
}

// A list whose Add(x, Before, After) takes a pointer to x (a null pointer is
// E_POINTER) or, with In = Elem*, x itself.
template <class Derived, class Iface, class Elem, ClassName kName, class In = Elem**>
class OrderedListNode : public com::Object<Derived, Iface>, public Node, public ObjectList<Elem> {
 public:
  explicit OrderedListNode(const RecorderPtr& rec) : Node(kName.cls, rec) {}
  HRESULT STDMETHODCALLTYPE Add(In item, LONG* before, LONG* after) override {
    STANDIN_CALL(kName.add, ObjArg(item) + ", " + I4Ref(before) + ", " + I4Ref(after));
    if constexpr (std::is_same_v<In, Elem*>) {
      this->Insert(item, before);
    } else {
      if (!item) return E_POINTER;
      this->Insert(*item, before);
    }
    return S_OK;
  }
  Json ToJson() const override { return ListJson(this->items_); }
};

// A list whose Add(x) takes a pointer to x and appends it.
template <class Derived, class Iface, class Elem, ClassName kName>
class AppendListNode : public com::Object<Derived, Iface>, public Node, public ObjectList<Elem> {
 public:
  explicit AppendListNode(const RecorderPtr& rec) : Node(kName.cls, rec) {}
  HRESULT STDMETHODCALLTYPE Add(Elem** item) override {
    STANDIN_CALL(kName.add, ObjArg(item));
    if (!item) return E_POINTER;
    this->items_.push_back(com::Ptr<Elem>(*item));
    return S_OK;
  }
  Json ToJson() const override { return ListJson(this->items_); }
};

// The lists with nothing of their own.
template <class Iface, class Elem, ClassName kName, class In = Elem**>
class OrderedList final : public OrderedListNode<OrderedList<Iface, Elem, kName, In>, Iface, Elem, kName, In> {
 public:
  using OrderedList::OrderedListNode::OrderedListNode;
};
template <class Iface, class Elem, ClassName kName>
class AppendList final : public AppendListNode<AppendList<Iface, Elem, kName>, Iface, Elem, kName> {
 public:
  using AppendList::AppendListNode::AppendListNode;
};

// ---- creation by class identifier

// Makes a new object of a kernel class, recording into rec.
using Creator = com::Ptr<IUnknown> (*)(const RecorderPtr& rec);

// One kernel class: the identifier CoCreateInstance is asked for, the name
// its creation is recorded under ("new VarType"), and how it is made.
struct ClassInfo {
  GUID clsid;
  const char* name;
  Creator create;
};

// The Creator of a node class T, answered as its interface I.
template <class T, class I>
com::Ptr<IUnknown> MakeAs(const RecorderPtr& rec) {
  return com::Ptr<IUnknown>::Attach(static_cast<IUnknown*>(static_cast<I*>(T::Make(rec).detach())));
}

}  // namespace standin
