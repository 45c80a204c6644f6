#include "standin/menus.h"

#include "standin/items.h"

namespace standin {

namespace {

// ---- menus

class MenuItemNode final : public com::Object<MenuItemNode, IMenuItem>, public Node {
 public:
  explicit MenuItemNode(const RecorderPtr& rec) : Node("MenuItem", rec) {}
  // An empty reference is accepted.
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef* ref) override {
    // A Nothing reference still marks the field as put, so the JSON shows "Reference": null rather
    // than leaving the key out.
    return Put("IMenuItem.Reference", ref, reference_);
  }
  HRESULT STDMETHODCALLTYPE put_Qualifier(LONG* index, VARIANT_BOOL value) override {
    // Only indexes 0 and 1 are kept; any other index is DISP_E_BADINDEX and leaves touched_
    // unchanged.
    return PutFlag("IMenuItem.Qualifier", index, value, qualifiers_, &touched_);
  }
  // The qualifiers put True, by index, once any was put.
  Json ToJson() const override {
    Json j = Fields("Reference", reference_);
    // touched_ is set by a put of False too: put_Qualifier(0, False) alone shows "Qualifier": [],
    // while put_Qualifier(1, True) shows "Qualifier": [1].
    if (touched_) j["Qualifier"] = FlagsJson(qualifiers_);
    return j;
  }
  ObjectField<IItemRef> reference_;
  // One flag per qualifier index; all start False.
  bool qualifiers_[2] = {};
  bool touched_ = false;
};

using MenuItemListNode = OrderedList<IMenuItemList, IMenuItem, "MenuItemList">;

// The menu's attribute object, of kind kMenu; it keeps a label and a list of menu entries.
class MenuAttrsNode final : public com::Object<MenuAttrsNode, IMenuAttrs>, public AttrsCore {
 public:
  explicit MenuAttrsNode(const RecorderPtr& rec) : AttrsCore("MenuAttrs", kernel::kMenu, rec) {}
  // Records the reference put as "IMenuAttrs.ItemRef" and answers get_Item with the object's one
  // generic item.
  STANDIN_ATTRS_COMMON(IMenuAttrs)
  HRESULT STDMETHODCALLTYPE put_Label(BSTR text) override { return Put("IMenuAttrs.Label", text, label_); }
  HRESULT STDMETHODCALLTYPE putref_Items(IMenuItemList* list) override { return Put("IMenuAttrs.Items", list, items_); }
  HRESULT STDMETHODCALLTYPE get_Items(IMenuItemList** list) override {
    // Answers the list put last, or no object when none was put or Nothing was put.
    return Get("IMenuAttrs.get_Items", items_, list);
  }
  // Label comes before Items; an Items list put as Nothing shows as null.
  Json ToJson() const override { return Fields("Label", label_, "Items", items_); }
  std::optional<std::u16string> label_;
  ObjectField<IMenuItemList> items_;
};

// ---- the edit display

class EditDisplayItemNode final : public com::Object<EditDisplayItemNode, IEditDisplayItem>, public Node {
 public:
  explicit EditDisplayItemNode(const RecorderPtr& rec) : Node("EditDisplayItem", rec) {}
  // An empty reference is accepted.
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef* ref) override {
    return Put("IEditDisplayItem.Reference", ref, reference_);
  }
  Json ToJson() const override { return Fields("Reference", reference_); }
  ObjectField<IItemRef> reference_;
};

using EditDisplayItemListNode = OrderedList<IEditDisplayItemList, IEditDisplayItem, "EditDisplayItemList">;

