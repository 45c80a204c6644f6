#include "standin/standin.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>

#include "com/object.h"
#include "com/utf.h"

namespace standin {

// ---------------------------------------------------------------- recorder

namespace {
// Count of Node objects currently alive, raised by each Node constructor and lowered by its
// destructor; LiveObjects reads it.
std::atomic<long> g_live{0};
Recorder g_recorder;
}  // namespace

Recorder& Rec() { return g_recorder; }
long LiveObjects() { return g_live.load(); }

void Recorder::Reset() {
  trace_.clear();
  faults_.clear();
  // Per-member counts restart, so member faults injected afterwards count from a member's first
  // call again.
  memberFaults_ = false;
  perMember_.clear();
  calls_ = 0;
  depth_ = 0;
  tracing_ = true;
}

void Recorder::Inject(Fault fault) {
  // Once any fault names a member, Check starts counting calls per member; the flag stays set
  // until ClearFaults or Reset, even after that fault has fired.
  if (!fault.member.empty()) memberFaults_ = true;
  faults_.push_back(std::move(fault));
}

// Keeps the trace, the overall count and the per-member counts.
void Recorder::ClearFaults() {
  faults_.clear();
  memberFaults_ = false;
}

// Indents by two spaces per Enter level, so calls made during a nested build show under their
// marker line.
void Recorder::Line(std::string text) { trace_.push_back(std::string(2 * depth_, ' ') + std::move(text)); }

void Recorder::Note(const std::string& line) { Line(line); }

// Counted and traced as "new VarType"; no mode is passed, so only a kStatus fault has any effect
// on a creation.
HRESULT Recorder::Create(const std::string& cls) {
  ++calls_;
  const std::string member = "new " + cls;
  if (tracing_) Line(member);
  return Check(member.c_str(), nullptr);
}

HRESULT Recorder::Check(const char* member, FaultMode* mode) {
  // *mode starts as kStatus, so the caller answers normally unless a non-status fault matches.
  if (mode) *mode = FaultMode::kStatus;
  if (faults_.empty()) return S_OK;
  int memberCount = 0;
  // Example: with {nth 2, member "IItemList.Add"} injected, the first Add counts 1 and passes, and
  // the second counts 2 and fails with the fault's status.
  if (memberFaults_) {
    auto it = perMember_.find(std::string_view(member));
    if (it == perMember_.end()) it = perMember_.emplace(member, 0).first;
    memberCount = ++it->second;
  }
  for (const Fault& f : faults_) {
    // An overall fault matches on calls_, which Get or Create has already raised for this call and
    // which counts from Reset, so nth 3 hits the third call since Reset, whatever its member.
    const bool hit = f.member.empty() ? f.nth == calls_ : (f.member == member && f.nth == memberCount);
    if (!hit) continue;
    // The first matching kStatus fault in injection order wins; a matching non-status fault only
    // sets *mode, and a later match may overwrite it.
    if (f.mode == FaultMode::kStatus) return f.status;
    if (mode) *mode = f.mode;
  }
  return S_OK;
}

// -------------------------------------------------------------- formatting

std::string Text(BSTR s) {
  // Dumped as a JSON string, quoted and escaped, so the text ab shows as "ab" with its quotes.
  Json j = com::ToUtf8(com::View(s));
  return j.dump();
}
// Pointer arguments show what they point at, with a leading & or a type and &, or null for a null
// pointer; I4Ref of a pointer to 5 gives "I4& 5".
std::string TextRef(const BSTR* s) { return s ? "&" + Text(*s) : "null"; }
std::string I2Ref(const SHORT* v) { return v ? "I2& " + std::to_string(*v) : "null"; }
std::string I4(LONG v) { return "I4 " + std::to_string(v); }
std::string I4Ref(const LONG* v) { return v ? "I4& " + std::to_string(*v) : "null"; }
// VARIANT_TRUE and VARIANT_FALSE show as True and False; any other value shows its number after
// "Bool ".
std::string Bool(VARIANT_BOOL v) { return v == VARIANT_TRUE ? "True" : v == VARIANT_FALSE ? "False" : "Bool " + std::to_string(v); }

std::string Obj(IUnknown* o) {
  if (!o) return "Nothing";
  if (Node* n = NodeOf(o)) return "<" + std::string(n->cls()) + ">";
  return "<object>";
}

// Variant types of the integers of other widths (not used by the component).
constexpr VARTYPE kVtI1 = 16, kVtUI1 = 17, kVtUI2 = 18, kVtUI4 = 19, kVtI8 = 20, kVtUI8 = 21, kVtInt = 22,
                  kVtUInt = 23;

// The value of an integer variant of any width; nothing for anything else.
std::optional<long long> IntegerOf(const VARIANT& v) {
  // The integer members of the variant union all start at the address of lVal, so each width is
  // read from those raw bytes at the size its type names.
  const auto* raw = reinterpret_cast<const unsigned char*>(&v.lVal);
  // The lambda copies sizeof(sample) bytes into a value of the sample's type; the sample only
  // picks the type.
  auto read = [raw](auto sample) {
    decltype(sample) x;
    std::memcpy(&x, raw, sizeof x);
    return x;
  };
  switch (v.vt) {
    case kVtI1: return read(static_cast<signed char>(0));
    case kVtUI1: return read(static_cast<unsigned char>(0));
    case VT_I2: return v.iVal;
    case kVtUI2: return read(static_cast<std::uint16_t>(0));
    case VT_I4:
    case kVtInt: return v.lVal;
    case kVtUI4:
    case kVtUInt: return read(static_cast<std::uint32_t>(0));
    case kVtI8: return read(static_cast<std::int64_t>(0));
    case kVtUI8: {
      const std::uint64_t x = read(static_cast<std::uint64_t>(0));
      // An unsigned 64-bit value above the largest long long has no long long value, so it counts
      // as no integer.
      if (x > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
      return static_cast<long long>(x);
    }
    default: return std::nullopt;
  }
}

// Names only the types that have the kVt constants above; VT_I2, VT_I4 and all others give null
// and are formatted by Var's own switch.
const char* IntegerVtName(VARTYPE vt) {
  switch (vt) {
    case kVtI1: return "VT_I1";
    case kVtUI1: return "VT_UI1";
    case kVtUI2: return "VT_UI2";
    case kVtUI4: return "VT_UI4";
    case kVtI8: return "VT_I8";
    case kVtUI8: return "VT_UI8";
    case kVtInt: return "VT_INT";
    case kVtUInt: return "VT_UINT";
    default: return nullptr;
  }
}

std::string Var(const VARIANT* v) {
  if (!v) return "null";
  char buf[64];
  if (const char* name = IntegerVtName(v->vt)) {
    // VT_UI8 is printed from its raw bytes so values past the long long range still show; every
    // other type named here always has a value from IntegerOf, which the dereference below relies
    // on.
    if (v->vt == kVtUI8) {
      std::uint64_t x;
      std::memcpy(&x, &v->lVal, sizeof x);
      return std::string(name) + " " + std::to_string(x);
    }
    return std::string(name) + " " + std::to_string(*IntegerOf(*v));
  }
  switch (v->vt) {
    case VT_EMPTY: return "VT_EMPTY";
    case VT_I2: return "VT_I2 " + std::to_string(v->iVal);
    case VT_I4: return "VT_I4 " + std::to_string(v->lVal);
    case VT_R4:
      // Nine and seventeen significant digits print any float and any double so that it reads back
      // to the same value.
      std::snprintf(buf, sizeof buf, "VT_R4 %.9g", static_cast<double>(v->fltVal));
      return buf;
    case VT_R8:
      std::snprintf(buf, sizeof buf, "VT_R8 %.17g", v->dblVal);
      return buf;
    case VT_BOOL: return "VT_BOOL " + Bool(v->boolVal);
    case VT_BSTR: return "VT_BSTR " + Text(v->bstrVal);
    case VT_DISPATCH: return "VT_DISPATCH " + Obj(v->pdispVal);
    // DISP_E_PARAMNOTFOUND marks an optional argument left out, shown as missing; any other error
    // code shows only the type.
    case VT_ERROR: return v->scode == DISP_E_PARAMNOTFOUND ? "VT_ERROR missing" : "VT_ERROR";
    default: return "VT " + std::to_string(v->vt);
  }
}

// Numbers and text become themselves, a bool is true for any nonzero value, an integer of another
// width goes through IntegerOf, and anything else, objects included, is null.
Json VarJson(const VARIANT& v) {
  switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_BOOL: return v.boolVal != 0;
    case VT_BSTR: return com::ToUtf8(com::View(v.bstrVal));
    default:
      if (auto i = IntegerOf(v)) return *i;
      return nullptr;
  }
}

// ------------------------------------------------------------------- nodes

Node::Node(const char* cls) : cls_(cls) { ++g_live; }
Node::~Node() { --g_live; }

Node* NodeOf(IUnknown* o) { return o ? dynamic_cast<Node*>(o) : nullptr; }

Json Describe(IUnknown* o) {
  Node* n = NodeOf(o);
  return n ? n->ToJson() : Json(nullptr);
}

namespace {

std::string U8(const std::u16string& s) { return com::ToUtf8(s); }

// Answers an object getter; a fault may answer no object (or, for a generic
// getter, an object of no kernel interface).
template <class T>
HRESULT Answer(FaultMode mode, T* object, T** out);

class ForeignNode final : public com::Object<ForeignNode, IDispatch>, public Node {
 public:
  ForeignNode() : Node("Foreign") {}
};

template <class T>
HRESULT Answer(FaultMode mode, T* object, T** out) {
  *out = nullptr;
  // *out is cleared first, so every answer other than the normal one leaves no object; kNoObject
  // answers success with nothing.
  if (mode == FaultMode::kNoObject) return S_OK;
  if (mode == FaultMode::kForeign) {
    // Only an IDispatch getter can carry a foreign object; a getter of a typed interface answers
    // no object for kForeign.
    if constexpr (std::is_same_v<T, IDispatch>) {
      *out = ForeignNode::Make().detach();
      // The new object's reference goes to the caller by detach; a failed Make is reported as
      // E_OUTOFMEMORY.
      return *out ? S_OK : E_OUTOFMEMORY;
    }
    return S_OK;
  }
  *out = com::AddRefed(object);
  return S_OK;
}

// Checks and clears the out pointer before recording, so a null out pointer is E_POINTER with no
// trace line; then records, returns any injected failing status, and leaves the fault's mode in
// mode_ for the caller to answer with.
#define STANDIN_GET(member, args, out)                                      \
  if (!(out)) return E_POINTER;                                             \
  *(out) = nullptr;                                                         \
  FaultMode mode_;                                                          \
  RETURN_IF_FAILED(Rec().Get(member, [&] { return std::string(args); }, &mode_))

// Records a call that answers no object; the arguments sit in a lambda, so they are formatted only
// while tracing.
#define STANDIN_CALL(member, args) RETURN_IF_FAILED(Rec().Call(member, [&] { return std::string(args); }))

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
// A new class is made by the kernel through its entry in kClasses.

std::string RefArg(IItemRef* r);

// An object in the trace: an item reference with its name and kind, any
// other object by its class; a pointer to an object as what it points at.
std::string ObjArg(IUnknown* o) { return Obj(o); }
// This overload is picked for IItemRef pointers and shows name and kind; every other object goes
// through Obj.
std::string ObjArg(IItemRef* r) { return RefArg(r); }
template <class T>
std::string ObjArg(T** p) {
  // A pointer-to-pointer argument shows the object it points at, or null when the pointer itself
  // is null.
  return p ? ObjArg(*p) : "null";
}

std::string I2(SHORT v) { return "I2 " + std::to_string(v); }

// An object put by reference, with whether it was put at all: the JSON shows
// one put as Nothing as null, and leaves out one never put.
template <class I>
struct ObjectField {
  com::Ptr<I> object;
  bool wasSet = false;  // put at all, Nothing or not

