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
std::atomic<long> g_live{0};
Recorder g_recorder;
}  // namespace

Recorder& Rec() { return g_recorder; }
long LiveObjects() { return g_live.load(); }

void Recorder::Reset() {
  trace_.clear();
  faults_.clear();
  memberFaults_ = false;
  perMember_.clear();
  calls_ = 0;
  depth_ = 0;
  tracing_ = true;
}

void Recorder::Inject(Fault fault) {
  if (!fault.member.empty()) memberFaults_ = true;
  faults_.push_back(std::move(fault));
}

void Recorder::ClearFaults() {
  faults_.clear();
  memberFaults_ = false;
}

void Recorder::Line(std::string text) { trace_.push_back(std::string(2 * depth_, ' ') + std::move(text)); }

void Recorder::Note(const std::string& line) { Line(line); }

HRESULT Recorder::Create(const std::string& cls) {
  ++calls_;
  const std::string member = "new " + cls;
  if (tracing_) Line(member);
  return Check(member.c_str(), nullptr);
}

HRESULT Recorder::Check(const char* member, FaultMode* mode) {
  if (mode) *mode = FaultMode::kStatus;
  if (faults_.empty()) return S_OK;
  int memberCount = 0;
  if (memberFaults_) {
    auto it = perMember_.find(std::string_view(member));
    if (it == perMember_.end()) it = perMember_.emplace(member, 0).first;
    memberCount = ++it->second;
  }
  for (const Fault& f : faults_) {
    const bool hit = f.member.empty() ? f.nth == calls_ : (f.member == member && f.nth == memberCount);
    if (!hit) continue;
    if (f.mode == FaultMode::kStatus) return f.status;
    if (mode) *mode = f.mode;
  }
  return S_OK;
}

// -------------------------------------------------------------- formatting

std::string Text(BSTR s) {
  Json j = com::ToUtf8(com::View(s));
  return j.dump();
}
std::string TextRef(const BSTR* s) { return s ? "&" + Text(*s) : "null"; }
std::string I2Ref(const SHORT* v) { return v ? "I2& " + std::to_string(*v) : "null"; }
std::string I4(LONG v) { return "I4 " + std::to_string(v); }
std::string I4Ref(const LONG* v) { return v ? "I4& " + std::to_string(*v) : "null"; }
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
  const auto* raw = reinterpret_cast<const unsigned char*>(&v.lVal);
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
      if (x > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
      return static_cast<long long>(x);
    }
    default: return std::nullopt;
  }
}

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
      std::snprintf(buf, sizeof buf, "VT_R4 %.9g", static_cast<double>(v->fltVal));
      return buf;
    case VT_R8:
      std::snprintf(buf, sizeof buf, "VT_R8 %.17g", v->dblVal);
      return buf;
    case VT_BOOL: return "VT_BOOL " + Bool(v->boolVal);
    case VT_BSTR: return "VT_BSTR " + Text(v->bstrVal);
    case VT_DISPATCH: return "VT_DISPATCH " + Obj(v->pdispVal);
    case VT_ERROR: return v->scode == DISP_E_PARAMNOTFOUND ? "VT_ERROR missing" : "VT_ERROR";
    default: return "VT " + std::to_string(v->vt);
  }
}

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
  if (mode == FaultMode::kNoObject) return S_OK;
  if (mode == FaultMode::kForeign) {
    if constexpr (std::is_same_v<T, IDispatch>) {
      *out = ForeignNode::Make().detach();
      return *out ? S_OK : E_OUTOFMEMORY;
    }
    return S_OK;
  }
  *out = com::AddRefed(object);
  return S_OK;
}

template <class T>
IDispatch* AsDispatch(T* p) {
  return static_cast<IDispatch*>(p);
}

#define STANDIN_GET(member, args, out)                                      \
  if (!(out)) return E_POINTER;                                             \
  *(out) = nullptr;                                                         \
  FaultMode mode_;                                                          \
  RETURN_IF_FAILED(Rec().Get(member, [&] { return std::string(args); }, &mode_))

#define STANDIN_CALL(member, args) RETURN_IF_FAILED(Rec().Call(member, [&] { return std::string(args); }))

// ---- item references and lists

class ItemRefNode final : public com::Object<ItemRefNode, IItemRef>, public Node {
 public:
  ItemRefNode() : Node("ItemRef") {}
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
  Json ToJson() const override { return Json{{"Name", U8(name_)}, {"Kind", KindName(kind_)}}; }

  std::u16string name_;
  LONG kind_ = -1;
};

const ItemRefNode* RefNode(IUnknown* o) { return dynamic_cast<const ItemRefNode*>(NodeOf(o)); }

std::string RefArg(IItemRef* r) {
  if (const ItemRefNode* n = RefNode(r)) return "<ItemRef " + Json(U8(n->name_)).dump() + " " + std::to_string(n->kind_) + ">";
  return Obj(r);
}

class ItemRefListNode final : public com::Object<ItemRefListNode, IItemRefList>, public Node {
 public:
  ItemRefListNode() : Node("ItemRefList") {}
  HRESULT STDMETHODCALLTYPE Add(IItemRef* item, LONG* before, LONG* after) override {
    STANDIN_CALL("IItemRefList.Add", RefArg(item) + ", " + I4Ref(before) + ", " + I4Ref(after));
    com::Ptr<IItemRef> p(item);
    if (before && *before == 1)
      items_.insert(items_.begin(), p);
    else
      items_.push_back(p);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IItemRef** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return DISP_E_BADINDEX;
    return items_[static_cast<size_t>(index)].copy_to(item);
  }
  Json ToJson() const override {
    Json a = Json::array();
    for (auto& r : items_) a.push_back(Describe(r.get()));
    return a;
  }
  std::vector<com::Ptr<IItemRef>> items_;
};

class ItemNode;

// What every attribute object shares: its reference and its generic item.
class AttrsCore {
 public:
  explicit AttrsCore(LONG kind) : kind_(kind) {}
  LONG kind_;
  com::Ptr<IItemRef> ref_;
  ItemNode* item_ = nullptr;  // alive while somebody holds it
  Json RefJson() const { return ref_ ? Describe(ref_.get()) : Json(nullptr); }
};

class ItemNode final : public com::Object<ItemNode, IItem>, public Node {
 public:
  ItemNode(IDispatch* owner, AttrsCore* core) : Node("Item"), owner_(owner), core_(core) {}
  ~ItemNode() override { core_->item_ = nullptr; }

