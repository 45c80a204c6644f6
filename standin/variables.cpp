#include "standin/variables.h"

namespace standin {

namespace {

// One output class of a bit: a kind and two flags, each unset until put. The JSON shows flag index
// 0 as Fixed and index 1 as OutOfLimits.
class OutputClassNode final : public com::Object<OutputClassNode, IOutputClass>, public Node {
 public:
  explicit OutputClassNode(const RecorderPtr& rec) : Node("OutputClass", rec) {}
  HRESULT STDMETHODCALLTYPE put_Kind(LONG kind) override { return Put("IOutputClass.Kind", kind, kind_); }
  HRESULT STDMETHODCALLTYPE put_Flag(LONG* index, VARIANT_BOOL value) override {
    return PutFlag("IOutputClass.Flag", index, value, flags_);
  }
  Json ToJson() const override { return Fields("Kind", kind_, "Fixed", flags_[0], "OutOfLimits", flags_[1]); }
  std::optional<LONG> kind_;
  std::optional<bool> flags_[2];
};

using OutputClassListNode = AppendList<IOutputClassList, IOutputClass, "OutputClassList">;

// The status classes of a bit: kStatusClassCount flags that start false, plus the output class
// list that the component puts by reference and may read back.
class StatusClassSetNode final : public com::Object<StatusClassSetNode, IStatusClassSet>, public Node {
 public:
  explicit StatusClassSetNode(const RecorderPtr& rec) : Node("StatusClassSet", rec) {}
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

// One bit of a bit enumeration. get_StatusClasses hands back whatever set was put, so the
// component can fill that set afterwards.
class BitEnumValueNode final : public com::Object<BitEnumValueNode, IBitEnumValue>, public Node {
 public:
  explicit BitEnumValueNode(const RecorderPtr& rec) : Node("BitEnumValue", rec) {}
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

// Lists the entry objects in list order, which is the order of first addition because a repeated
// key replaces in place. Each entry shows its own JSON, not its key.
template <class I>
Json EntriesJson(const VarTypeNode::Entries<I>& list) {
  Json a = Json::array();
  for (auto& e : list) a.push_back(Describe(e.second.get()));
  return a;
}

}  // namespace

// ---- enumeration values

HRESULT EnumValueNode::get_Description(BSTR* text) {
  // A null out-pointer fails before anything is recorded. Clearing the result before the recorded
  // call means a faulted call leaves no string behind.
  if (!text) return E_POINTER;
  *text = nullptr;
  STANDIN_CALL("IEnumValue.get_Description", "");
  // An unset description answers an empty string, not a null one.
  return com::AllocText(description_.value_or(u""), text);
}

// ---- the type

HRESULT VarTypeNode::get_EnumValue(LONG value, IDispatch** entry) {
  STANDIN_GET("IVarType.EnumValue", I4(value), entry);
  // The first entry with that number is answered according to mode_. AddEntry keeps numbers
  // unique, so there is at most one.
  for (auto& e : values_)
    if (e.first == value) return Answer<IDispatch>(mode_, e.second.get(), entry);
  return S_OK;  // no such value: no object
}

HRESULT VarTypeNode::putref_IndexedArray(IArrayAttrs* array) {
  STANDIN_CALL("IVarType.IndexedArray", AttrsArg(array));
  // A null array is kept too: wasSet still turns true, so the JSON then shows IndexedArray as null
  // and empty() turns false.
  indexedArray_.object = com::Ptr<IArrayAttrs>(array);
  indexedArray_.wasSet = true;
  return S_OK;
}

Json VarTypeNode::ToJson() const {
  Json j = fields_.json();
  if (!values_.empty()) j["EnumValues"] = EntriesJson(values_);
  if (!bits_.empty()) j["BitEnumValues"] = EntriesJson(bits_);
  if (indexedArray_.wasSet) {
    auto* array = dynamic_cast<const AttrsCore*>(NodeOf(indexedArray_.get()));
    j["IndexedArray"] = array ? array->RefJson() : Json(nullptr);
  }
  AddField(j, "IndexValues", indexValues_);
  return j;
}

// ---- the attribute object

VarAttrsNode::VarAttrsNode(const RecorderPtr& rec)
    : AttrsCore("VarAttrs", kernel::kVariable, rec), flags_(ClassFlagsNode::Make(rec)) {
  // The type is adopted without setting wasSet, so ToJson treats it as the variable's own type and
  // shows it only once something is put into it.
  type_.object = com::Ptr<IVarType>::Attach(VarTypeNode::Make(rec).detach());
}

HRESULT VarAttrsNode::get_Value(VARIANT* value) {
  com::SideScope kernelSide(com::Side::kKernel);
  if (!value) return E_POINTER;
  // The result starts as VT_EMPTY, so every early return below leaves an empty value.
  VariantInit(value);
  FaultMode mode;
  RETURN_IF_FAILED(rec().Get("IVarAttrs.Value", "", &mode));
  // Only FaultMode::kStatus copies the held value. For example, after SetValue with an I4 of 7,
  // kStatus answers 7, while any other mode answers VT_EMPTY with S_OK.
  if (mode != FaultMode::kStatus) return S_OK;  // answers an empty value
  return VariantCopy(value, &*value_);
}

Json VarAttrsNode::ToJson() const {
  Json j = Fields("Label", label_, "Help", help_);
  if (flags_->touched_) j["ClassFlags"] = flags_->ToJson();
  // Handling index 0 is shown as Write and index 1 as Read, and only once any handling flag has
  // been put.
  if (handlingTouched_) j["Handling"] = Json{{"Write", handling_[0]}, {"Read", handling_[1]}};
  // The type shows once replaced or given anything.
  auto* t = dynamic_cast<VarTypeNode*>(NodeOf(type_.get()));
  // A type object that is not a VarTypeNode leaves t null, so it shows only when it was put by
  // reference.
  if (type_.wasSet || (t && !t->empty())) j["Type"] = type_.ToJson();
  AddField(j, "ConstantUnit", unit_);
  AddField(j, "Actions", actions_);
  // The value is left out while it is VT_EMPTY, as before SetValue or after SetValue with
  // VT_EMPTY.
  if ((*value_).vt != VT_EMPTY) j["Value"] = VarJson(*value_);
  return j;
}

// ---- the classes

namespace {
// Each row pairs a kernel class identifier with its name and a factory that makes the node and
// answers the given interface.
const ClassInfo kClasses[] = {
    {kernel::CLSID_VarAttrs, "VarAttrs", &MakeAs<VarAttrsNode, IVarAttrs>},
    {kernel::CLSID_VarType, "VarType", &MakeAs<VarTypeNode, IVarType>},
    {kernel::CLSID_EnumValue, "EnumValue", &MakeAs<EnumValueNode, IEnumValue>},
    {kernel::CLSID_BitEnumValue, "BitEnumValue", &MakeAs<BitEnumValueNode, IBitEnumValue>},
    {kernel::CLSID_StatusClassSet, "StatusClassSet", &MakeAs<StatusClassSetNode, IStatusClassSet>},
    {kernel::CLSID_OutputClassList, "OutputClassList", &MakeAs<OutputClassListNode, IOutputClassList>},
    {kernel::CLSID_OutputClass, "OutputClass", &MakeAs<OutputClassNode, IOutputClass>},
};
}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const ClassInfo> VariableClasses() { return kClasses; }

}  // namespace standin