  I* get() const { return object.get(); }
  // A field never put and one put as Nothing both give null here; AddField consults wasSet to
  // leave the first out.
  Json ToJson() const { return object ? Describe(object.get()) : Json(nullptr); }
};

// A text put: Member("text").
HRESULT Put(const char* member, BSTR text, std::optional<std::u16string>& field) {
  // The call is recorded before the text is kept, so a fault that fails the call leaves the field
  // as it was.
  STANDIN_CALL(member, Text(text));
  field = std::u16string(com::View(text));
  return S_OK;
}

// An integer put: Member(I4 n), or Member(I2 n) for a SHORT.
HRESULT Put(const char* member, LONG value, std::optional<LONG>& field) {
  STANDIN_CALL(member, I4(value));
  field = value;
  return S_OK;
}
HRESULT Put(const char* member, SHORT value, std::optional<SHORT>& field) {
  STANDIN_CALL(member, I2(value));
  field = value;
  return S_OK;
}

// An object putref: Member(<object>).
template <class I>
HRESULT Put(const char* member, std::type_identity_t<I>* object, com::Ptr<I>& field) {
  // Putting Nothing leaves the field null.
  STANDIN_CALL(member, ObjArg(object));
  field = com::Ptr<I>(object);
  return S_OK;
}
template <class I>
HRESULT Put(const char* member, std::type_identity_t<I>* object, ObjectField<I>& field) {
  // wasSet turns true only when the put succeeds, so a put failed by a fault still counts as never
  // put in the JSON.
  RETURN_IF_FAILED(Put(member, object, field.object));
  field.wasSet = true;
  return S_OK;
}

// An object getter: Member(), answered through Answer.
template <class I>
HRESULT Get(const char* member, std::type_identity_t<I>* object, I** out) {
  // Getters show no arguments in the trace, as "IX.get_Parts()".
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
  // Recorded before the index is checked, so a null or out-of-range index still appears and
  // counts; with two flags, index 2 or -1 is DISP_E_BADINDEX and keeps nothing.
  STANDIN_CALL(member, I4Ref(index) + ", " + Bool(value));
  if (!index) return E_POINTER;
  if (*index < 0 || *index >= static_cast<LONG>(N)) return DISP_E_BADINDEX;
  // Flag may be bool or std::optional<bool>; either way any nonzero VARIANT_BOOL is kept as true.
  flags[*index] = value != 0;
  if (touched) *touched = true;
  return S_OK;
}

// The indexes of the flags that are set, as a JSON array.
template <std::size_t N>
Json FlagsJson(const bool (&flags)[N]) {
  // Example: flags {false, true, true} give [1, 2].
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
void AddField(Json& j, const char* key, const std::optional<std::u16string>& field) {
  // Text is kept as UTF-16 and shown as UTF-8; this overload is chosen over the template below for
  // text fields.
  if (field) j[key] = U8(*field);
}
template <class T>
void AddField(Json& j, const char* key, const std::optional<T>& field) {
  if (field) j[key] = *field;
}
template <class I>
void AddField(Json& j, const char* key, const ObjectField<I>& field) {
  // Shown once put at all, as its object's JSON or as null for Nothing.
  if (field.wasSet) j[key] = field.ToJson();
}
// A plain JSON value is always shown, which is how a node puts a key such as its flags into every
// JSON.
void AddField(Json& j, const char* key, const Json& value) { j[key] = value; }

// Ends the recursion once every key and field pair is used.
void AddFields(Json&) {}
template <class Field, class... Rest>
void AddFields(Json& j, const char* key, const Field& field, const Rest&... rest) {
  // Takes one pair off the front at a time, so keys are added in the order the call names them.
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
// replaces the value in place.
class FieldsAsPut {
 public:
  HRESULT Put(const char* member, LONG value) {  // Member(I4 n)
    // Each put records first and keeps its value only when no fault fails the call and, for the
    // pointer shapes, the pointer is not null.
    STANDIN_CALL(member, I4(value));
    return Keep(member, value);
  }
  HRESULT Put(const char* member, const LONG* value) {  // Member(I4& n)
    STANDIN_CALL(member, I4Ref(value));
    if (!value) return E_POINTER;
    return Keep(member, *value);
  }
  HRESULT Put(const char* member, const SHORT* value) {  // Member(I2& n)
    STANDIN_CALL(member, I2Ref(value));
    if (!value) return E_POINTER;
    return Keep(member, *value);
  }
  HRESULT Put(const char* member, BSTR text) {  // Member("text")
    STANDIN_CALL(member, Text(text));
    return Keep(member, com::ToUtf8(com::View(text)));
  }
  HRESULT Put(const char* member, const BSTR* text) {  // Member(&"text")
    STANDIN_CALL(member, TextRef(text));
    if (!text) return E_POINTER;
    return Keep(member, com::ToUtf8(com::View(*text)));
  }
  HRESULT Put(const char* member, const VARIANT* value) {  // Member(VT_.. v)
    STANDIN_CALL(member, Var(value));
    if (!value) return E_POINTER;
    // The variant is kept as VarJson gives it, so objects and unsupported types are kept as null.
    return Keep(member, VarJson(*value));
  }
  // Member(I4& i, VT_.. v): the value kept under its index, "Member": {"i": v}.
  HRESULT Put(const char* member, const LONG* index, const VARIANT* value) {
    STANDIN_CALL(member, I4Ref(index) + ", " + Var(value));
    if (!index || !value) return E_POINTER;
    // Example: MinValue(I4& 1, VT_I4 5) keeps "MinValue": {"1": 5}; a second put under index 1
    // replaces that value, another index adds a key beside it.
    j_[Key(member)][std::to_string(*index)] = VarJson(*value);
    return S_OK;
  }
  // Member(<object>), by reference: the object is kept, and shown as its
  // JSON (null for Nothing).
  template <class I>
  HRESULT Put(const char* member, I** object, com::Ptr<I>& kept) {
    STANDIN_CALL(member, ObjArg(object));
    // A null pointer to the object is E_POINTER; a pointer to Nothing keeps null.
    if (!object) return E_POINTER;
    kept = com::Ptr<I>(*object);
    // The kept Ptr holds the object, but the JSON keeps its Describe at the time of the put, so
    // later changes to that object do not show here.
    return Keep(member, kept ? Describe(kept.get()) : Json(nullptr));
  }
  HRESULT PutBool(const char* member, VARIANT_BOOL value) {  // Member(True)
    STANDIN_CALL(member, Bool(value));
    return Keep(member, value != 0);
  }

  const Json& json() const { return j_; }

 private:
  // Every member passed in carries a dot; the key is what follows the first one.
  static const char* Key(const char* member) { return std::strchr(member, '.') + 1; }
  HRESULT Keep(const char* member, Json value) {
    // Assigning to a key already held replaces its value without adding a second key.
    j_[Key(member)] = std::move(value);
    return S_OK;
  }

  Json j_ = Json::object();
};

// ---- lists of objects
//
// A list node keeps its objects in list order and shows them as a JSON array.
// The ordered lists' Add(x, Before, After) puts x in front when *Before is 1
// and appends it otherwise; the other lists' Add(x) appends. Add is recorded
// as "I<class>.Add". A new list is one line:
//
//   class XListNode final : public OrderedListNode<XListNode, IXList, IX, "XList"> {};
//   class YListNode final : public AppendListNode<YListNode, IYList, IY, "YList"> {};

// A node's class name as a template argument, with the name its Add is
// recorded under: "DataItemList" records "IDataItemList.Add".
template <std::size_t N>
struct ClassName {
  constexpr ClassName(const char (&name)[N]) {
    constexpr char kAdd[] = ".Add";
    add[0] = 'I';
    // Copies the name without its terminator into cls and into add after the leading I. Example:
    // "DataItemList" (N is 13) gives "IDataItemList.Add", 1 + 12 + 4 characters and a terminator,
    // the N + 5 the array holds.
    for (std::size_t i = 0; i + 1 < N; ++i) cls[i] = add[i + 1] = name[i];
    // kAdd's five bytes include its terminator, which ends add.
    for (std::size_t i = 0; i < sizeof kAdd; ++i) add[N + i] = kAdd[i];
  }
  char cls[N] = {};
  char add[N + 5] = {};
};

// What every list node keeps: its objects, in list order.
template <class Elem>
class ObjectList {
 public:
  // Public, so FindIn and Environment can read a list's objects without recording a call.
  std::vector<com::Ptr<Elem>> items_;

 protected:
  // Add(x, Before, After): x in front when *Before is 1, at the end otherwise.
  void Insert(Elem* item, const LONG* before) {
    com::Ptr<Elem> p(item);
    // A null Before pointer, or any value but 1, appends. Example: adding a, b, then c with
    // *Before 1 gives c, a, b.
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
    // Example: with three items, index 3 or -1 is DISP_E_BADINDEX and *item stays null.
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return DISP_E_BADINDEX;
    return items_[static_cast<size_t>(index)].copy_to(item);
  }
};

// The first object of a list node's items that is a stand-in N and matches,
// or null (also when the list is none of Elem).
template <class N, class Elem, class Match>
const N* FindIn(IUnknown* list, Match match) {
  // The cast gives null for a list of another element type and for any object that is not a list
  // node.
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
  // kName is the ClassName built from the string literal in the class's declaration.
  OrderedListNode() : Node(kName.cls) {}
  HRESULT STDMETHODCALLTYPE Add(In item, LONG* before, LONG* after) override {
    // The trace shows all three arguments, as "IDataItemList.Add(<DataItem>, I4& 1, null)"; After
    // is only shown, never read.
    STANDIN_CALL(kName.add, ObjArg(item) + ", " + I4Ref(before) + ", " + I4Ref(after));
    if constexpr (std::is_same_v<In, Elem*>) {
      // The reference itself is taken, Nothing included.
      this->Insert(item, before);
    } else {
      // A null pointer to the item is E_POINTER after the call is recorded; a pointer to Nothing
      // adds a null entry.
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
  AppendListNode() : Node(kName.cls) {}
  HRESULT STDMETHODCALLTYPE Add(Elem** item) override {
    STANDIN_CALL(kName.add, ObjArg(item));
    if (!item) return E_POINTER;
    this->items_.push_back(com::Ptr<Elem>(*item));
    return S_OK;
  }
  Json ToJson() const override { return ListJson(this->items_); }
};

// ---- item references and lists

class ItemRefNode final : public com::Object<ItemRefNode, IItemRef>, public Node {
 public:
  ItemRefNode() : Node("ItemRef") {}
  // Both arguments come by pointer; the name is copied into name_, so the caller keeps ownership
  // of its text.
  HRESULT STDMETHODCALLTYPE Init(BSTR* name, LONG* kind) override {
    STANDIN_CALL("IItemRef.Init", TextRef(name) + ", " + I4Ref(kind));
    if (!name || !kind) return E_POINTER;
    name_ = std::u16string(com::View(*name));
    kind_ = *kind;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    STANDIN_CALL("IItemRef.Name", "");
    return com::AllocText(name_, name);
  }
  HRESULT STDMETHODCALLTYPE get_Kind(LONG* kind) override {
    STANDIN_CALL("IItemRef.Kind", "");
    if (!kind) return E_POINTER;
    *kind = kind_;
    return S_OK;
  }
  // Kind shows by its name through KindName, which gives "?" before Init because kind_ starts at
  // -1.
  Json ToJson() const override { return Json{{"Name", U8(name_)}, {"Kind", KindName(kind_)}}; }

  std::u16string name_;
  LONG kind_ = -1;
};

// Null for anything that is not an ItemRefNode, including references the component made some other
// way.
const ItemRefNode* RefNode(IUnknown* o) { return dynamic_cast<const ItemRefNode*>(NodeOf(o)); }

std::string RefArg(IItemRef* r) {
  // Example: a reference named x of kind 0 shows as <ItemRef "x" 0>.
  if (const ItemRefNode* n = RefNode(r)) return "<ItemRef " + Json(U8(n->name_)).dump() + " " + std::to_string(n->kind_) + ">";
  return Obj(r);
}

// The command and relation lists the kernel hands to the component; their Add
// takes the reference itself.
class ItemRefListNode final
    : public OrderedListNode<ItemRefListNode, IItemRefList, IItemRef, "ItemRefList", IItemRef*> {
 public:
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override { return Count(count); }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IItemRef** item) override { return At(index, item); }
};

class ItemNode;

// What every attribute object shares: its reference and its generic item.
class AttrsCore {
 public:
  // kind_ is the item kind the attribute object stands for; ItemNode compares it against each face
  // it is asked for.
  explicit AttrsCore(LONG kind) : kind_(kind) {}
  LONG kind_;
  com::Ptr<IItemRef> ref_;
  // Cleared by ~ItemNode, so LiveItem hands out the same item while any holder keeps it alive and
  // makes a new one after that.
  ItemNode* item_ = nullptr;  // alive while somebody holds it
  Json RefJson() const { return ref_ ? Describe(ref_.get()) : Json(nullptr); }
};

class ItemNode final : public com::Object<ItemNode, IItem>, public Node {
 public:
  // owner_ holds the attribute object, which contains the AttrsCore, so core_ stays valid for as
  // long as this item lives.
  ItemNode(IDispatch* owner, AttrsCore* core) : Node("Item"), owner_(owner), core_(core) {}
  ~ItemNode() override { core_->item_ = nullptr; }

  HRESULT STDMETHODCALLTYPE get_ItemRef(IItemRef** ref) override {
    // Answers the reference put on the attribute object.
    return Get("IItem.ItemRef", core_->ref_.get(), ref);
  }
  HRESULT STDMETHODCALLTYPE get_VarAttrs(IDispatch** attrs) override {
    return Face("IItem.VarAttrs", kernel::kVariable, attrs);
  }
  HRESULT STDMETHODCALLTYPE get_MethodAttrs(IDispatch** attrs) override {
    return Face("IItem.MethodAttrs", kernel::kMethod, attrs);
  }
  HRESULT STDMETHODCALLTYPE get_ArrayAttrs(IDispatch** attrs) override {
    return Face("IItem.ArrayAttrs", kernel::kArray, attrs);
  }
  HRESULT STDMETHODCALLTYPE get_CollectionAttrs(IDispatch** attrs) override {
    return Face("IItem.CollectionAttrs", kernel::kCollection, attrs);
  }

  com::Ptr<IDispatch> owner_;
  AttrsCore* core_;

 private:
  // The item of another kind has no such face.
  HRESULT Face(const char* member, LONG kind, IDispatch** out) {
    // Example: an item of a VarAttrs answers that VarAttrs on get_VarAttrs, while get_MethodAttrs
    // passes a null object to Get; both calls are recorded.
    return Get(member, core_->kind_ == kind ? owner_.get() : nullptr, out);
  }
};

// The one live generic item of an attribute object, made when first asked for.
com::Ptr<IDispatch> LiveItem(IDispatch* self, AttrsCore* core) {
  // A live item is shared: its pointer gets a new reference instead of a second item being made.
  if (core->item_) return com::Ptr<IDispatch>(static_cast<IItem*>(core->item_));
  auto made = ItemNode::Make(self, core);
  if (!made) return nullptr;
  // The raw pointer is stored before the reference is detached, so the next call finds this same
  // item.
  core->item_ = made.get();
  return com::Ptr<IDispatch>::Attach(static_cast<IItem*>(made.detach()));
}

// get_Item of an attribute object: the one live generic item.
HRESULT ItemOf(IDispatch* self, AttrsCore* core, const char* member, IDispatch** out) {
  // Recorded before the item exists, so a failing fault makes no item; under kNoObject or kForeign
  // the live item is still made and then not handed out.
  STANDIN_GET(member, "", out);
  com::Ptr<IDispatch> item = LiveItem(self, core);
  if (!item) return E_OUTOFMEMORY;
  return Answer(mode_, item.get(), out);
}

// The members every attribute object of its own class has.
#define STANDIN_ATTRS_COMMON(Iface)                                                    \
  HRESULT STDMETHODCALLTYPE putref_ItemRef(IItemRef* ref) override {                   \
    return Put(#Iface ".ItemRef", ref, ref_);                                          \
  }                                                                                    \
  HRESULT STDMETHODCALLTYPE get_Item(IDispatch** item) override {                      \
    return ItemOf(static_cast<Iface*>(this), this, #Iface ".Item", item);              \
  }

template <class Iface>
class GenericAttrsNode final : public com::Object<GenericAttrsNode<Iface>, Iface>, public Node, public AttrsCore {
 public:
  // One template serves every kind that keeps only its reference and its item; cls and kind come
  // from its kClasses entry.
  GenericAttrsNode(const char* cls, LONG kind) : Node(cls), AttrsCore(kind) {}
  HRESULT STDMETHODCALLTYPE putref_ItemRef(IItemRef* ref) override {
    // The member name is built on each call, as "IMenuAttrs.ItemRef" for class MenuAttrs, and
    // lives until Put returns.
    const std::string member = std::string("I") + cls() + ".ItemRef";
    return Put(member.c_str(), ref, ref_);
  }
  HRESULT STDMETHODCALLTYPE get_Item(IDispatch** item) override {
    const std::string member = std::string("I") + cls() + ".Item";
    return ItemOf(static_cast<Iface*>(this), this, member.c_str(), item);
  }
};

// The item as IItemList.Add shows it: with the reference of its attribute object.
std::string ItemArg(IItem* item) {
  if (auto* n = dynamic_cast<ItemNode*>(NodeOf(item)))
    return "<Item " + (n->core_->ref_ ? RefArg(n->core_->ref_.get()) : std::string("Nothing")) + ">";
  return Obj(item);
}

class ItemListNode final : public com::Object<ItemListNode, IItemList>, public Node, public ObjectList<IItem> {
 public:
  ItemListNode() : Node("ItemList") {}
  HRESULT STDMETHODCALLTYPE Add(IItem* item) override {
    // The item itself is appended in call order; Environment::Items and Find walk this list in
    // that order.
    STANDIN_CALL("IItemList.Add", ItemArg(item));
    items_.push_back(com::Ptr<IItem>(item));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override { return Count(count); }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IItem** item) override { return At(index, item); }
};

class ErrorReportNode final : public com::Object<ErrorReportNode, IErrorReport>, public Node {
 public:
  ErrorReportNode() : Node("ErrorReport") {}
  HRESULT STDMETHODCALLTYPE AddError(BSTR* text) override {
    STANDIN_CALL("IErrorReport.AddError", TextRef(text));
    if (!text) return E_POINTER;
    texts_.push_back(std::u16string(com::View(*text)));
    return S_OK;
  }
  // Environment::Errors reads these texts back, converted to UTF-8.
  std::vector<std::u16string> texts_;
};

class ComponentModelNode final : public com::Object<ComponentModelNode, IComponentModel>, public Node {
 public:
  // The list and the report exist from construction, and each getter hands out that same object
  // every time.
  ComponentModelNode() : Node("ComponentModel"), items_(ItemListNode::Make()), errors_(ErrorReportNode::Make()) {}
  HRESULT STDMETHODCALLTYPE get_ItemList(IItemList** list) override {
    return Get("IComponentModel.ItemList", items_.get(), list);
  }
  HRESULT STDMETHODCALLTYPE get_ErrorReport(IErrorReport** report) override {
    return Get("IComponentModel.ErrorReport", errors_.get(), report);
  }
  com::Ptr<ItemListNode> items_;
  com::Ptr<ErrorReportNode> errors_;
};

// ---- variables

class ClassFlagsNode final : public com::Object<ClassFlagsNode, IVarClassFlags>, public Node {
 public:
  ClassFlagsNode() : Node("VarClassFlags") {}
  HRESULT STDMETHODCALLTYPE put_Flag(LONG* index, VARIANT_BOOL value) override {
    // touched_ lets VarAttrs leave ClassFlags out of its JSON until some flag is put, even one put
    // as False.
    return PutFlag("IVarClassFlags.Flag", index, value, flags_, &touched_);
  }
  Json ToJson() const override { return FlagsJson(flags_); }
  bool flags_[kernel::kVarClassCount] = {};
  bool touched_ = false;
};

class EnumValueNode final : public com::Object<EnumValueNode, IEnumValue>, public Node {
 public:
  EnumValueNode() : Node("EnumValue") {}
  HRESULT STDMETHODCALLTYPE put_Value(LONG value) override { return Put("IEnumValue.Value", value, value_); }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    return Put("IEnumValue.Description", text, description_);
  }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* text) override {
    if (!text) return E_POINTER;
    *text = nullptr;
    // The out text is cleared before recording, so a fault that fails the call leaves it null; a
    // description never put answers an empty text.
    STANDIN_CALL("IEnumValue.get_Description", "");
    return com::AllocText(description_.value_or(u""), text);
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("IEnumValue.Help", text, help_); }
  Json ToJson() const override { return Fields("Value", value_, "Description", description_, "Help", help_); }
  std::optional<LONG> value_;
  std::optional<std::u16string> description_, help_;
};

class OutputClassNode final : public com::Object<OutputClassNode, IOutputClass>, public Node {
 public:
  OutputClassNode() : Node("OutputClass") {}
  HRESULT STDMETHODCALLTYPE put_Kind(LONG kind) override { return Put("IOutputClass.Kind", kind, kind_); }
  HRESULT STDMETHODCALLTYPE put_Flag(LONG* index, VARIANT_BOOL value) override {
    return PutFlag("IOutputClass.Flag", index, value, flags_);
  }
  // Each flag shows only once put; Fixed is index 0 and OutOfLimits index 1.
  Json ToJson() const override { return Fields("Kind", kind_, "Fixed", flags_[0], "OutOfLimits", flags_[1]); }
  std::optional<LONG> kind_;
  // Kept as optionals, so a flag never put is left out of the JSON.
  std::optional<bool> flags_[2];
};

class OutputClassListNode final
    : public AppendListNode<OutputClassListNode, IOutputClassList, IOutputClass, "OutputClassList"> {};

class StatusClassSetNode final : public com::Object<StatusClassSetNode, IStatusClassSet>, public Node {
 public:
  StatusClassSetNode() : Node("StatusClassSet") {}
  HRESULT STDMETHODCALLTYPE put_Flag(LONG* index, VARIANT_BOOL value) override {
    return PutFlag("IStatusClassSet.Flag", index, value, flags_);
  }
  HRESULT STDMETHODCALLTYPE putref_OutputClasses(IOutputClassList* list) override {
    return Put("IStatusClassSet.OutputClasses", list, outputs_);
  }
  HRESULT STDMETHODCALLTYPE get_OutputClasses(IOutputClassList** list) override {
    return Get("IStatusClassSet.get_OutputClasses", outputs_, list);
  }
  // Both shown always.
  Json ToJson() const override { return Fields("Flags", FlagsJson(flags_), "OutputClasses", outputs_.ToJson()); }
  bool flags_[kernel::kStatusClassCount] = {};
  ObjectField<IOutputClassList> outputs_;
};

class BitEnumValueNode final : public com::Object<BitEnumValueNode, IBitEnumValue>, public Node {
 public:
  BitEnumValueNode() : Node("BitEnumValue") {}
  HRESULT STDMETHODCALLTYPE put_Mask(LONG mask) override { return Put("IBitEnumValue.Mask", mask, mask_); }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    return Put("IBitEnumValue.Description", text, description_);
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("IBitEnumValue.Help", text, help_); }
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef* ref) override {
    return Put("IBitEnumValue.Reference", ref, reference_);
  }
  HRESULT STDMETHODCALLTYPE putref_ClassFlags(IVarClassFlags* flags) override {
    return Put("IBitEnumValue.ClassFlags", flags, classFlags_);
  }
  HRESULT STDMETHODCALLTYPE putref_StatusClasses(IStatusClassSet* set) override {
    return Put("IBitEnumValue.StatusClasses", set, status_);
  }
  HRESULT STDMETHODCALLTYPE get_StatusClasses(IStatusClassSet** set) override {
    return Get("IBitEnumValue.get_StatusClasses", status_, set);
  }
  Json ToJson() const override {
    return Fields("Mask", mask_, "Description", description_, "Help", help_,
                  "Reference", reference_, "ClassFlags", classFlags_, "StatusClasses", status_);
  }
  std::optional<LONG> mask_;
  std::optional<std::u16string> description_, help_;
  ObjectField<IItemRef> reference_;
  ObjectField<IVarClassFlags> classFlags_;
  ObjectField<IStatusClassSet> status_;
};

class VarTypeNode final : public com::Object<VarTypeNode, IVarType>, public Node {
 public:
  VarTypeNode() : Node("VarType") {}
  // Every put goes through FieldsAsPut, so each key is the member name after the dot, as TypeCode.
  HRESULT STDMETHODCALLTYPE put_TypeCode(LONG* code) override { return fields_.Put("IVarType.TypeCode", code); }
  HRESULT STDMETHODCALLTYPE put_Size(SHORT* size) override { return fields_.Put("IVarType.Size", size); }
  HRESULT STDMETHODCALLTYPE put_ScalingFactor(VARIANT* factor) override {
    return fields_.Put("IVarType.ScalingFactor", factor);
  }
  HRESULT STDMETHODCALLTYPE put_DisplayFormat(BSTR* format) override {
    return fields_.Put("IVarType.DisplayFormat", format);
  }
  HRESULT STDMETHODCALLTYPE put_EditFormat(BSTR* format) override { return fields_.Put("IVarType.EditFormat", format); }
  HRESULT STDMETHODCALLTYPE put_NumericFlag(SHORT* flag) override { return fields_.Put("IVarType.NumericFlag", flag); }
  HRESULT STDMETHODCALLTYPE put_MinValue(LONG* index, VARIANT* value) override {
    return fields_.Put("IVarType.MinValue", index, value);
  }
  HRESULT STDMETHODCALLTYPE put_MaxValue(LONG* index, VARIANT* value) override {
    return fields_.Put("IVarType.MaxValue", index, value);
  }
  HRESULT STDMETHODCALLTYPE put_LargestEnumValue(LONG* value) override {
    return fields_.Put("IVarType.LargestEnumValue", value);
  }
  HRESULT STDMETHODCALLTYPE put_LargestBitMask(LONG* mask) override {
    return fields_.Put("IVarType.LargestBitMask", mask);
  }
  HRESULT STDMETHODCALLTYPE get_EnumValue(LONG value, IDispatch** entry) override {
    STANDIN_GET("IVarType.EnumValue", I4(value), entry);
    // Only the first entry under that value can match, and AddEntry keeps the values unique, so at
    // most one does.
    for (auto& e : values_)
      if (e.first == value) return Answer<IDispatch>(mode_, e.second.get(), entry);
    return S_OK;  // no such value: no object
  }
  HRESULT STDMETHODCALLTYPE AddEnumValue(LONG value, IEnumValue** entry) override {
    return AddEntry("IVarType.AddEnumValue", value, entry, values_);
  }
  HRESULT STDMETHODCALLTYPE AddBitEnumValue(LONG mask, IBitEnumValue** bit) override {
    return AddEntry("IVarType.AddBitEnumValue", mask, bit, bits_);
  }

  Json ToJson() const override {
    Json j = fields_.json();
    // Entries follow the fields, each in the order first added and as its object's JSON; either
    // list is left out while empty.
    if (!values_.empty()) j["EnumValues"] = EntriesJson(values_);
    if (!bits_.empty()) j["BitEnumValues"] = EntriesJson(bits_);
    return j;
  }
  // True while nothing at all has been put or added; VarAttrsNode hides its own type while this
  // holds.
  bool empty() const { return fields_.json().empty() && values_.empty() && bits_.empty(); }

  template <class I>
  using Entries = std::vector<std::pair<LONG, com::Ptr<I>>>;

  FieldsAsPut fields_;
  Entries<IEnumValue> values_;
  Entries<IBitEnumValue> bits_;

 private:
  // Member(I4 n, <entry>): an entry under a number already held replaces it in place.
  template <class I>
  static HRESULT AddEntry(const char* member, LONG key, I** entry, Entries<I>& list) {
    STANDIN_CALL(member, I4(key) + ", " + ObjArg(entry));
    if (!entry) return E_POINTER;
    // A null pointer is E_POINTER and changes nothing. Example: AddEnumValue(1, a),
    // AddEnumValue(2, b), AddEnumValue(1, c) leaves c, then b.
    com::Ptr<I> value(*entry);
    for (auto& e : list)
      if (e.first == key) {
        e.second = std::move(value);
        return S_OK;
      }
    list.emplace_back(key, std::move(value));
    return S_OK;
  }
  template <class I>
  static Json EntriesJson(const Entries<I>& list) {
    Json a = Json::array();
    for (auto& e : list) a.push_back(Describe(e.second.get()));
    return a;
  }
};

class VarAttrsNode final : public com::Object<VarAttrsNode, IVarAttrs>, public Node, public AttrsCore {
 public:
  VarAttrsNode() : Node("VarAttrs"), AttrsCore(kernel::kVariable), flags_(ClassFlagsNode::Make()) {
    // Every VarAttrs starts with its own type; wasSet stays false, so that type shows only once it
    // holds something.
    type_.object = com::Ptr<IVarType>::Attach(VarTypeNode::Make().detach());
  }
  STANDIN_ATTRS_COMMON(IVarAttrs)
  HRESULT STDMETHODCALLTYPE put_Label(BSTR text) override { return Put("IVarAttrs.Label", text, label_); }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("IVarAttrs.Help", text, help_); }
  HRESULT STDMETHODCALLTYPE put_ConstantUnit(BSTR text) override { return Put("IVarAttrs.ConstantUnit", text, unit_); }
  HRESULT STDMETHODCALLTYPE get_ClassFlags(IVarClassFlags** flags) override {
    return Get("IVarAttrs.ClassFlags", flags_.get(), flags);
  }
  HRESULT STDMETHODCALLTYPE put_Handling(LONG* index, VARIANT_BOOL value) override {
    // handlingTouched_ makes Handling show once any index is put.
    return PutFlag("IVarAttrs.Handling", index, value, handling_, &handlingTouched_);
  }
  HRESULT STDMETHODCALLTYPE get_Type(IVarType** type) override { return Get("IVarAttrs.Type", type_, type); }
  // Recorded as putref_Type, beside the getter's Type; a type put here always shows, even an empty
  // one or Nothing.
  HRESULT STDMETHODCALLTYPE putref_Type(IVarType* type) override { return Put("IVarAttrs.putref_Type", type, type_); }
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override {
    if (!value) return E_POINTER;
    VariantInit(value);
    FaultMode mode;
    // A kStatus fault fails the call here; kNoObject or kForeign answers the empty variant set up
    // above.
    RETURN_IF_FAILED(Rec().Get("IVarAttrs.Value", "", &mode));
    if (mode != FaultMode::kStatus) return S_OK;  // answers an empty value
    // A copy of the current value, VT_EMPTY until Environment::SetValue gives one.
    return VariantCopy(value, &*value_);
  }

  Json ToJson() const override {
    Json j = Fields("Label", label_, "Help", help_);
    if (flags_->touched_) j["ClassFlags"] = flags_->ToJson();
    // Write is index 0 and Read is index 1 of the handling flags.
    if (handlingTouched_) j["Handling"] = Json{{"Write", handling_[0]}, {"Read", handling_[1]}};
    // The type shows once replaced or given anything.
    auto* t = dynamic_cast<VarTypeNode*>(NodeOf(type_.get()));
    // A type that is not a VarTypeNode shows only once put through putref_Type.
    if (type_.wasSet || (t && !t->empty())) j["Type"] = type_.ToJson();
    AddField(j, "ConstantUnit", unit_);
    if ((*value_).vt != VT_EMPTY) j["Value"] = VarJson(*value_);
    return j;
  }

  std::optional<std::u16string> label_, help_, unit_;
  com::Ptr<ClassFlagsNode> flags_;
  bool handling_[2] = {};
  bool handlingTouched_ = false;
  ObjectField<IVarType> type_;  // a type of its own from creation
  // Set once the data model has built this variable; MarkStale and MarkAllStale clear it, and
  // SetHeld sets either way.
  bool built_ = false;
  com::Variant value_;  // the current value, empty until set
};

// ---- commands

// An attribute object in the trace, with the name of its item where it has one.
std::string AttrsArg(IUnknown* o) {
  auto* core = dynamic_cast<AttrsCore*>(NodeOf(o));
  const ItemRefNode* r = core ? RefNode(core->ref_.get()) : nullptr;
  if (!r) return Obj(o);
  return "<" + std::string(NodeOf(o)->cls()) + " " + Json(U8(r->name_)).dump() + ">";
}

class DataItemNode final : public com::Object<DataItemNode, IDataItem>, public Node {
 public:
  DataItemNode() : Node("DataItem") {}
  HRESULT STDMETHODCALLTYPE put_Type(LONG* type) override { return fields_.Put("IDataItem.Type", type); }
  // An empty reference is accepted.
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef** ref) override {
    return fields_.Put("IDataItem.Reference", ref, reference_);
  }
  HRESULT STDMETHODCALLTYPE put_Mask(LONG mask) override { return fields_.Put("IDataItem.Mask", mask); }
  HRESULT STDMETHODCALLTYPE put_Info(VARIANT_BOOL value) override { return fields_.PutBool("IDataItem.Info", value); }
  HRESULT STDMETHODCALLTYPE put_Index(VARIANT_BOOL value) override { return fields_.PutBool("IDataItem.Index", value); }
  // The variant arrives by value and is passed by address, so this put never meets a null pointer.
  HRESULT STDMETHODCALLTYPE put_Constant(VARIANT value) override { return fields_.Put("IDataItem.Constant", &value); }
  Json ToJson() const override { return fields_.json(); }

