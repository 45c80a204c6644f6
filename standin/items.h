// Item references and their lists, what every attribute object shares, the
// generic item, the item list, the error report and the component model.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <span>

#include "standin/node.h"

namespace standin {

struct Script;  // builtins.h

class ItemRefNode final : public com::Object<ItemRefNode, IItemRef>, public Node {
 public:
  explicit ItemRefNode(const RecorderPtr& rec) : Node("ItemRef", rec) {}
  HRESULT STDMETHODCALLTYPE Init(BSTR* name, LONG* kind) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_Kind(LONG* kind) override;
  Json ToJson() const override;

  std::u16string name_;
  LONG kind_ = -1;
};

// The stand-in reference behind an interface pointer, if it is one.
const ItemRefNode* RefNode(IUnknown* o);

// The command and relation lists the kernel hands to the component; their Add
// takes the reference itself.
class ItemRefListNode final
    : public OrderedListNode<ItemRefListNode, IItemRefList, IItemRef, "ItemRefList", IItemRef*> {
 public:
  using OrderedListNode::OrderedListNode;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override { return Count(count); }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IItemRef** item) override { return At(index, item); }
};

class ItemNode;

// What every attribute object shares: its reference, its generic item, and
// whether the kernel holds it built (it does not ask the component for it
// again until it is marked stale).
class AttrsCore : public Node {
 public:
  AttrsCore(const char* cls, LONG kind, const RecorderPtr& rec) : Node(cls, rec), kind_(kind) {}
  LONG kind_;
  com::Ptr<IItemRef> ref_;
  ItemNode* item_ = nullptr;  // alive while somebody holds it
  bool built_ = false;
  Json RefJson() const { return ref_ ? Describe(ref_.get()) : Json(nullptr); }

  // The one live generic item of the object (self), made when first asked for.
  com::Ptr<IDispatch> LiveItem(IDispatch* self);

 protected:
  // get_Item: the one live generic item.
  HRESULT ItemOf(IDispatch* self, const char* member, IDispatch** out);
};

// The members every attribute object of its own class has.
#define STANDIN_ATTRS_COMMON(Iface)                                                    \
  HRESULT STDMETHODCALLTYPE putref_ItemRef(IItemRef* ref) override {                   \
    return Put(#Iface ".ItemRef", ref, ref_);                                          \
  }                                                                                    \
  HRESULT STDMETHODCALLTYPE get_Item(IDispatch** item) override {                      \
    return ItemOf(static_cast<Iface*>(this), #Iface ".Item", item);                    \
  }

class ItemNode final : public com::Object<ItemNode, IItem>, public Node {
 public:
  ItemNode(IDispatch* owner, AttrsCore* core) : Node("Item", core->recorder()), owner_(owner), core_(core) {}
  ~ItemNode() override { core_->item_ = nullptr; }

  HRESULT STDMETHODCALLTYPE get_ItemRef(IItemRef** ref) override {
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
    return Get(member, core_->kind_ == kind ? owner_.get() : nullptr, out);
  }
};

// The attribute object of a kind that has nothing of its own in the stand-in.
template <class Iface>
class GenericAttrsNode final : public com::Object<GenericAttrsNode<Iface>, Iface>, public AttrsCore {
 public:
  GenericAttrsNode(const char* cls, LONG kind, const RecorderPtr& rec) : AttrsCore(cls, kind, rec) {}
  HRESULT STDMETHODCALLTYPE putref_ItemRef(IItemRef* ref) override {
    const std::string member = std::string("I") + cls() + ".ItemRef";
    return Put(member.c_str(), ref, ref_);
  }
  HRESULT STDMETHODCALLTYPE get_Item(IDispatch** item) override {
    const std::string member = std::string("I") + cls() + ".Item";
    return ItemOf(static_cast<Iface*>(this), member.c_str(), item);
  }
};

class ItemListNode final : public com::Object<ItemListNode, IItemList>, public Node, public ObjectList<IItem> {
 public:
  explicit ItemListNode(const RecorderPtr& rec) : Node("ItemList", rec) {}
  HRESULT STDMETHODCALLTYPE Add(IItem* item) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override { return Count(count); }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IItem** item) override { return At(index, item); }
  // The generic item of the registered item a reference names (same name
  // and kind), or no object.
  HRESULT STDMETHODCALLTYPE Find(IItemRef** ref, IDispatch** item) override;

  // The first registered item of this name and kind, or null. A name found
  // once is remembered by its place in the list and checked again there on
  // the next request, so that a lookup costs no walk of the whole list.
  ItemNode* Lookup(std::u16string_view name, LONG kind) const;

 private:
  mutable std::map<std::pair<LONG, std::u16string>, std::size_t, std::less<>> found_;
};

class ErrorReportNode final : public com::Object<ErrorReportNode, IErrorReport>, public Node {
 public:
  explicit ErrorReportNode(const RecorderPtr& rec) : Node("ErrorReport", rec) {}
  HRESULT STDMETHODCALLTYPE AddError(BSTR* text) override;
  std::vector<std::u16string> texts_;
  std::shared_ptr<Script> script_;  // where a method run logs the texts
};

class ComponentModelNode final : public com::Object<ComponentModelNode, IComponentModel>, public Node {
 public:
  explicit ComponentModelNode(const RecorderPtr& rec)
      : Node("ComponentModel", rec), items_(ItemListNode::Make(rec)), errors_(ErrorReportNode::Make(rec)) {}
  HRESULT STDMETHODCALLTYPE get_ItemList(IItemList** list) override {
    return Get("IComponentModel.ItemList", items_.get(), list);
  }
  HRESULT STDMETHODCALLTYPE get_ErrorReport(IErrorReport** report) override {
    return Get("IComponentModel.ErrorReport", errors_.get(), report);
  }
  // A new builtins object for a run (builtins.cpp).
  HRESULT STDMETHODCALLTYPE GetBuiltins(IItem** obj, BSTR* name, IDispatch** builtins) override;
  com::Ptr<ItemListNode> items_;
  com::Ptr<ErrorReportNode> errors_;
  std::shared_ptr<Script> script_;  // the user and device of method runs
};

// An attribute object in the trace, with the name of its item where it has one.
std::string AttrsArg(IUnknown* o);

// The classes of this file: item references, their lists, and the attribute
// objects of the kinds that have nothing of their own.
std::span<const ClassInfo> ItemClasses();

}  // namespace standin