  HRESULT STDMETHODCALLTYPE get_ItemRef(IItemRef** ref) override {
    STANDIN_GET("IItem.ItemRef", "", ref);
    return Answer(mode_, core_->ref_.get(), ref);
  }
  HRESULT STDMETHODCALLTYPE get_VarAttrs(IDispatch** attrs) override { return Face("IItem.VarAttrs", kernel::kVariable, attrs); }
  HRESULT STDMETHODCALLTYPE get_MethodAttrs(IDispatch** attrs) override { return Face("IItem.MethodAttrs", kernel::kMethod, attrs); }
  HRESULT STDMETHODCALLTYPE get_ArrayAttrs(IDispatch** attrs) override { return Face("IItem.ArrayAttrs", kernel::kArray, attrs); }
  HRESULT STDMETHODCALLTYPE get_CollectionAttrs(IDispatch** attrs) override {
    return Face("IItem.CollectionAttrs", kernel::kCollection, attrs);
  }

  com::Ptr<IDispatch> owner_;
  AttrsCore* core_;

 private:
  HRESULT Face(const char* member, LONG kind, IDispatch** out) {
    STANDIN_GET(member, "", out);
    // The item of another kind has no such face.
    return Answer(mode_, core_->kind_ == kind ? owner_.get() : nullptr, out);
  }
};

// The one live generic item of an attribute object, made when first asked for.
com::Ptr<IDispatch> LiveItem(IDispatch* self, AttrsCore* core) {
  if (core->item_) return com::Ptr<IDispatch>(static_cast<IItem*>(core->item_));
  auto made = ItemNode::Make(self, core);
  if (!made) return nullptr;
  core->item_ = made.get();
  return com::Ptr<IDispatch>::Attach(static_cast<IItem*>(made.detach()));
}

// get_Item of an attribute object: the one live generic item.
HRESULT ItemOf(IDispatch* self, AttrsCore* core, const char* member, IDispatch** out) {
  STANDIN_GET(member, "", out);
  com::Ptr<IDispatch> item = LiveItem(self, core);
  if (!item) return E_OUTOFMEMORY;
  return Answer(mode_, item.get(), out);
}