  FieldsAsPut fields_;
  com::Ptr<IItemRef> reference_;
};

class DataItemListNode final
    : public OrderedListNode<DataItemListNode, IDataItemList, IDataItem, "DataItemList"> {};

class TransactionNode final : public com::Object<TransactionNode, ITransaction>, public Node {
 public:
  TransactionNode() : Node("Transaction") {}
  HRESULT STDMETHODCALLTYPE put_Number(LONG number) override { return Put("ITransaction.Number", number, number_); }
  HRESULT STDMETHODCALLTYPE putref_Request(IDataItemList* list) override {
    return Put("ITransaction.Request", list, request_);
  }
  HRESULT STDMETHODCALLTYPE get_Request(IDataItemList** list) override {
    return Get("ITransaction.get_Request", request_, list);
  }
  HRESULT STDMETHODCALLTYPE putref_Reply(IDataItemList* list) override {
    return Put("ITransaction.Reply", list, reply_);
  }
  HRESULT STDMETHODCALLTYPE get_Reply(IDataItemList** list) override {
    return Get("ITransaction.get_Reply", reply_, list);
  }
  Json ToJson() const override { return Fields("Number", number_, "Request", request_, "Reply", reply_); }
  std::optional<LONG> number_;
  ObjectField<IDataItemList> request_, reply_;
};

class TransactionListNode final
    : public AppendListNode<TransactionListNode, ITransactionList, ITransaction, "TransactionList"> {};

class ResponseCodeNode final : public com::Object<ResponseCodeNode, IResponseCode>, public Node {
 public:
  ResponseCodeNode() : Node("ResponseCode") {}
  HRESULT STDMETHODCALLTYPE put_Code(LONG code) override { return fields_.Put("IResponseCode.Code", code); }
  HRESULT STDMETHODCALLTYPE put_Type(LONG type) override { return fields_.Put("IResponseCode.Type", type); }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    return fields_.Put("IResponseCode.Description", text);
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return fields_.Put("IResponseCode.Help", text); }
  Json ToJson() const override { return fields_.json(); }
  FieldsAsPut fields_;
};

