#include "standin/arrays.h"

namespace standin {

const ArrayElementNode* ArrayAttrsNode::Element(long long index) const {
  return FindIn<ArrayElementNode, IArrayElement>(elements_.get(),
                                                 [&](auto& e) { return e.index_ && *e.index_ == index; });
}

const CollectionMemberNode* CollectionAttrsNode::Member(std::u16string_view name) const {
  return FindIn<CollectionMemberNode, ICollectionMember>(members_.get(),
                                                         [&](auto& m) { return m.name_ && *m.name_ == name; });
}

namespace {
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
