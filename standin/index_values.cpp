/*
 * Add records the call and keeps a copy of each value with its type; ToJson writes them in order
 * through VarJson.
 */
#include "standin/index_values.h"

namespace standin {

HRESULT ValueListNode::Add(VARIANT* value) {
  STANDIN_CALL("IValueList.Add", Var(value));
  if (!value) return E_POINTER;
  com::Variant kept;
  // A failed copy is returned as the answer, and nothing is added.
  RETURN_IF_FAILED(VariantCopy(kept.get(), value));
  values_.push_back(std::move(kept));
  return S_OK;
}

Json ValueListNode::ToJson() const {
  Json a = Json::array();
  for (const com::Variant& v : values_) a.push_back(VarJson(*v));
  return a;
}

namespace {
const ClassInfo kClasses[] = {
    {kernel::CLSID_ValueList, "ValueList", &MakeAs<ValueListNode, IValueList>},
};
}  // namespace

std::span<const ClassInfo> IndexValueClasses() { return kClasses; }

}  // namespace standin