class ResponseCodeListNode final
    : public AppendListNode<ResponseCodeListNode, IResponseCodeList, IResponseCode, "ResponseCodeList"> {};

class CmdAttrsNode final : public com::Object<CmdAttrsNode, ICmdAttrs>, public Node, public AttrsCore {
 public:
  // Each command starts with its own transaction list, which its JSON always shows; the response
  // codes show only once put.
  CmdAttrsNode() : Node("CmdAttrs"), AttrsCore(kernel::kCommand), transactions_(TransactionListNode::Make()) {}
  STANDIN_ATTRS_COMMON(ICmdAttrs)
  HRESULT STDMETHODCALLTYPE put_Number(LONG number) override { return Put("ICmdAttrs.Number", number, number_); }
  HRESULT STDMETHODCALLTYPE put_Operation(LONG operation) override {
    return Put("ICmdAttrs.Operation", operation, operation_);
  }
  HRESULT STDMETHODCALLTYPE get_Transactions(ITransactionList** list) override {
    return Get("ICmdAttrs.Transactions", transactions_.get(), list);
  }
  HRESULT STDMETHODCALLTYPE putref_ResponseCodes(IResponseCodeList* list) override {
    return Put("ICmdAttrs.ResponseCodes", list, codes_);
  }
  HRESULT STDMETHODCALLTYPE get_ResponseCodes(IResponseCodeList** list) override {
    return Get("ICmdAttrs.get_ResponseCodes", codes_, list);
  }
  Json ToJson() const override {
    return Fields("Number", number_, "Operation", operation_,
                  "Transactions", transactions_->ToJson(), "ResponseCodes", codes_);
  }
  std::optional<LONG> number_, operation_;
  com::Ptr<TransactionListNode> transactions_;  // the command's own, from creation
  ObjectField<IResponseCodeList> codes_;
};

