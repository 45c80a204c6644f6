// Value arrays and collections: the attribute objects, their elements and
// members, and the lists of those.
#pragma once

#include <span>
#include <string_view>

#include "standin/items.h"

namespace standin {

// One element of a value array: each put passes its call name and target field to Put, and ToJson
// reports the same four fields for the log.
class ArrayElementNode final : public com::Object<ArrayElementNode, IArrayElement>, public Node {
 public:
  explicit ArrayElementNode(const RecorderPtr& rec) : Node("ArrayElement", rec) {}
  HRESULT STDMETHODCALLTYPE put_Index(SHORT index) override { return Put("IArrayElement.Index", index, index_); }
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef* ref) override {
    return Put("IArrayElement.Reference", ref, reference_);
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    return Put("IArrayElement.Description", text, description_);
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("IArrayElement.Help", text, help_); }
  HRESULT STDMETHODCALLTYPE get_Index(SHORT* index) override;
  Json ToJson() const override {
    return Fields("Index", index_, "Reference", reference_, "Description", description_, "Help", help_);
  }
  // Empty until put_Index; get_Index then reads 0, while ArrayAttrsNode::Element skips the element
  // entirely.
  std::optional<SHORT> index_;
  ObjectField<IItemRef> reference_;
  std::optional<std::u16string> description_, help_;
};

// The element list, enumerable by Count and Item (each element answered as
// its generic face, as a collection's Item answers).
class ArrayElementListNode final
    : public OrderedListNode<ArrayElementListNode, IArrayElementList, IArrayElement, "ArrayElementList"> {
 public:
  using OrderedListNode::OrderedListNode;
  // get_Count answers through the list's own Count; get_Item checks a 0-based index against the
  // held elements before answering.
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IDispatch** item) override;
};

// The attributes of an array item, built on AttrsCore with the kind kernel::kArray; the attribute
// methods shared with other kinds come from STANDIN_ATTRS_COMMON.
class ArrayAttrsNode final : public com::Object<ArrayAttrsNode, IArrayAttrs>, public AttrsCore {
 public:
  explicit ArrayAttrsNode(const RecorderPtr& rec) : AttrsCore("ArrayAttrs", kernel::kArray, rec) {}
  STANDIN_ATTRS_COMMON(IArrayAttrs)
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("IArrayAttrs.Help", text, help_); }
  HRESULT STDMETHODCALLTYPE putref_Elements(IArrayElementList* list) override {
    return Put("IArrayAttrs.Elements", list, elements_);
  }
  // Answers through Get with the list that putref_Elements stored.
  HRESULT STDMETHODCALLTYPE get_Elements(IArrayElementList** list) override {
    return Get("IArrayAttrs.get_Elements", elements_, list);
  }
  Json ToJson() const override { return Fields("Help", help_, "Elements", elements_); }

  // The first element with that index, or null.
  const ArrayElementNode* Element(long long index) const;

  std::optional<std::u16string> help_;
  // The list put by putref_Elements; Element searches it for an element by index.
  ObjectField<IArrayElementList> elements_;
};

// One member of a collection: built like ArrayElementNode but found by name rather than by index,
// and with no getters of its own.
class CollectionMemberNode final : public com::Object<CollectionMemberNode, ICollectionMember>, public Node {
 public:
  explicit CollectionMemberNode(const RecorderPtr& rec) : Node("CollectionMember", rec) {}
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
  // Empty until put_Name; CollectionAttrsNode::Member never matches a member whose name is empty
  // in this sense.
  std::optional<std::u16string> name_;
  ObjectField<IItemRef> reference_;
  std::optional<std::u16string> description_, help_;
};

using CollectionMemberListNode = AppendList<ICollectionMemberList, ICollectionMember, "CollectionMemberList">;

// The attributes of a collection item, built on AttrsCore with the kind kernel::kCollection.
class CollectionAttrsNode final : public com::Object<CollectionAttrsNode, ICollectionAttrs>, public AttrsCore {
 public:
  explicit CollectionAttrsNode(const RecorderPtr& rec) : AttrsCore("CollectionAttrs", kernel::kCollection, rec) {}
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
  const CollectionMemberNode* Member(std::u16string_view name) const;

  std::optional<std::u16string> label_;
  // The list put by putref_Members; Member searches it by exact name.
  ObjectField<ICollectionMemberList> members_;
};

// The classes of this file.
std::span<const ClassInfo> ArrayClasses();

}  // namespace standin