// The edit display's attribute object, of kind kEditDisplay; it keeps two lists of the same
// interface, each under its own field.
class EditDisplayAttrsNode final : public com::Object<EditDisplayAttrsNode, IEditDisplayAttrs>, public AttrsCore {
 public:
  explicit EditDisplayAttrsNode(const RecorderPtr& rec) : AttrsCore("EditDisplayAttrs", kernel::kEditDisplay, rec) {}
  STANDIN_ATTRS_COMMON(IEditDisplayAttrs)
  HRESULT STDMETHODCALLTYPE put_Label(BSTR text) override { return Put("IEditDisplayAttrs.Label", text, label_); }
  // Setting the display list leaves the edit list untouched, and the other way round.
  HRESULT STDMETHODCALLTYPE putref_DisplayItems(IEditDisplayItemList* list) override {
    return Put("IEditDisplayAttrs.DisplayItems", list, display_);
  }
  HRESULT STDMETHODCALLTYPE get_DisplayItems(IEditDisplayItemList** list) override {
    return Get("IEditDisplayAttrs.get_DisplayItems", display_, list);
  }
  HRESULT STDMETHODCALLTYPE putref_EditItems(IEditDisplayItemList* list) override {
    return Put("IEditDisplayAttrs.EditItems", list, edit_);
  }
  HRESULT STDMETHODCALLTYPE get_EditItems(IEditDisplayItemList** list) override {
    return Get("IEditDisplayAttrs.get_EditItems", edit_, list);
  }
  // The key order is Label, DisplayItems, EditItems, whatever the order of the puts.
  Json ToJson() const override { return Fields("Label", label_, "DisplayItems", display_, "EditItems", edit_); }
  std::optional<std::u16string> label_;
  ObjectField<IEditDisplayItemList> display_, edit_;
};

// ---- relations

// A relation's variables; Add takes the reference itself and appends it.
class VarRefListNode final : public com::Object<VarRefListNode, IVarRefList>, public Node, public ObjectList<IItemRef> {
 public:
  explicit VarRefListNode(const RecorderPtr& rec) : Node("VarRefList", rec) {}
  // There is no Before argument: every reference is appended, a null one too, which the JSON shows
  // as null.
  HRESULT STDMETHODCALLTYPE Add(IItemRef* item) override {
    STANDIN_CALL("IVarRefList.Add", ObjArg(item));
    items_.push_back(com::Ptr<IItemRef>(item));
    return S_OK;
  }
  Json ToJson() const override { return ListJson(items_); }
};

// The refresh relation, of kind kRefreshRelation: the variables refreshed and the variables that
// trigger the refresh, each as its own list.
class RefreshSpecifierNode final : public com::Object<RefreshSpecifierNode, IRefreshSpecifier>, public AttrsCore {
 public:
  explicit RefreshSpecifierNode(const RecorderPtr& rec)
      : AttrsCore("RefreshSpecifier", kernel::kRefreshRelation, rec) {}
  STANDIN_ATTRS_COMMON(IRefreshSpecifier)
  HRESULT STDMETHODCALLTYPE putref_RefreshItems(IVarRefList* list) override {
    return Put("IRefreshSpecifier.RefreshItems", list, refresh_);
  }
  HRESULT STDMETHODCALLTYPE get_RefreshItems(IVarRefList** list) override {
    return Get("IRefreshSpecifier.get_RefreshItems", refresh_, list);
  }
  HRESULT STDMETHODCALLTYPE putref_TriggerItems(IVarRefList* list) override {
    return Put("IRefreshSpecifier.TriggerItems", list, trigger_);
  }
  HRESULT STDMETHODCALLTYPE get_TriggerItems(IVarRefList** list) override {
    return Get("IRefreshSpecifier.get_TriggerItems", trigger_, list);
  }
  // Each list shows as the JSON array of its references once put.
  Json ToJson() const override { return Fields("RefreshItems", refresh_, "TriggerItems", trigger_); }
  ObjectField<IVarRefList> refresh_, trigger_;
};

class UnitSpecifierNode final : public com::Object<UnitSpecifierNode, IUnitSpecifier>, public AttrsCore {
 public:
  // The unit relation, of kind kUnitRelation: one unit variable and the variables it applies to.
  explicit UnitSpecifierNode(const RecorderPtr& rec) : AttrsCore("UnitSpecifier", kernel::kUnitRelation, rec) {}
  STANDIN_ATTRS_COMMON(IUnitSpecifier)
  // By reference; a put replaces the unit variable, nothing else clears it.
  HRESULT STDMETHODCALLTYPE putref_UnitVar(IItemRef** ref) override {
    // Unlike the shared putref members this one takes a pointer to the reference, so a null
    // pointer fails with E_POINTER after the call is recorded.
    STANDIN_CALL("IUnitSpecifier.UnitVar", ObjArg(ref));
    if (!ref) return E_POINTER;
    // *ref may be Nothing, which keeps no object but still marks the field as put, shown as null.
    unit_.object = com::Ptr<IItemRef>(*ref);
    unit_.wasSet = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE putref_Items(IVarRefList* list) override {
    return Put("IUnitSpecifier.Items", list, items_);
  }
  HRESULT STDMETHODCALLTYPE get_Items(IVarRefList** list) override {
    return Get("IUnitSpecifier.get_Items", items_, list);
  }
  Json ToJson() const override { return Fields("UnitVar", unit_, "Items", items_); }
  ObjectField<IItemRef> unit_;
  ObjectField<IVarRefList> items_;
};

// One entry of a write-as-one relation, naming a variable by its reference.
class WriteAsOneItemNode final : public com::Object<WriteAsOneItemNode, IWriteAsOneItem>, public Node {
 public:
  explicit WriteAsOneItemNode(const RecorderPtr& rec) : Node("WriteAsOneItem", rec) {}
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef* ref) override {
    return Put("IWriteAsOneItem.Reference", ref, reference_);
  }
  Json ToJson() const override { return Fields("Reference", reference_); }
  ObjectField<IItemRef> reference_;
};