// ---- value arrays and collections

class ArrayElementNode final : public com::Object<ArrayElementNode, IArrayElement>, public Node {
 public:
  ArrayElementNode() : Node("ArrayElement") {}
  HRESULT STDMETHODCALLTYPE put_Index(SHORT index) override { return Put("IArrayElement.Index", index, index_); }
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef* ref) override {
    return Put("IArrayElement.Reference", ref, reference_);
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    return Put("IArrayElement.Description", text, description_);
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("IArrayElement.Help", text, help_); }
  Json ToJson() const override {
    return Fields("Index", index_, "Reference", reference_, "Description", description_, "Help", help_);
  }
  std::optional<SHORT> index_;
  ObjectField<IItemRef> reference_;
  std::optional<std::u16string> description_, help_;
};

class ArrayElementListNode final
    : public OrderedListNode<ArrayElementListNode, IArrayElementList, IArrayElement, "ArrayElementList"> {};

class ArrayAttrsNode final : public com::Object<ArrayAttrsNode, IArrayAttrs>, public Node, public AttrsCore {
 public:
  ArrayAttrsNode() : Node("ArrayAttrs"), AttrsCore(kernel::kArray) {}
  STANDIN_ATTRS_COMMON(IArrayAttrs)
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("IArrayAttrs.Help", text, help_); }
  HRESULT STDMETHODCALLTYPE putref_Elements(IArrayElementList* list) override {
    return Put("IArrayAttrs.Elements", list, elements_);
  }
  HRESULT STDMETHODCALLTYPE get_Elements(IArrayElementList** list) override {
    return Get("IArrayAttrs.get_Elements", elements_, list);
  }
  Json ToJson() const override { return Fields("Help", help_, "Elements", elements_); }

  // The first element with that index, or null.
  const ArrayElementNode* Element(long long index) const {
    // Only elements whose index was put can match, and the SHORT index is compared widened, so an
    // index past the SHORT range never matches.
    return FindIn<ArrayElementNode, IArrayElement>(elements_.get(),
                                                   [&](auto& e) { return e.index_ && *e.index_ == index; });
  }

  std::optional<std::u16string> help_;
  ObjectField<IArrayElementList> elements_;
  // Set once the data model has built the array; Handout and GetArrayAttrs ask for a build only
  // while this is false.
  bool built_ = false;
};

