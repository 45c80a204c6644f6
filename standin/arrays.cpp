#include "standin/arrays.h"

namespace standin {

// An element whose index was never put answers 0 here, so a caller cannot tell it from an element
// put at index 0.
HRESULT ArrayElementNode::get_Index(SHORT* index) {
  STANDIN_CALL("IArrayElement.get_Index", "");
  if (!index) return E_POINTER;
  *index = index_.value_or(0);
  return S_OK;
}

HRESULT ArrayElementListNode::get_Count(LONG* count) {
  STANDIN_CALL("IArrayElementList.Count", "");
  return Count(count);
}

HRESULT ArrayElementListNode::get_Item(LONG index, IDispatch** item) {
  STANDIN_GET("IArrayElementList.Item", I4(index), item);
  // Item is 0-based: with three elements, 0 to 2 answer and 3 or -1 give DISP_E_BADINDEX; the sign
  // test comes first so a negative index never wraps to a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return DISP_E_BADINDEX;
  return Answer<IDispatch>(mode_, items_[static_cast<size_t>(index)].get(), item);
}

// Only elements whose index was put can match; the SHORT index is widened and compared with the
// long long argument.
const ArrayElementNode* ArrayAttrsNode::Element(long long index) const {
  return FindIn<ArrayElementNode, IArrayElement>(elements_.get(),
                                                 [&](auto& e) { return e.index_ && *e.index_ == index; });
}

// Only members whose name was put can match, and the comparison is exact, so case counts.
const CollectionMemberNode* CollectionAttrsNode::Member(std::u16string_view name) const {
  return FindIn<CollectionMemberNode, ICollectionMember>(members_.get(),
                                                         [&](auto& m) { return m.name_ && *m.name_ == name; });
}

namespace {
// Each entry pairs a class id and its name with the function that makes that node as the named
// interface.
const ClassInfo kClasses[] = {
    {kernel::CLSID_ArrayAttrs, "ArrayAttrs", &MakeAs<ArrayAttrsNode, IArrayAttrs>},
    {kernel::CLSID_ArrayElementList, "ArrayElementList", &MakeAs<ArrayElementListNode, IArrayElementList>},
    {kernel::CLSID_ArrayElement, "ArrayElement", &MakeAs<ArrayElementNode, IArrayElement>},
    {kernel::CLSID_CollectionAttrs, "CollectionAttrs", &MakeAs<CollectionAttrsNode, ICollectionAttrs>},
    {kernel::CLSID_CollectionMemberList, "CollectionMemberList",
     &MakeAs<CollectionMemberListNode, ICollectionMemberList>},
    {kernel::CLSID_CollectionMember, "CollectionMember", &MakeAs<CollectionMemberNode, ICollectionMember>},
};
}  // namespace

std::span<const ClassInfo> ArrayClasses() { return kClasses; }

}  // namespace standin
