// Replays menu records as the kernel calls of the menu template: the label,
// a new entry list installed in the menu, then each entry in list order: a
// new MenuItem before any reference of the entry, the entry's reference (a
// new item reference, or the answer of its path, put even when empty), its
// qualifiers set True (0 before 1), and an append to the list fetched back
// from the menu. Every call's status is checked at once.
#include "com/ptr.h"
#include "menus/record.h"
#include "refs/list.h"
#include "shell/dispatch.h"

namespace palomet::menus {
namespace {

using com::Ptr;

constexpr refs::ListProperty<IMenuAttrs, IMenuItemList> kItems = {&kernel::CLSID_MenuItemList,
                                                                  &IMenuAttrs::putref_Items, &IMenuAttrs::get_Items};

HRESULT AddEntry(const Entry& e, IKernel* Kernel, IComponentModel* ComponentModel, IMenuAttrs* menu) {
  Ptr<IMenuItem> item;
  RETURN_IF_FAILED(kernel::Create(kernel::CLSID_MenuItem, item));
  Ptr<IItemRef> ref;
  RETURN_IF_FAILED(refs::MakeRef(Kernel, ComponentModel, e.target, &ref));
  RETURN_IF_FAILED(item->putref_Reference(ref.get()));  // empty when the path did not resolve
  for (LONG q : {kernel::kQualifier0, kernel::kQualifier1}) {
    if ((e.qualifiers & (1u << q)) == 0) continue;
    RETURN_IF_FAILED(item->put_Qualifier(&q, VARIANT_TRUE));
  }
  return refs::Append(menu, kItems, item.get());
}

}  // namespace

HRESULT BuildMenu(const Menu& menu, IKernel* Kernel, IComponentModel* ComponentModel, IMenuAttrs** Obj,
                  IMenuAttrs** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!Obj || !*Obj) return E_POINTER;
  Ptr<IKernel> kernel(Kernel);
  Ptr<IComponentModel> model(ComponentModel);
  Ptr<IMenuAttrs> obj(*Obj);
  com::Bstr label;
  RETURN_IF_FAILED(com::MakeText(menu.label, &label));
  RETURN_IF_FAILED(obj->put_Label(label.get()));
  RETURN_IF_FAILED(refs::Install(obj.get(), kItems));
  for (const Entry& e : menu.entries) RETURN_IF_FAILED(AddEntry(e, kernel.get(), model.get(), obj.get()));
  return ReturnObj(Obj, result);
}

}  // namespace palomet::menus