class CollectionMemberNode final : public com::Object<CollectionMemberNode, ICollectionMember>, public Node {
 public:
  CollectionMemberNode() : Node("CollectionMember") {}
  HRESULT STDMETHODCALLTYPE put_Name(BSTR text) override { return Put("ICollectionMember.Name", text, name_); }
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef* ref) override {
    return Put("ICollectionMember.Reference", ref, reference_);
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    return Put("ICollectionMember.Description", text, description_);
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("ICollectionMember.Help", text, help_); }
  Json ToJson() const override {
    return Fields("Name", name_, "Reference", reference_, "Description", description_, "Help", help_);
  }
  std::optional<std::u16string> name_;
  ObjectField<IItemRef> reference_;
  std::optional<std::u16string> description_, help_;
};

class CollectionMemberListNode final
    : public AppendListNode<CollectionMemberListNode, ICollectionMemberList, ICollectionMember,
                            "CollectionMemberList"> {};

class CollectionAttrsNode final : public com::Object<CollectionAttrsNode, ICollectionAttrs>,
                                  public Node,
                                  public AttrsCore {
 public:
  CollectionAttrsNode() : Node("CollectionAttrs"), AttrsCore(kernel::kCollection) {}
  STANDIN_ATTRS_COMMON(ICollectionAttrs)
  HRESULT STDMETHODCALLTYPE put_Label(BSTR text) override { return Put("ICollectionAttrs.Label", text, label_); }
  HRESULT STDMETHODCALLTYPE putref_Members(ICollectionMemberList* list) override {
    return Put("ICollectionAttrs.Members", list, members_);
  }
  HRESULT STDMETHODCALLTYPE get_Members(ICollectionMemberList** list) override {
    return Get("ICollectionAttrs.get_Members", members_, list);
  }
  Json ToJson() const override { return Fields("Label", label_, "Members", members_); }

  // The first member of exactly that name, or null.
  const CollectionMemberNode* Member(std::u16string_view name) const {
    // The comparison is exact and case-sensitive, on UTF-16 text.
    return FindIn<CollectionMemberNode, ICollectionMember>(members_.get(),
                                                           [&](auto& m) { return m.name_ && *m.name_ == name; });
  }

  std::optional<std::u16string> label_;
  ObjectField<ICollectionMemberList> members_;
  bool built_ = false;
};

// ---- the kernel object

class KernelNode final : public com::Object<KernelNode, IKernel>, public Node {
 public:
  // env_ is cleared by ~Environment, after which every lookup answers success with no object.
  explicit KernelNode(Environment* env) : Node("Kernel"), env_(env) {}
  HRESULT STDMETHODCALLTYPE GetVarAttrs(IItemRef** ref, IDispatch** attrs) override {
    return GetHeld<VarAttrsNode, IVarAttrs>("IKernel.GetVarAttrs", kernel::kVariable, ref, attrs);
  }
  HRESULT STDMETHODCALLTYPE GetArrayAttrs(IItemRef** ref, IDispatch** attrs) override {
    return GetHeld<ArrayAttrsNode, IArrayAttrs>("IKernel.GetArrayAttrs", kernel::kArray, ref, attrs);
  }