#define STANDIN_ATTRS_COMMON(Iface)                                                    \
  HRESULT STDMETHODCALLTYPE putref_ItemRef(IItemRef* ref) override {                   \
    STANDIN_CALL(#Iface ".ItemRef", RefArg(ref));                                      \
    ref_ = com::Ptr<IItemRef>(ref);                                                    \
    return S_OK;                                                                       \
  }                                                                                    \
  HRESULT STDMETHODCALLTYPE get_Item(IDispatch** item) override {                      \
    return ItemOf(static_cast<Iface*>(this), this, #Iface ".Item", item);              \
  }

template <class Iface>
class GenericAttrsNode final : public com::Object<GenericAttrsNode<Iface>, Iface>, public Node, public AttrsCore {
 public:
  GenericAttrsNode(const char* cls, LONG kind) : Node(cls), AttrsCore(kind) {}
  HRESULT STDMETHODCALLTYPE putref_ItemRef(IItemRef* ref) override {
    const std::string member = std::string("I") + cls() + ".ItemRef";
    STANDIN_CALL(member.c_str(), RefArg(ref));
    ref_ = com::Ptr<IItemRef>(ref);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(IDispatch** item) override {
    const std::string member = std::string("I") + cls() + ".Item";
    return ItemOf(static_cast<Iface*>(this), this, member.c_str(), item);
  }
};

class ItemListNode final : public com::Object<ItemListNode, IItemList>, public Node {
 public:
  ItemListNode() : Node("ItemList") {}
  HRESULT STDMETHODCALLTYPE Add(IItem* item) override {
    std::string arg = Obj(item);
    if (auto* n = dynamic_cast<ItemNode*>(NodeOf(item)))
      arg = "<Item " + (n->core_->ref_ ? RefArg(n->core_->ref_.get()) : std::string("Nothing")) + ">";
    STANDIN_CALL("IItemList.Add", arg);
    items_.push_back(com::Ptr<IItem>(item));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IItem** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return DISP_E_BADINDEX;
    return items_[static_cast<size_t>(index)].copy_to(item);
  }
  std::vector<com::Ptr<IItem>> items_;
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
  std::vector<std::u16string> texts_;
};

class ComponentModelNode final : public com::Object<ComponentModelNode, IComponentModel>, public Node {
 public:
  ComponentModelNode() : Node("ComponentModel"), items_(ItemListNode::Make()), errors_(ErrorReportNode::Make()) {}
  HRESULT STDMETHODCALLTYPE get_ItemList(IItemList** list) override {
    STANDIN_GET("IComponentModel.ItemList", "", list);
    return Answer<IItemList>(mode_, items_.get(), list);
  }
  HRESULT STDMETHODCALLTYPE get_ErrorReport(IErrorReport** report) override {
    STANDIN_GET("IComponentModel.ErrorReport", "", report);
    return Answer<IErrorReport>(mode_, errors_.get(), report);
  }
  com::Ptr<ItemListNode> items_;
  com::Ptr<ErrorReportNode> errors_;
};

// ---- variables

class ClassFlagsNode final : public com::Object<ClassFlagsNode, IVarClassFlags>, public Node {
 public:
  ClassFlagsNode() : Node("VarClassFlags") {}
  HRESULT STDMETHODCALLTYPE put_Flag(LONG* index, VARIANT_BOOL value) override {
    STANDIN_CALL("IVarClassFlags.Flag", I4Ref(index) + ", " + Bool(value));
    if (!index) return E_POINTER;
    if (*index < 0 || *index >= kernel::kVarClassCount) return DISP_E_BADINDEX;
    flags_[*index] = value != 0;
    touched_ = true;
    return S_OK;
  }
  Json ToJson() const override {
    Json a = Json::array();
    for (int i = 0; i < kernel::kVarClassCount; ++i)
      if (flags_[i]) a.push_back(i);
    return a;
  }
  bool flags_[kernel::kVarClassCount] = {};
  bool touched_ = false;
};

class EnumValueNode final : public com::Object<EnumValueNode, IEnumValue>, public Node {
 public:
  EnumValueNode() : Node("EnumValue") {}
  HRESULT STDMETHODCALLTYPE put_Value(LONG value) override {
    STANDIN_CALL("IEnumValue.Value", I4(value));
    value_ = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    STANDIN_CALL("IEnumValue.Description", Text(text));
    description_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* text) override {
    if (!text) return E_POINTER;
    *text = nullptr;
    STANDIN_CALL("IEnumValue.get_Description", "");
    return com::AllocText(description_.value_or(u""), text);
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override {
    STANDIN_CALL("IEnumValue.Help", Text(text));
    help_ = std::u16string(com::View(text));
    return S_OK;
  }
  Json ToJson() const override {
    Json j = Json::object();
    if (value_) j["Value"] = *value_;
    if (description_) j["Description"] = U8(*description_);
    if (help_) j["Help"] = U8(*help_);
    return j;
  }
  std::optional<LONG> value_;
  std::optional<std::u16string> description_, help_;
};

class OutputClassNode final : public com::Object<OutputClassNode, IOutputClass>, public Node {
 public:
  OutputClassNode() : Node("OutputClass") {}
  HRESULT STDMETHODCALLTYPE put_Kind(LONG kind) override {
    STANDIN_CALL("IOutputClass.Kind", I4(kind));
    kind_ = kind;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Flag(LONG* index, VARIANT_BOOL value) override {
    STANDIN_CALL("IOutputClass.Flag", I4Ref(index) + ", " + Bool(value));
    if (!index) return E_POINTER;
    if (*index < 0 || *index > 1) return DISP_E_BADINDEX;
    flags_[*index] = value != 0;
    return S_OK;
  }
  Json ToJson() const override {
    Json j = Json::object();
    if (kind_) j["Kind"] = *kind_;
    if (flags_[0]) j["Fixed"] = *flags_[0];
    if (flags_[1]) j["OutOfLimits"] = *flags_[1];
    return j;
  }
  std::optional<LONG> kind_;
  std::optional<bool> flags_[2];
};

class OutputClassListNode final : public com::Object<OutputClassListNode, IOutputClassList>, public Node {
 public:
  OutputClassListNode() : Node("OutputClassList") {}
  HRESULT STDMETHODCALLTYPE Add(IOutputClass** item) override {
    STANDIN_CALL("IOutputClassList.Add", item ? Obj(*item) : "null");
    if (!item) return E_POINTER;
    items_.push_back(com::Ptr<IOutputClass>(*item));
    return S_OK;
  }
  Json ToJson() const override {
    Json a = Json::array();
    for (auto& o : items_) a.push_back(Describe(o.get()));
    return a;
  }
  std::vector<com::Ptr<IOutputClass>> items_;
};

class StatusClassSetNode final : public com::Object<StatusClassSetNode, IStatusClassSet>, public Node {
 public:
  StatusClassSetNode() : Node("StatusClassSet") {}
  HRESULT STDMETHODCALLTYPE put_Flag(LONG* index, VARIANT_BOOL value) override {
    STANDIN_CALL("IStatusClassSet.Flag", I4Ref(index) + ", " + Bool(value));
    if (!index) return E_POINTER;
    if (*index < 0 || *index >= kernel::kStatusClassCount) return DISP_E_BADINDEX;
    flags_[*index] = value != 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_OutputClasses(IOutputClassList* list) override {
    STANDIN_CALL("IStatusClassSet.OutputClasses", Obj(list));
    outputs_ = com::Ptr<IOutputClassList>(list);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_OutputClasses(IOutputClassList** list) override {
    STANDIN_GET("IStatusClassSet.get_OutputClasses", "", list);
    return Answer(mode_, outputs_.get(), list);
  }
  Json ToJson() const override {
    Json flags = Json::array();
    for (int i = 0; i < kernel::kStatusClassCount; ++i)
      if (flags_[i]) flags.push_back(i);
    return Json{{"Flags", flags}, {"OutputClasses", outputs_ ? Describe(outputs_.get()) : Json(nullptr)}};
  }
  bool flags_[kernel::kStatusClassCount] = {};
  com::Ptr<IOutputClassList> outputs_;
};

class BitEnumValueNode final : public com::Object<BitEnumValueNode, IBitEnumValue>, public Node {
 public:
  BitEnumValueNode() : Node("BitEnumValue") {}
  HRESULT STDMETHODCALLTYPE put_Mask(LONG mask) override {
    STANDIN_CALL("IBitEnumValue.Mask", I4(mask));
    mask_ = mask;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    STANDIN_CALL("IBitEnumValue.Description", Text(text));
    description_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override {
    STANDIN_CALL("IBitEnumValue.Help", Text(text));
    help_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef* ref) override {
    STANDIN_CALL("IBitEnumValue.Reference", RefArg(ref));
    reference_ = com::Ptr<IItemRef>(ref);
    referenceSet_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_ClassFlags(IVarClassFlags* flags) override {
    STANDIN_CALL("IBitEnumValue.ClassFlags", Obj(flags));
    classFlags_ = com::Ptr<IVarClassFlags>(flags);
    classFlagsSet_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_StatusClasses(IStatusClassSet* set) override {
    STANDIN_CALL("IBitEnumValue.StatusClasses", Obj(set));
    status_ = com::Ptr<IStatusClassSet>(set);
    statusSet_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_StatusClasses(IStatusClassSet** set) override {
    STANDIN_GET("IBitEnumValue.get_StatusClasses", "", set);
    return Answer(mode_, status_.get(), set);
  }
  Json ToJson() const override {
    Json j = Json::object();
    if (mask_) j["Mask"] = *mask_;
    if (description_) j["Description"] = U8(*description_);
    if (help_) j["Help"] = U8(*help_);
    if (referenceSet_) j["Reference"] = reference_ ? Describe(reference_.get()) : Json(nullptr);
    if (classFlagsSet_) j["ClassFlags"] = classFlags_ ? Describe(classFlags_.get()) : Json(nullptr);
    if (statusSet_) j["StatusClasses"] = status_ ? Describe(status_.get()) : Json(nullptr);
    return j;
  }
  std::optional<LONG> mask_;
  std::optional<std::u16string> description_, help_;
  com::Ptr<IItemRef> reference_;
  com::Ptr<IVarClassFlags> classFlags_;
  com::Ptr<IStatusClassSet> status_;
  bool referenceSet_ = false, classFlagsSet_ = false, statusSet_ = false;
};

struct HeldVariant {
  VARTYPE vt = VT_EMPTY;
  Json value;
};

HeldVariant Hold(const VARIANT* v) {
  HeldVariant h;
  if (v) {
    h.vt = v->vt;
    h.value = VarJson(*v);
  }
  return h;
}

}  // namespace

class VarTypeNode final : public com::Object<VarTypeNode, IVarType>, public Node {
 public:
  VarTypeNode() : Node("VarType") {}
  HRESULT STDMETHODCALLTYPE put_TypeCode(LONG* code) override {
    STANDIN_CALL("IVarType.TypeCode", I4Ref(code));
    if (!code) return E_POINTER;
    j_["TypeCode"] = *code;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Size(SHORT* size) override {
    STANDIN_CALL("IVarType.Size", I2Ref(size));
    if (!size) return E_POINTER;
    j_["Size"] = *size;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ScalingFactor(VARIANT* factor) override {
    STANDIN_CALL("IVarType.ScalingFactor", Var(factor));
    if (!factor) return E_POINTER;
    scaling_ = Hold(factor);
    j_["ScalingFactor"] = scaling_.value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_DisplayFormat(BSTR* format) override {
    STANDIN_CALL("IVarType.DisplayFormat", TextRef(format));
    if (!format) return E_POINTER;
    j_["DisplayFormat"] = com::ToUtf8(com::View(*format));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_EditFormat(BSTR* format) override {
    STANDIN_CALL("IVarType.EditFormat", TextRef(format));
    if (!format) return E_POINTER;
    j_["EditFormat"] = com::ToUtf8(com::View(*format));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_NumericFlag(SHORT* flag) override {
    STANDIN_CALL("IVarType.NumericFlag", I2Ref(flag));
    if (!flag) return E_POINTER;
    j_["NumericFlag"] = *flag;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_MinValue(LONG* index, VARIANT* value) override {
    STANDIN_CALL("IVarType.MinValue", I4Ref(index) + ", " + Var(value));
    if (!index || !value) return E_POINTER;
    min_[*index] = Hold(value);
    j_["MinValue"][std::to_string(*index)] = min_[*index].value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_MaxValue(LONG* index, VARIANT* value) override {
    STANDIN_CALL("IVarType.MaxValue", I4Ref(index) + ", " + Var(value));
    if (!index || !value) return E_POINTER;
    max_[*index] = Hold(value);
    j_["MaxValue"][std::to_string(*index)] = max_[*index].value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_LargestEnumValue(LONG* value) override {
    STANDIN_CALL("IVarType.LargestEnumValue", I4Ref(value));
    if (!value) return E_POINTER;
    j_["LargestEnumValue"] = *value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_LargestBitMask(LONG* mask) override {
    STANDIN_CALL("IVarType.LargestBitMask", I4Ref(mask));
    if (!mask) return E_POINTER;
    j_["LargestBitMask"] = *mask;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_EnumValue(LONG value, IDispatch** entry) override {
    STANDIN_GET("IVarType.EnumValue", I4(value), entry);
    for (auto& e : values_)
      if (e.first == value) return Answer<IDispatch>(mode_, e.second.get(), entry);
    return S_OK;  // no such value: no object
  }
  HRESULT STDMETHODCALLTYPE AddEnumValue(LONG value, IEnumValue** entry) override {
    STANDIN_CALL("IVarType.AddEnumValue", I4(value) + ", " + (entry ? Obj(*entry) : "null"));
    if (!entry) return E_POINTER;
    Put(values_, value, com::Ptr<IEnumValue>(*entry));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddBitEnumValue(LONG mask, IBitEnumValue** bit) override {
    STANDIN_CALL("IVarType.AddBitEnumValue", I4(mask) + ", " + (bit ? Obj(*bit) : "null"));
    if (!bit) return E_POINTER;
    Put(bits_, mask, com::Ptr<IBitEnumValue>(*bit));
    return S_OK;
  }

  Json ToJson() const override {
    Json j = j_;
    if (!values_.empty()) {
      Json a = Json::array();
      for (auto& e : values_) a.push_back(Describe(e.second.get()));
      j["EnumValues"] = a;
    }
    if (!bits_.empty()) {
      Json a = Json::array();
      for (auto& e : bits_) a.push_back(Describe(e.second.get()));
      j["BitEnumValues"] = a;
    }
    return j;
  }
  bool empty() const { return j_.empty() && values_.empty() && bits_.empty(); }

  Json j_ = Json::object();
  HeldVariant scaling_;
  std::map<LONG, HeldVariant> min_, max_;
  std::vector<std::pair<LONG, com::Ptr<IEnumValue>>> values_;
  std::vector<std::pair<LONG, com::Ptr<IBitEnumValue>>> bits_;

 private:
  // An entry under a number already held replaces it in place.
  template <class P>
  static void Put(std::vector<std::pair<LONG, P>>& list, LONG key, P value) {
    for (auto& e : list)
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    list.emplace_back(key, std::move(value));
  }
};

class VarAttrsNode final : public com::Object<VarAttrsNode, IVarAttrs>, public Node, public AttrsCore {
 public:
  VarAttrsNode() : Node("VarAttrs"), AttrsCore(kernel::kVariable), flags_(ClassFlagsNode::Make()) {
    type_ = com::Ptr<IVarType>::Attach(VarTypeNode::Make().detach());
  }
  STANDIN_ATTRS_COMMON(IVarAttrs)
  HRESULT STDMETHODCALLTYPE put_Label(BSTR text) override {
    STANDIN_CALL("IVarAttrs.Label", Text(text));
    label_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override {
    STANDIN_CALL("IVarAttrs.Help", Text(text));
    help_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ConstantUnit(BSTR text) override {
    STANDIN_CALL("IVarAttrs.ConstantUnit", Text(text));
    unit_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ClassFlags(IVarClassFlags** flags) override {
    STANDIN_GET("IVarAttrs.ClassFlags", "", flags);
    return Answer<IVarClassFlags>(mode_, flags_.get(), flags);
  }
  HRESULT STDMETHODCALLTYPE put_Handling(LONG* index, VARIANT_BOOL value) override {
    STANDIN_CALL("IVarAttrs.Handling", I4Ref(index) + ", " + Bool(value));
    if (!index) return E_POINTER;
    if (*index < 0 || *index > 1) return DISP_E_BADINDEX;
    handling_[*index] = value != 0;
    handlingTouched_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Type(IVarType** type) override {
    STANDIN_GET("IVarAttrs.Type", "", type);
    return Answer(mode_, type_.get(), type);
  }
  HRESULT STDMETHODCALLTYPE putref_Type(IVarType* type) override {
    STANDIN_CALL("IVarAttrs.putref_Type", Obj(type));
    type_ = com::Ptr<IVarType>(type);
    typeReplaced_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override {
    if (!value) return E_POINTER;
    VariantInit(value);
    FaultMode mode;
    RETURN_IF_FAILED(Rec().Get("IVarAttrs.Value", "", &mode));
    if (mode != FaultMode::kStatus) return S_OK;  // answers an empty value
    return VariantCopy(value, &*value_);
  }

  Json ToJson() const override {
    Json j = Json::object();
    if (label_) j["Label"] = U8(*label_);
    if (help_) j["Help"] = U8(*help_);
    if (flags_->touched_) j["ClassFlags"] = flags_->ToJson();
    if (handlingTouched_) j["Handling"] = Json{{"Write", handling_[0]}, {"Read", handling_[1]}};
    auto* t = dynamic_cast<VarTypeNode*>(NodeOf(type_.get()));
    if (typeReplaced_ || (t && !t->empty())) j["Type"] = type_ ? Describe(type_.get()) : Json(nullptr);
    if (unit_) j["ConstantUnit"] = U8(*unit_);
    if ((*value_).vt != VT_EMPTY) j["Value"] = VarJson(*value_);
    return j;
  }

  std::optional<std::u16string> label_, help_, unit_;
  com::Ptr<ClassFlagsNode> flags_;
  bool handling_[2] = {};
  bool handlingTouched_ = false;
  com::Ptr<IVarType> type_;
  bool typeReplaced_ = false;
  bool built_ = false;
  com::Variant value_;  // the current value, empty until set
};

namespace {

// ---- commands

// A list of objects of one interface, shown as a JSON array in list order.
template <class I>
Json ListJson(const std::vector<com::Ptr<I>>& items) {
  Json a = Json::array();
  for (auto& o : items) a.push_back(Describe(o.get()));
  return a;
}

std::string I2(SHORT v) { return "I2 " + std::to_string(v); }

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
  HRESULT STDMETHODCALLTYPE put_Type(LONG* type) override {
    STANDIN_CALL("IDataItem.Type", I4Ref(type));
    if (!type) return E_POINTER;
    j_["Type"] = *type;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef** ref) override {
    STANDIN_CALL("IDataItem.Reference", ref ? RefArg(*ref) : "null");
    if (!ref) return E_POINTER;
    reference_ = com::Ptr<IItemRef>(*ref);  // an empty reference is accepted
    j_["Reference"] = reference_ ? Describe(reference_.get()) : Json(nullptr);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Mask(LONG mask) override {
    STANDIN_CALL("IDataItem.Mask", I4(mask));
    j_["Mask"] = mask;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Info(VARIANT_BOOL value) override {
    STANDIN_CALL("IDataItem.Info", Bool(value));
    j_["Info"] = value != 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Index(VARIANT_BOOL value) override {
    STANDIN_CALL("IDataItem.Index", Bool(value));
    j_["Index"] = value != 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Constant(VARIANT value) override {
    STANDIN_CALL("IDataItem.Constant", Var(&value));
    j_["Constant"] = VarJson(value);
    return S_OK;
  }
  Json ToJson() const override { return j_; }

  Json j_ = Json::object();
  com::Ptr<IItemRef> reference_;
};

class DataItemListNode final : public com::Object<DataItemListNode, IDataItemList>, public Node {
 public:
  DataItemListNode() : Node("DataItemList") {}
  HRESULT STDMETHODCALLTYPE Add(IDataItem** item, LONG* before, LONG* after) override {
    STANDIN_CALL("IDataItemList.Add", (item ? Obj(*item) : "null") + ", " + I4Ref(before) + ", " + I4Ref(after));
    if (!item) return E_POINTER;
    com::Ptr<IDataItem> p(*item);
    if (before && *before == 1)
      items_.insert(items_.begin(), p);
    else
      items_.push_back(p);
    return S_OK;
  }
  Json ToJson() const override { return ListJson(items_); }
  std::vector<com::Ptr<IDataItem>> items_;
};

class TransactionNode final : public com::Object<TransactionNode, ITransaction>, public Node {
 public:
  TransactionNode() : Node("Transaction") {}
  HRESULT STDMETHODCALLTYPE put_Number(LONG number) override {
    STANDIN_CALL("ITransaction.Number", I4(number));
    number_ = number;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_Request(IDataItemList* list) override {
    STANDIN_CALL("ITransaction.Request", Obj(list));
    request_ = com::Ptr<IDataItemList>(list);
    requestSet_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Request(IDataItemList** list) override {
    STANDIN_GET("ITransaction.get_Request", "", list);
    return Answer(mode_, request_.get(), list);
  }
  HRESULT STDMETHODCALLTYPE putref_Reply(IDataItemList* list) override {
    STANDIN_CALL("ITransaction.Reply", Obj(list));
    reply_ = com::Ptr<IDataItemList>(list);
    replySet_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Reply(IDataItemList** list) override {
    STANDIN_GET("ITransaction.get_Reply", "", list);
    return Answer(mode_, reply_.get(), list);
  }
  Json ToJson() const override {
    Json j = Json::object();
    if (number_) j["Number"] = *number_;
    if (requestSet_) j["Request"] = request_ ? Describe(request_.get()) : Json(nullptr);
    if (replySet_) j["Reply"] = reply_ ? Describe(reply_.get()) : Json(nullptr);
    return j;
  }
  std::optional<LONG> number_;
  com::Ptr<IDataItemList> request_, reply_;
  bool requestSet_ = false, replySet_ = false;
};

class TransactionListNode final : public com::Object<TransactionListNode, ITransactionList>, public Node {
 public:
  TransactionListNode() : Node("TransactionList") {}
  HRESULT STDMETHODCALLTYPE Add(ITransaction** item) override {
    STANDIN_CALL("ITransactionList.Add", item ? Obj(*item) : "null");
    if (!item) return E_POINTER;
    items_.push_back(com::Ptr<ITransaction>(*item));
    return S_OK;
  }
  Json ToJson() const override { return ListJson(items_); }
  std::vector<com::Ptr<ITransaction>> items_;
};

class ResponseCodeNode final : public com::Object<ResponseCodeNode, IResponseCode>, public Node {
 public:
  ResponseCodeNode() : Node("ResponseCode") {}
  HRESULT STDMETHODCALLTYPE put_Code(LONG code) override {
    STANDIN_CALL("IResponseCode.Code", I4(code));
    j_["Code"] = code;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Type(LONG type) override {
    STANDIN_CALL("IResponseCode.Type", I4(type));
    j_["Type"] = type;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    STANDIN_CALL("IResponseCode.Description", Text(text));
    j_["Description"] = U8(std::u16string(com::View(text)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override {
    STANDIN_CALL("IResponseCode.Help", Text(text));
    j_["Help"] = U8(std::u16string(com::View(text)));
    return S_OK;
  }
  Json ToJson() const override { return j_; }
  Json j_ = Json::object();
};

class ResponseCodeListNode final : public com::Object<ResponseCodeListNode, IResponseCodeList>, public Node {
 public:
  ResponseCodeListNode() : Node("ResponseCodeList") {}
  HRESULT STDMETHODCALLTYPE Add(IResponseCode** item) override {
    STANDIN_CALL("IResponseCodeList.Add", item ? Obj(*item) : "null");
    if (!item) return E_POINTER;
    items_.push_back(com::Ptr<IResponseCode>(*item));
    return S_OK;
  }
  Json ToJson() const override { return ListJson(items_); }
  std::vector<com::Ptr<IResponseCode>> items_;
};

class CmdAttrsNode final : public com::Object<CmdAttrsNode, ICmdAttrs>, public Node, public AttrsCore {
 public:
  CmdAttrsNode() : Node("CmdAttrs"), AttrsCore(kernel::kCommand), transactions_(TransactionListNode::Make()) {}
  STANDIN_ATTRS_COMMON(ICmdAttrs)
  HRESULT STDMETHODCALLTYPE put_Number(LONG number) override {
    STANDIN_CALL("ICmdAttrs.Number", I4(number));
    number_ = number;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Operation(LONG operation) override {
    STANDIN_CALL("ICmdAttrs.Operation", I4(operation));
    operation_ = operation;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Transactions(ITransactionList** list) override {
    STANDIN_GET("ICmdAttrs.Transactions", "", list);
    return Answer<ITransactionList>(mode_, transactions_.get(), list);
  }
  HRESULT STDMETHODCALLTYPE putref_ResponseCodes(IResponseCodeList* list) override {
    STANDIN_CALL("ICmdAttrs.ResponseCodes", Obj(list));
    codes_ = com::Ptr<IResponseCodeList>(list);
    codesSet_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ResponseCodes(IResponseCodeList** list) override {
    STANDIN_GET("ICmdAttrs.get_ResponseCodes", "", list);
    return Answer(mode_, codes_.get(), list);
  }
  Json ToJson() const override {
    Json j = Json::object();
    if (number_) j["Number"] = *number_;
    if (operation_) j["Operation"] = *operation_;
    j["Transactions"] = transactions_->ToJson();
    if (codesSet_) j["ResponseCodes"] = codes_ ? Describe(codes_.get()) : Json(nullptr);
    return j;
  }
  std::optional<LONG> number_, operation_;
  com::Ptr<TransactionListNode> transactions_;  // the command's own, from creation
  com::Ptr<IResponseCodeList> codes_;
  bool codesSet_ = false;
};

// ---- value arrays and collections

class ArrayElementNode final : public com::Object<ArrayElementNode, IArrayElement>, public Node {
 public:
  ArrayElementNode() : Node("ArrayElement") {}
  HRESULT STDMETHODCALLTYPE put_Index(SHORT index) override {
    STANDIN_CALL("IArrayElement.Index", I2(index));
    index_ = index;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef* ref) override {
    STANDIN_CALL("IArrayElement.Reference", RefArg(ref));
    reference_ = com::Ptr<IItemRef>(ref);
    referenceSet_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    STANDIN_CALL("IArrayElement.Description", Text(text));
    description_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override {
    STANDIN_CALL("IArrayElement.Help", Text(text));
    help_ = std::u16string(com::View(text));
    return S_OK;
  }
  Json ToJson() const override {
    Json j = Json::object();
    if (index_) j["Index"] = *index_;
    if (referenceSet_) j["Reference"] = reference_ ? Describe(reference_.get()) : Json(nullptr);
    if (description_) j["Description"] = U8(*description_);
    if (help_) j["Help"] = U8(*help_);
    return j;
  }
  std::optional<SHORT> index_;
  com::Ptr<IItemRef> reference_;
  bool referenceSet_ = false;
  std::optional<std::u16string> description_, help_;
};

class ArrayElementListNode final : public com::Object<ArrayElementListNode, IArrayElementList>, public Node {
 public:
  ArrayElementListNode() : Node("ArrayElementList") {}
  HRESULT STDMETHODCALLTYPE Add(IArrayElement** item, LONG* before, LONG* after) override {
    STANDIN_CALL("IArrayElementList.Add", (item ? Obj(*item) : "null") + ", " + I4Ref(before) + ", " + I4Ref(after));
    if (!item) return E_POINTER;
    com::Ptr<IArrayElement> p(*item);
    if (before && *before == 1)
      items_.insert(items_.begin(), p);
    else
      items_.push_back(p);
    return S_OK;
  }
  Json ToJson() const override { return ListJson(items_); }
  std::vector<com::Ptr<IArrayElement>> items_;
};

class ArrayAttrsNode final : public com::Object<ArrayAttrsNode, IArrayAttrs>, public Node, public AttrsCore {
 public:
  ArrayAttrsNode() : Node("ArrayAttrs"), AttrsCore(kernel::kArray) {}
  STANDIN_ATTRS_COMMON(IArrayAttrs)
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override {
    STANDIN_CALL("IArrayAttrs.Help", Text(text));
    help_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_Elements(IArrayElementList* list) override {
    STANDIN_CALL("IArrayAttrs.Elements", Obj(list));
    elements_ = com::Ptr<IArrayElementList>(list);
    elementsSet_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Elements(IArrayElementList** list) override {
    STANDIN_GET("IArrayAttrs.get_Elements", "", list);
    return Answer(mode_, elements_.get(), list);
  }
  Json ToJson() const override {
    Json j = Json::object();
    if (help_) j["Help"] = U8(*help_);
    if (elementsSet_) j["Elements"] = elements_ ? Describe(elements_.get()) : Json(nullptr);
    return j;
  }

  // The first element with that index, or null.
  const ArrayElementNode* Element(long long index) const {
    auto* list = dynamic_cast<ArrayElementListNode*>(NodeOf(elements_.get()));
    if (!list) return nullptr;
    for (auto& e : list->items_)
      if (auto* n = dynamic_cast<const ArrayElementNode*>(NodeOf(e.get())); n && n->index_ && *n->index_ == index)
        return n;
    return nullptr;
  }

  std::optional<std::u16string> help_;
  com::Ptr<IArrayElementList> elements_;
  bool elementsSet_ = false;
  bool built_ = false;
};

class CollectionMemberNode final : public com::Object<CollectionMemberNode, ICollectionMember>, public Node {
 public:
  CollectionMemberNode() : Node("CollectionMember") {}
  HRESULT STDMETHODCALLTYPE put_Name(BSTR text) override {
    STANDIN_CALL("ICollectionMember.Name", Text(text));
    name_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef* ref) override {
    STANDIN_CALL("ICollectionMember.Reference", RefArg(ref));
    reference_ = com::Ptr<IItemRef>(ref);
    referenceSet_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    STANDIN_CALL("ICollectionMember.Description", Text(text));
    description_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override {
    STANDIN_CALL("ICollectionMember.Help", Text(text));
    help_ = std::u16string(com::View(text));
    return S_OK;
  }
  Json ToJson() const override {
    Json j = Json::object();
    if (name_) j["Name"] = U8(*name_);
    if (referenceSet_) j["Reference"] = reference_ ? Describe(reference_.get()) : Json(nullptr);
    if (description_) j["Description"] = U8(*description_);
    if (help_) j["Help"] = U8(*help_);
    return j;
  }
  std::optional<std::u16string> name_;
  com::Ptr<IItemRef> reference_;
  bool referenceSet_ = false;
  std::optional<std::u16string> description_, help_;
};

class CollectionMemberListNode final : public com::Object<CollectionMemberListNode, ICollectionMemberList>,
                                       public Node {
 public:
  CollectionMemberListNode() : Node("CollectionMemberList") {}
  HRESULT STDMETHODCALLTYPE Add(ICollectionMember** item) override {
    STANDIN_CALL("ICollectionMemberList.Add", item ? Obj(*item) : "null");
    if (!item) return E_POINTER;
    items_.push_back(com::Ptr<ICollectionMember>(*item));
    return S_OK;
  }
  Json ToJson() const override { return ListJson(items_); }
  std::vector<com::Ptr<ICollectionMember>> items_;
};

class CollectionAttrsNode final : public com::Object<CollectionAttrsNode, ICollectionAttrs>,
                                  public Node,
                                  public AttrsCore {
 public:
  CollectionAttrsNode() : Node("CollectionAttrs"), AttrsCore(kernel::kCollection) {}
  STANDIN_ATTRS_COMMON(ICollectionAttrs)
  HRESULT STDMETHODCALLTYPE put_Label(BSTR text) override {
    STANDIN_CALL("ICollectionAttrs.Label", Text(text));
    label_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_Members(ICollectionMemberList* list) override {
    STANDIN_CALL("ICollectionAttrs.Members", Obj(list));
    members_ = com::Ptr<ICollectionMemberList>(list);
    membersSet_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Members(ICollectionMemberList** list) override {
    STANDIN_GET("ICollectionAttrs.get_Members", "", list);
    return Answer(mode_, members_.get(), list);
  }
  Json ToJson() const override {
    Json j = Json::object();
    if (label_) j["Label"] = U8(*label_);
    if (membersSet_) j["Members"] = members_ ? Describe(members_.get()) : Json(nullptr);
    return j;
  }

  // The first member of exactly that name, or null.
  const CollectionMemberNode* Member(std::u16string_view name) const {
    auto* list = dynamic_cast<CollectionMemberListNode*>(NodeOf(members_.get()));
    if (!list) return nullptr;
    for (auto& m : list->items_)
      if (auto* n = dynamic_cast<const CollectionMemberNode*>(NodeOf(m.get())); n && n->name_ && *n->name_ == name)
        return n;
    return nullptr;
  }

  std::optional<std::u16string> label_;
  com::Ptr<ICollectionMemberList> members_;
  bool membersSet_ = false;
  bool built_ = false;
};

// ---- the kernel object

class KernelNode final : public com::Object<KernelNode, IKernel>, public Node {
 public:
  explicit KernelNode(Environment* env) : Node("Kernel"), env_(env) {}
  HRESULT STDMETHODCALLTYPE GetVarAttrs(IItemRef** ref, IDispatch** attrs) override {
    STANDIN_GET("IKernel.GetVarAttrs", ref ? RefArg(*ref) : "null", attrs);
    if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, attrs);
    if (!ref) return E_POINTER;
    const ItemRefNode* r = RefNode(*ref);
    if (!r || r->kind_ != kernel::kVariable || !env_) return S_OK;
    com::Ptr<IDispatch> found = env_->Find(r->name_, kernel::kVariable);
    auto* var = dynamic_cast<VarAttrsNode*>(NodeOf(found.get()));
    if (!var) return S_OK;  // not registered: no object
    if (!var->built_) RETURN_IF_FAILED(Build(var, r->name_));
    *attrs = com::AddRefed(static_cast<IDispatch*>(static_cast<IVarAttrs*>(var)));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetArrayAttrs(IItemRef** ref, IDispatch** attrs) override {
    STANDIN_GET("IKernel.GetArrayAttrs", ref ? RefArg(*ref) : "null", attrs);
    if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, attrs);
    if (!ref) return E_POINTER;
    const ItemRefNode* r = RefNode(*ref);
    if (!r || r->kind_ != kernel::kArray || !env_) return S_OK;
    com::Ptr<IDispatch> found = env_->Find(r->name_, kernel::kArray);
    auto* array = dynamic_cast<ArrayAttrsNode*>(NodeOf(found.get()));
    if (!array) return S_OK;  // not registered: no object
    if (!array->built_) RETURN_IF_FAILED(Build(array, r->name_));
    *attrs = com::AddRefed(static_cast<IDispatch*>(static_cast<IArrayAttrs*>(array)));
    return S_OK;
  }

  // The element whose index equals the given one: an integer of any width;
  // an empty, negative or non-integer index selects no element.
  HRESULT STDMETHODCALLTYPE GetArrayElement(IArrayAttrs** array, VARIANT* index, IDispatch** item) override {
    STANDIN_GET("IKernel.GetArrayElement", (array ? AttrsArg(*array) : "null") + ", " + Var(index), item);
    if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, item);
    auto* a = dynamic_cast<ArrayAttrsNode*>(NodeOf(array ? *array : nullptr));
    const std::optional<long long> i = index ? IntegerOf(*index) : std::nullopt;
    if (!a || !i || *i < 0) return S_OK;
    const ArrayElementNode* e = a->Element(*i);
    return e ? Handout(e->reference_.get(), item) : S_OK;
  }

  // The member of exactly that name (a text variant).
  HRESULT STDMETHODCALLTYPE GetCollectionMember(ICollectionAttrs** collection, VARIANT* name,
                                                IDispatch** item) override {
    STANDIN_GET("IKernel.GetCollectionMember", (collection ? AttrsArg(*collection) : "null") + ", " + Var(name),
                item);
    if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, item);
    auto* c = dynamic_cast<CollectionAttrsNode*>(NodeOf(collection ? *collection : nullptr));
    if (!c || !name || name->vt != VT_BSTR) return S_OK;
    const CollectionMemberNode* m = c->Member(com::View(name->bstrVal));
    return m ? Handout(m->reference_.get(), item) : S_OK;
  }

  // The generic item of the registered item a reference names; an array or
  // collection is built first when it is not held yet. Nothing for an item
  // that is not registered.
  HRESULT Handout(IItemRef* ref, IDispatch** item) {
    const ItemRefNode* r = RefNode(ref);
    if (!r || !env_) return S_OK;
    com::Ptr<IDispatch> found = env_->Find(r->name_, r->kind_);
    Node* node = NodeOf(found.get());
    auto* core = dynamic_cast<AttrsCore*>(node);
    if (!core) return S_OK;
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
    if (!dataModel_) return E_UNEXPECTED;
    Rec().Note(">> IDDDataModel." + std::string(operation) + "(" + Json(U8(name)).dump() + ")");
    Rec().Enter();
    com::Bstr n(name);
    com::Ptr<Attr> obj(static_cast<Attr*>(held));
    com::Ptr<Attr> result;
    const HRESULT hr = (dataModel_.get()->*compute)(this, model_.get(), n.addressof(), obj.addressof(), result.put());
    Rec().Leave();
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
    Rec().Note("<< " + std::string(buf));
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

class FactoryNode final : public com::Object<FactoryNode, IClassFactory> {
 public:
  FactoryNode(const char* cls, Creator create) : cls_(cls), create_(create) {}
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    RETURN_IF_FAILED(Rec().Create(cls_));
    com::Ptr<IUnknown> made = create_();
    if (!made) return E_OUTOFMEMORY;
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

#define GENERIC_CREATOR(I, cls, kind) [] { return MakeGeneric<I>(cls, kind); }

struct ClassInfo {
  GUID clsid;
  const char* name;
  Creator create;
};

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
  std::vector<DWORD> cookies;
};

Environment::Environment() : impl_(std::make_unique<Impl>()) {
  Rec().Reset();
  for (const ClassInfo& c : kClasses) {
    auto factory = FactoryNode::Make(c.name, c.create);
    DWORD cookie = 0;
    if (factory && SUCCEEDED(CoRegisterClassObject(c.clsid, factory.get(), CLSCTX_INPROC_SERVER,
                                                   REGCLS_MULTIPLEUSE, &cookie)))
      impl_->cookies.push_back(cookie);
  }
  impl_->model = ComponentModelNode::Make();
  impl_->kernel = KernelNode::Make(this);
  impl_->kernel->model_ = com::Ptr<IComponentModel>(impl_->model.get());
  commands_ = com::Ptr<IItemRefList>::Attach(ItemRefListNode::Make().detach());
  relations_ = com::Ptr<IItemRefList>::Attach(ItemRefListNode::Make().detach());
}

Environment::~Environment() {
  impl_->kernel->env_ = nullptr;
  impl_->kernel->dataModel_ = nullptr;
  impl_->kernel->model_ = nullptr;
  impl_->kernel = nullptr;
  impl_->model = nullptr;
  commands_ = nullptr;
  relations_ = nullptr;
  for (DWORD cookie : impl_->cookies) CoRevokeClassObject(cookie);
  Rec().ClearFaults();
}

IKernel* Environment::kernel() const { return impl_->kernel.get(); }
IComponentModel* Environment::model() const { return impl_->model.get(); }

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
    if (r && r->kind_ == kind && r->name_ == name) return n->owner_;
  }
  return nullptr;
}

void Environment::MarkStale(std::u16string_view name) {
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
  return v && SUCCEEDED(VariantCopy(v->value_.get(), &value));
}

bool Environment::SetHeld(std::u16string_view name, LONG kind, bool held) {
  Node* n = NodeOf(Find(name, kind).get());
  bool* built = nullptr;
  if (auto* v = dynamic_cast<VarAttrsNode*>(n)) built = &v->built_;
  if (auto* a = dynamic_cast<ArrayAttrsNode*>(n)) built = &a->built_;
  if (auto* c = dynamic_cast<CollectionAttrsNode*>(n)) built = &c->built_;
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
  static const GUID* const kClsids[kernel::kItemKindCount] = {
      &kernel::CLSID_VarAttrs,         &kernel::CLSID_CmdAttrs,         &kernel::CLSID_MenuAttrs,
      &kernel::CLSID_EditDisplayAttrs, &kernel::CLSID_MethodAttrs,      &kernel::CLSID_RefreshSpecifier,
      &kernel::CLSID_UnitSpecifier,    &kernel::CLSID_WriteAsOneSpecifier, &kernel::CLSID_ArrayAttrs,
      &kernel::CLSID_CollectionAttrs};
  if (kind < 0 || kind >= kernel::kItemKindCount) return nullptr;
  com::Ptr<IDispatch> out;
  if (FAILED(CoCreateInstance(*kClsids[kind], nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, out.put_void())))
    return nullptr;
  return out;
}

const char* KindName(LONG kind) {
  static const char* const kNames[kernel::kItemKindCount] = {
      "Variable",        "Command",       "Menu",           "EditDisplay", "Method",
      "RefreshRelation", "UnitRelation",  "WriteAsOneRelation", "Array",   "Collection"};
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
  for (int i = 0; i < kernel::kVarClassCount; ++i) s.classFlags[i] = v->flags_->flags_[i];
  s.handling[0] = v->handling_[0];
  s.handling[1] = v->handling_[1];
  s.handlingTouched = v->handlingTouched_;
  return s;
}

}  // namespace standin
