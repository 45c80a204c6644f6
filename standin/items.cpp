/*
 * Provides the item references and the generic item that each attribute object hands out. It also
 * holds the component model's item list and error report, and the class table for references and
 * reference lists. The component registers items with IItemList.Add. Lookup finds a registered
 * item by its attribute object's reference name and kind, and caches each hit's position. AddError
 * records the call, logs the text into the shared script, and keeps it for Environment::Errors.
 * The argument writers show a reference as its name and kind, and an attribute object as its class
 * and name.
 */
#include "standin/items.h"

#include "standin/builtins.h"

#include "standin/standin.h"

namespace standin {

// ---- item references

HRESULT ItemRefNode::Init(BSTR* name, LONG* kind) {
  STANDIN_CALL("IItemRef.Init", TextRef(name) + ", " + I4Ref(kind));
  // Either pointer null answers E_POINTER and leaves the reference unchanged.
  if (!name || !kind) return E_POINTER;
  name_ = std::u16string(com::View(*name));
  kind_ = *kind;
  return S_OK;
}

HRESULT ItemRefNode::get_Name(BSTR* name) {
  STANDIN_GET("IItemRef.Name", "", name);
  if (mode_ == FaultMode::kNoObject) return S_OK;  // a null text
  return com::AllocText(name_, name);
}

HRESULT ItemRefNode::get_Kind(LONG* kind) {
  STANDIN_CALL("IItemRef.Kind", "");
  if (!kind) return E_POINTER;
  *kind = kind_;
  return S_OK;
}

Json ItemRefNode::ToJson() const { return Json{{"Name", U8(name_)}, {"Kind", KindName(kind_)}}; }

const ItemRefNode* RefNode(IUnknown* o) { return dynamic_cast<const ItemRefNode*>(NodeOf(o)); }

std::string RefArg(IItemRef* r) {
  // For example, a reference to variable x with kind 0 is written <ItemRef "x" 0>.
  if (const ItemRefNode* n = RefNode(r)) return "<ItemRef " + Json(U8(n->name_)).dump() + " " + std::to_string(n->kind_) + ">";
  return Obj(r);
}

std::string AttrsArg(IUnknown* o) {
  auto* core = dynamic_cast<AttrsCore*>(NodeOf(o));
  const ItemRefNode* r = core ? RefNode(core->ref_.get()) : nullptr;
  if (!r) return Obj(o);
  // An attribute object with a reference shows its class and item name, such as <VarAttrs "x">.
  return "<" + std::string(core->cls()) + " " + Json(U8(r->name_)).dump() + ">";
}

// ---- attribute objects and their generic item

com::Ptr<IDispatch> AttrsCore::LiveItem(IDispatch* self) {
  // Once made, the same item is handed out again, with a new reference added for the caller.
  if (item_) return com::Ptr<IDispatch>(static_cast<IItem*>(item_));
  auto made = ItemNode::Make(self, this);
  if (!made) return nullptr;
  item_ = made.get();
  // The reference from Make goes to the caller; item_ keeps only a plain pointer.
  return com::Ptr<IDispatch>::Attach(static_cast<IItem*>(made.detach()));
}

HRESULT AttrsCore::ItemOf(IDispatch* self, const char* member, IDispatch** out) {
  STANDIN_GET(member, "", out);
  com::Ptr<IDispatch> item = LiveItem(self);
  if (!item) return E_OUTOFMEMORY;
  // The fault mode decides how the item is answered.
  return Answer(mode_, item.get(), out);
}

// ---- the component model

namespace {
// The item as IItemList.Add shows it: with the reference of its attribute object.
std::string ItemArg(IItem* item) {
  if (auto* n = dynamic_cast<ItemNode*>(NodeOf(item)))
    return "<Item " + (n->core_->ref_ ? RefArg(n->core_->ref_.get()) : std::string("Nothing")) + ">";
  return Obj(item);
}
}  // namespace

HRESULT ItemListNode::Add(IItem* item) {
  STANDIN_CALL("IItemList.Add", ItemArg(item));
  items_.push_back(com::Ptr<IItem>(item));
  return S_OK;
}

HRESULT ItemListNode::Find(IItemRef** ref, IDispatch** item) {
  STANDIN_GET("IItemList.Find", ObjArg(ref), item);
  // Other fault modes answer through Answer with no item.
  if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, item);
  if (!ref) return E_POINTER;
  const ItemRefNode* r = RefNode(*ref);
  // A reference that is not an ItemRefNode, like a name and kind not registered, answers S_OK and
  // gives no item.
  if (!r) return S_OK;
  if (ItemNode* n = Lookup(r->name_, r->kind_)) *item = com::AddRefed(static_cast<IDispatch*>(static_cast<IItem*>(n)));
  return S_OK;
}

ItemNode* ItemListNode::Lookup(std::u16string_view name, LONG kind) const {
  auto names = [&](std::size_t at) -> ItemNode* {
    auto* n = dynamic_cast<ItemNode*>(NodeOf(items_[at].get()));
    const ItemRefNode* own = n ? RefNode(n->core_->ref_.get()) : nullptr;
    return own && own->kind_ == kind && own->name_ == name ? n : nullptr;
  };
  // Cached by kind and name; on duplicates, the first registered item wins.
  const auto key = std::make_pair(kind, std::u16string(name));
  // A cached position is checked again before use, since the entry there may no longer carry this
  // name and kind. On a miss, the full scan below runs and refreshes the cache.
  if (auto it = found_.find(key); it != found_.end() && it->second < items_.size())
    if (ItemNode* n = names(it->second)) return n;
  for (std::size_t at = 0; at < items_.size(); ++at)
    if (ItemNode* n = names(at)) {
      found_[key] = at;
      return n;
    }
  return nullptr;
}

HRESULT ErrorReportNode::AddError(BSTR* text) {
  ::com::SideScope kernelSide(::com::Side::kKernel);
  // A success status injected here is the answer: a kernel may add the text
  // and answer S_FALSE.
  const HRESULT status = rec().Call("IErrorReport.AddError", [&] { return std::string(TextRef(text)); });
  // A failed status stops the call before anything is logged or kept.
  RETURN_IF_FAILED(status);
  // The text is logged even when the pointer is null, written as null, before E_POINTER is
  // answered.
  if (script_) script_->Log("AddError", Json::array({text ? Json(U8(std::u16string(com::View(*text)))) : Json(nullptr)}));
  if (!text) return E_POINTER;
  texts_.push_back(std::u16string(com::View(*text)));
  // The recorder's status is returned instead of S_OK, so an S_FALSE it gave reaches the component
  // with the text kept.
  return status;
}

// ---- the classes

namespace {

template <class I>
com::Ptr<IUnknown> MakeGeneric(const char* cls, LONG kind, const RecorderPtr& rec) {
  auto p = GenericAttrsNode<I>::Make(cls, kind, rec);
  return com::Ptr<IUnknown>::Attach(static_cast<IUnknown*>(static_cast<I*>(p.detach())));
}

#define STANDIN_GENERIC(I, cls, kind) \
  {kernel::CLSID_##cls, #cls, [](const RecorderPtr& rec) { return MakeGeneric<I>(#cls, kind, rec); }}

const ClassInfo kClasses[] = {
    {kernel::CLSID_ItemRef, "ItemRef", &MakeAs<ItemRefNode, IItemRef>},
    {kernel::CLSID_ItemRefList, "ItemRefList", &MakeAs<ItemRefListNode, IItemRefList>},
};

#undef STANDIN_GENERIC

}  // namespace

std::span<const ClassInfo> ItemClasses() { return kClasses; }

}  // namespace standin