  // The element whose index equals the given one: an integer of any width;
  // an empty, negative or non-integer index selects no element.
  HRESULT STDMETHODCALLTYPE GetArrayElement(IArrayAttrs** array, VARIANT* index, IDispatch** item) override {
    // The array is read through its pointer; the trace shows its item name, as "<ArrayAttrs "a">,
    // VT_I4 2".
    STANDIN_GET("IKernel.GetArrayElement", (array ? AttrsArg(*array) : "null") + ", " + Var(index), item);
    // A non-status fault answers before any lookup: no object, or a foreign one.
    if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, item);
    auto* a = dynamic_cast<ArrayAttrsNode*>(NodeOf(array ? *array : nullptr));
    const std::optional<long long> i = index ? IntegerOf(*index) : std::nullopt;
    // Example: VT_I2 3 and VT_UI8 3 both select element 3; VT_BSTR "3" or VT_I4 -1 selects none
    // and still succeeds.
    if (!a || !i || *i < 0) return S_OK;
    const ArrayElementNode* e = a->Element(*i);
    // The element's reference is resolved to its registered item; an element with no reference
    // answers no object.
    return e ? Handout(e->reference_.get(), item) : S_OK;
  }

  // The member of exactly that name (a text variant).
  HRESULT STDMETHODCALLTYPE GetCollectionMember(ICollectionAttrs** collection, VARIANT* name,
                                                IDispatch** item) override {
    STANDIN_GET("IKernel.GetCollectionMember", (collection ? AttrsArg(*collection) : "null") + ", " + Var(name),
                item);
    if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, item);
    auto* c = dynamic_cast<CollectionAttrsNode*>(NodeOf(collection ? *collection : nullptr));
    // Only a VT_BSTR name can match; a collection argument of another class gives no object.
    if (!c || !name || name->vt != VT_BSTR) return S_OK;
    const CollectionMemberNode* m = c->Member(com::View(name->bstrVal));
    return m ? Handout(m->reference_.get(), item) : S_OK;
  }

  // The attribute object of the registered item of that kind a reference
  // names, built first when it is not held yet; no object for an item of
  // another kind or one that is not registered.
  template <class Held, class Attr>
  HRESULT GetHeld(const char* member, LONG kind, IItemRef** ref, IDispatch** attrs) {
    STANDIN_GET(member, ObjArg(ref), attrs);
    if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, attrs);
    if (!ref) return E_POINTER;
    const ItemRefNode* r = RefNode(*ref);
    if (!r || r->kind_ != kind || !env_) return S_OK;
    com::Ptr<IDispatch> found = env_->Find(r->name_, kind);
    auto* held = dynamic_cast<Held*>(NodeOf(found.get()));
    if (!held) return S_OK;
    // A failed build returns its status and hands out nothing; built_ stays false, so the next
    // request asks again.
    if (!held->built_) RETURN_IF_FAILED(Build(held, r->name_));
    *attrs = com::AddRefed(static_cast<IDispatch*>(static_cast<Attr*>(held)));
    return S_OK;
  }

  // The generic item of the registered item a reference names; an array or
  // collection is built first when it is not held yet. Nothing for an item
  // that is not registered.
  HRESULT Handout(IItemRef* ref, IDispatch** item) {
    const ItemRefNode* r = RefNode(ref);
    if (!r || !env_) return S_OK;
    // Looks up by the reference's own kind, so an element or member may name an item of any
    // registered kind.
    com::Ptr<IDispatch> found = env_->Find(r->name_, r->kind_);
    Node* node = NodeOf(found.get());
    auto* core = dynamic_cast<AttrsCore*>(node);
    // Only attribute objects have a generic item; any other registered object answers none.
    if (!core) return S_OK;
    // Variables are not built here; their generic item is answered as the variable stands.
    if (auto* a = dynamic_cast<ArrayAttrsNode*>(node); a && !a->built_) RETURN_IF_FAILED(Build(a, r->name_));
    if (auto* c = dynamic_cast<CollectionAttrsNode*>(node); c && !c->built_) RETURN_IF_FAILED(Build(c, r->name_));
    com::Ptr<IDispatch> live = LiveItem(found.get(), core);
    if (!live) return E_OUTOFMEMORY;
    *item = live.detach();
    return S_OK;
  }

  // Has the component build a held item, nested in the current call.
  template <class Attr, class Held>
  HRESULT BuildHeld(Held* held, const std::u16string& name, const char* operation,
                    HRESULT (STDMETHODCALLTYPE IDDDataModel::*compute)(IKernel*, IComponentModel*, BSTR*, Attr**,
                                                                       Attr**)) {
    // Without an attached data model this is E_UNEXPECTED, and built_ stays false.
    if (!dataModel_) return E_UNEXPECTED;
    // Example: building x writes >> IDDDataModel.ComputeVarAttrs("x"), then the component's calls
    // one level deeper, then << 0x00000000 for S_OK.
    Rec().Note(">> IDDDataModel." + std::string(operation) + "(" + Json(U8(name)).dump() + ")");
    Rec().Enter();
    com::Bstr n(name);
    // The held object goes in by the address of a Ptr, as the data model's signature takes Attr**;
    // whatever the component answers in result is not kept.
    com::Ptr<Attr> obj(static_cast<Attr*>(held));
    com::Ptr<Attr> result;
    // Arguments in order: this kernel, the component model, the name, the held object, and the out
    // result.
    const HRESULT hr = (dataModel_.get()->*compute)(this, model_.get(), n.addressof(), obj.addressof(), result.put());
    // Leave matches the Enter above, so later trace lines return to the caller's depth.
    Rec().Leave();
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
    Rec().Note("<< " + std::string(buf));
    // Only success marks the object built; a failed build is asked for again next time.
    if (SUCCEEDED(hr)) held->built_ = true;
    return hr;
  }
  HRESULT Build(VarAttrsNode* var, const std::u16string& name) {
    return BuildHeld<IVarAttrs>(var, name, "ComputeVarAttrs", &IDDDataModel::ComputeVarAttrs);
  }
  HRESULT Build(ArrayAttrsNode* array, const std::u16string& name) {
    return BuildHeld<IArrayAttrs>(array, name, "ComputeArrayAttrs", &IDDDataModel::ComputeArrayAttrs);
  }
  HRESULT Build(CollectionAttrsNode* collection, const std::u16string& name) {
    return BuildHeld<ICollectionAttrs>(collection, name, "ComputeCollectionAttrs",
                                       &IDDDataModel::ComputeCollectionAttrs);
  }

  Environment* env_;
  com::Ptr<IDDDataModel> dataModel_;
  com::Ptr<IComponentModel> model_;
};

// ---- creation of kernel objects by class identifier

using Creator = com::Ptr<IUnknown> (*)();

// Not a Node, so LiveObjects does not count it and the trace never shows a class for it.
class FactoryNode final : public com::Object<FactoryNode, IClassFactory> {
 public:
  FactoryNode(const char* cls, Creator create) : cls_(cls), create_(create) {}
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Aggregation is refused before anything is recorded.
    if (outer) return CLASS_E_NOAGGREGATION;
    // Records "new <class>" before creating, so a kStatus fault on that creation fails it with no
    // object made.
    RETURN_IF_FAILED(Rec().Create(cls_));
    com::Ptr<IUnknown> made = create_();
    if (!made) return E_OUTOFMEMORY;
    // The caller gets whichever interface riid asks for from the new object.
    return made->QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  const char* cls_;
  Creator create_;
};

template <class T, class I>
com::Ptr<IUnknown> MakeAs() {
  return com::Ptr<IUnknown>::Attach(static_cast<IUnknown*>(static_cast<I*>(T::Make().detach())));
}
template <class I>
com::Ptr<IUnknown> MakeGeneric(const char* cls, LONG kind) {
  auto p = GenericAttrsNode<I>::Make(cls, kind);
  return com::Ptr<IUnknown>::Attach(static_cast<IUnknown*>(static_cast<I*>(p.detach())));
}

// A captureless lambda converts to a Creator function pointer, so the generic classes fit the same
// table.
#define GENERIC_CREATOR(I, cls, kind) [] { return MakeGeneric<I>(cls, kind); }

struct ClassInfo {
  GUID clsid;
  const char* name;
  Creator create;
};

// Environment registers one factory per entry; NewAttrs creates through these same class
// identifiers.
const ClassInfo kClasses[] = {
    {kernel::CLSID_ItemRef, "ItemRef", &MakeAs<ItemRefNode, IItemRef>},
    {kernel::CLSID_ItemRefList, "ItemRefList", &MakeAs<ItemRefListNode, IItemRefList>},
    {kernel::CLSID_VarAttrs, "VarAttrs", &MakeAs<VarAttrsNode, IVarAttrs>},
    {kernel::CLSID_CmdAttrs, "CmdAttrs", &MakeAs<CmdAttrsNode, ICmdAttrs>},
    {kernel::CLSID_MenuAttrs, "MenuAttrs", GENERIC_CREATOR(IMenuAttrs, "MenuAttrs", kernel::kMenu)},
    {kernel::CLSID_EditDisplayAttrs, "EditDisplayAttrs",
     GENERIC_CREATOR(IEditDisplayAttrs, "EditDisplayAttrs", kernel::kEditDisplay)},
    {kernel::CLSID_MethodAttrs, "MethodAttrs", GENERIC_CREATOR(IMethodAttrs, "MethodAttrs", kernel::kMethod)},
    {kernel::CLSID_RefreshSpecifier, "RefreshSpecifier",
     GENERIC_CREATOR(IRefreshSpecifier, "RefreshSpecifier", kernel::kRefreshRelation)},
    {kernel::CLSID_UnitSpecifier, "UnitSpecifier",
     GENERIC_CREATOR(IUnitSpecifier, "UnitSpecifier", kernel::kUnitRelation)},
    {kernel::CLSID_WriteAsOneSpecifier, "WriteAsOneSpecifier",
     GENERIC_CREATOR(IWriteAsOneSpecifier, "WriteAsOneSpecifier", kernel::kWriteAsOneRelation)},
    {kernel::CLSID_ArrayAttrs, "ArrayAttrs", &MakeAs<ArrayAttrsNode, IArrayAttrs>},
    {kernel::CLSID_CollectionAttrs, "CollectionAttrs", &MakeAs<CollectionAttrsNode, ICollectionAttrs>},
    {kernel::CLSID_VarType, "VarType", &MakeAs<VarTypeNode, IVarType>},
    {kernel::CLSID_EnumValue, "EnumValue", &MakeAs<EnumValueNode, IEnumValue>},
    {kernel::CLSID_BitEnumValue, "BitEnumValue", &MakeAs<BitEnumValueNode, IBitEnumValue>},
    {kernel::CLSID_StatusClassSet, "StatusClassSet", &MakeAs<StatusClassSetNode, IStatusClassSet>},
    {kernel::CLSID_OutputClassList, "OutputClassList", &MakeAs<OutputClassListNode, IOutputClassList>},
    {kernel::CLSID_OutputClass, "OutputClass", &MakeAs<OutputClassNode, IOutputClass>},
    {kernel::CLSID_Transaction, "Transaction", &MakeAs<TransactionNode, ITransaction>},
    {kernel::CLSID_DataItemList, "DataItemList", &MakeAs<DataItemListNode, IDataItemList>},
    {kernel::CLSID_DataItem, "DataItem", &MakeAs<DataItemNode, IDataItem>},
    {kernel::CLSID_ResponseCodeList, "ResponseCodeList", &MakeAs<ResponseCodeListNode, IResponseCodeList>},
    {kernel::CLSID_ResponseCode, "ResponseCode", &MakeAs<ResponseCodeNode, IResponseCode>},
    {kernel::CLSID_ArrayElementList, "ArrayElementList", &MakeAs<ArrayElementListNode, IArrayElementList>},
    {kernel::CLSID_ArrayElement, "ArrayElement", &MakeAs<ArrayElementNode, IArrayElement>},
    {kernel::CLSID_CollectionMemberList, "CollectionMemberList",
     &MakeAs<CollectionMemberListNode, ICollectionMemberList>},
    {kernel::CLSID_CollectionMember, "CollectionMember", &MakeAs<CollectionMemberNode, ICollectionMember>},
};

}  // namespace