using WriteAsOneItemListNode = OrderedList<IWriteAsOneItemList, IWriteAsOneItem, "WriteAsOneItemList">;

// The write-as-one relation, of kind kWriteAsOneRelation, holding its list of entries.
class WriteAsOneSpecifierNode final : public com::Object<WriteAsOneSpecifierNode, IWriteAsOneSpecifier>,
                                      public AttrsCore {
 public:
  explicit WriteAsOneSpecifierNode(const RecorderPtr& rec)
      : AttrsCore("WriteAsOneSpecifier", kernel::kWriteAsOneRelation, rec) {}
  STANDIN_ATTRS_COMMON(IWriteAsOneSpecifier)
  HRESULT STDMETHODCALLTYPE putref_Items(IWriteAsOneItemList* list) override {
    return Put("IWriteAsOneSpecifier.Items", list, items_);
  }
  HRESULT STDMETHODCALLTYPE get_Items(IWriteAsOneItemList** list) override {
    return Get("IWriteAsOneSpecifier.get_Items", items_, list);
  }
  Json ToJson() const override { return Fields("Items", items_); }
  ObjectField<IWriteAsOneItemList> items_;
};

// Each entry pairs a class identifier with the name its creation is recorded under and a Creator
// answering the new node as that interface; a class missing here cannot be created by identifier.
const ClassInfo kClasses[] = {
    {kernel::CLSID_MenuAttrs, "MenuAttrs", &MakeAs<MenuAttrsNode, IMenuAttrs>},
    {kernel::CLSID_MenuItemList, "MenuItemList", &MakeAs<MenuItemListNode, IMenuItemList>},
    {kernel::CLSID_MenuItem, "MenuItem", &MakeAs<MenuItemNode, IMenuItem>},
    {kernel::CLSID_EditDisplayAttrs, "EditDisplayAttrs", &MakeAs<EditDisplayAttrsNode, IEditDisplayAttrs>},
    {kernel::CLSID_EditDisplayItemList, "EditDisplayItemList",
     &MakeAs<EditDisplayItemListNode, IEditDisplayItemList>},
    {kernel::CLSID_EditDisplayItem, "EditDisplayItem", &MakeAs<EditDisplayItemNode, IEditDisplayItem>},
    {kernel::CLSID_RefreshSpecifier, "RefreshSpecifier", &MakeAs<RefreshSpecifierNode, IRefreshSpecifier>},
    {kernel::CLSID_UnitSpecifier, "UnitSpecifier", &MakeAs<UnitSpecifierNode, IUnitSpecifier>},
    {kernel::CLSID_VarRefList, "VarRefList", &MakeAs<VarRefListNode, IVarRefList>},
    {kernel::CLSID_WriteAsOneSpecifier, "WriteAsOneSpecifier",
     &MakeAs<WriteAsOneSpecifierNode, IWriteAsOneSpecifier>},
    {kernel::CLSID_WriteAsOneItemList, "WriteAsOneItemList", &MakeAs<WriteAsOneItemListNode, IWriteAsOneItemList>},
    {kernel::CLSID_WriteAsOneItem, "WriteAsOneItem", &MakeAs<WriteAsOneItemNode, IWriteAsOneItem>},
};

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const ClassInfo> MenuClasses() { return kClasses; }

}  // namespace standin