// ------------------------------------------------------------- environment

struct Environment::Impl {
  com::Ptr<KernelNode> kernel;
  com::Ptr<ComponentModelNode> model;
  // Registration cookies, revoked in ~Environment.
  std::vector<DWORD> cookies;
};

Environment::Environment() : impl_(std::make_unique<Impl>()) {
  // Every environment shares the one recorder, so resetting here starts each one with an empty
  // trace, zero counts and no faults.
  Rec().Reset();
  for (const ClassInfo& c : kClasses) {
    auto factory = FactoryNode::Make(c.name, c.create);
    DWORD cookie = 0;
    // A class whose factory fails to register is skipped without an error.
    if (factory && SUCCEEDED(CoRegisterClassObject(c.clsid, factory.get(), CLSCTX_INPROC_SERVER,
                                                   REGCLS_MULTIPLEUSE, &cookie)))
      impl_->cookies.push_back(cookie);
  }
  impl_->model = ComponentModelNode::Make();
  impl_->kernel = KernelNode::Make(this);
  // The kernel passes this model to the data model in every build.
  impl_->kernel->model_ = com::Ptr<IComponentModel>(impl_->model.get());
  // Created directly rather than through a factory, so they are not recorded as "new".
  commands_ = com::Ptr<IItemRefList>::Attach(ItemRefListNode::Make().detach());
  relations_ = com::Ptr<IItemRefList>::Attach(ItemRefListNode::Make().detach());
}

Environment::~Environment() {
  // The kernel may outlive the environment while the component holds it, so its back-pointer and
  // data model are cleared first and its lookups then answer no object.
  impl_->kernel->env_ = nullptr;
  impl_->kernel->dataModel_ = nullptr;
  impl_->kernel->model_ = nullptr;
  impl_->kernel = nullptr;
  impl_->model = nullptr;
  commands_ = nullptr;
  relations_ = nullptr;
  for (DWORD cookie : impl_->cookies) CoRevokeClassObject(cookie);
  // Faults are dropped, but the trace and counts stay readable until the next environment resets
  // them.
  Rec().ClearFaults();
}

IKernel* Environment::kernel() const { return impl_->kernel.get(); }
IComponentModel* Environment::model() const { return impl_->model.get(); }

// Replaces any earlier data model; null detaches it.
void Environment::Attach(IDDDataModel* dataModel) { impl_->kernel->dataModel_ = com::Ptr<IDDDataModel>(dataModel); }

std::vector<Environment::Registered> Environment::Items() const {
  std::vector<Registered> out;
  for (auto& item : impl_->model->items_->items_) {
    auto* n = dynamic_cast<ItemNode*>(NodeOf(item.get()));
    if (!n) continue;
    const ItemRefNode* r = RefNode(n->core_->ref_.get());
    out.push_back({r ? r->name_ : std::u16string(), r ? r->kind_ : -1, n->owner_});
  }
  return out;
}

com::Ptr<IDispatch> Environment::Find(std::u16string_view name, LONG kind) const {
  for (auto& item : impl_->model->items_->items_) {
    auto* n = dynamic_cast<ItemNode*>(NodeOf(item.get()));
    if (!n) continue;
    const ItemRefNode* r = RefNode(n->core_->ref_.get());
    // The first item in Add order with that exact kind and name; a later duplicate is never found.
    if (r && r->kind_ == kind && r->name_ == name) return n->owner_;
  }
  return nullptr;
}

void Environment::MarkStale(std::u16string_view name) {
  // Only variables go stale; arrays and collections keep their built state.
  if (auto* v = dynamic_cast<VarAttrsNode*>(NodeOf(Find(name, kernel::kVariable).get()))) v->built_ = false;
}

void Environment::MarkAllStale() {
  for (auto& item : impl_->model->items_->items_)
    if (auto* n = dynamic_cast<ItemNode*>(NodeOf(item.get())))
      if (auto* v = dynamic_cast<VarAttrsNode*>(NodeOf(n->owner_.get()))) v->built_ = false;
}

bool Environment::SetEnumDescription(std::u16string_view variable, LONG value, std::u16string_view text) {
  auto* v = dynamic_cast<VarAttrsNode*>(NodeOf(Find(variable, kernel::kVariable).get()));
  auto* t = v ? dynamic_cast<VarTypeNode*>(NodeOf(v->type_.get())) : nullptr;
  if (!t) return false;
  for (auto& e : t->values_)
    if (e.first == value)
      if (auto* ev = dynamic_cast<EnumValueNode*>(NodeOf(e.second.get()))) {
        ev->description_ = std::u16string(text);
        return true;
      }
  return false;
}

bool Environment::SetValue(std::u16string_view variable, const VARIANT& value) {
  auto* v = dynamic_cast<VarAttrsNode*>(NodeOf(Find(variable, kernel::kVariable).get()));
  // Copied into the variable's own variant with no call recorded; get_Value answers it from then
  // on.
  return v && SUCCEEDED(VariantCopy(v->value_.get(), &value));
}

bool Environment::SetHeld(std::u16string_view name, LONG kind, bool held) {
  Node* n = NodeOf(Find(name, kind).get());
  bool* built = nullptr;
  if (auto* v = dynamic_cast<VarAttrsNode*>(n)) built = &v->built_;
  if (auto* a = dynamic_cast<ArrayAttrsNode*>(n)) built = &a->built_;
  if (auto* c = dynamic_cast<CollectionAttrsNode*>(n)) built = &c->built_;
  // Kinds other than variable, array and collection have no built state, so the answer is false.
  if (!built) return false;
  *built = held;
  return true;
}

std::vector<std::string> Environment::Errors() const {
  std::vector<std::string> out;
  for (auto& t : impl_->model->errors_->texts_) out.push_back(com::ToUtf8(t));
  return out;
}

com::Ptr<IDispatch> Environment::NewAttrs(LONG kind) const {
  // Indexed by kind, in the same order as KindName's names.
  static const GUID* const kClsids[kernel::kItemKindCount] = {
      &kernel::CLSID_VarAttrs,         &kernel::CLSID_CmdAttrs,         &kernel::CLSID_MenuAttrs,
      &kernel::CLSID_EditDisplayAttrs, &kernel::CLSID_MethodAttrs,      &kernel::CLSID_RefreshSpecifier,
      &kernel::CLSID_UnitSpecifier,    &kernel::CLSID_WriteAsOneSpecifier, &kernel::CLSID_ArrayAttrs,
      &kernel::CLSID_CollectionAttrs};
  if (kind < 0 || kind >= kernel::kItemKindCount) return nullptr;
  com::Ptr<IDispatch> out;
  // Goes through COM, so it reaches the factory registered above and is recorded as "new <class>";
  // a fault that fails the creation gives null.
  if (FAILED(CoCreateInstance(*kClsids[kind], nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, out.put_void())))
    return nullptr;
  return out;
}

const char* KindName(LONG kind) {
  static const char* const kNames[kernel::kItemKindCount] = {
      "Variable",        "Command",       "Menu",           "EditDisplay", "Method",
      "RefreshRelation", "UnitRelation",  "WriteAsOneRelation", "Array",   "Collection"};
  // An out-of-range kind, -1 included, gives "?".
  return kind >= 0 && kind < kernel::kItemKindCount ? kNames[kind] : "?";
}

const IID& AttrsIid(LONG kind) {
  switch (kind) {
    case kernel::kVariable: return com::IidFor<IVarAttrs>();
    case kernel::kCommand: return com::IidFor<ICmdAttrs>();
    case kernel::kMenu: return com::IidFor<IMenuAttrs>();
    case kernel::kEditDisplay: return com::IidFor<IEditDisplayAttrs>();
    case kernel::kMethod: return com::IidFor<IMethodAttrs>();
    case kernel::kRefreshRelation: return com::IidFor<IRefreshSpecifier>();
    case kernel::kUnitRelation: return com::IidFor<IUnitSpecifier>();
    case kernel::kWriteAsOneRelation: return com::IidFor<IWriteAsOneSpecifier>();
    case kernel::kArray: return com::IidFor<IArrayAttrs>();
    // Any other kind, out-of-range ones included, answers the collection interface.
    default: return com::IidFor<ICollectionAttrs>();
  }
}

std::optional<VarState> ReadVar(IUnknown* varAttrs) {
  auto* v = dynamic_cast<VarAttrsNode*>(NodeOf(varAttrs));
  if (!v) return std::nullopt;
  VarState s;
  s.label = v->label_;
  s.help = v->help_;
  s.constantUnit = v->unit_;
  // All class flags are copied, put or not; handlingTouched tells whether the two handling flags
  // were ever put.
  for (int i = 0; i < kernel::kVarClassCount; ++i) s.classFlags[i] = v->flags_->flags_[i];
  s.handling[0] = v->handling_[0];
  s.handling[1] = v->handling_[1];
  s.handlingTouched = v->handlingTouched_;
  return s;
}

}  // namespace standin
