// The edit display: its engine and its one record, Rerange_Edit_Display.
//
// The label, then the display list and the edit list, each installed new and
// filled last entry first: for each entry its reference first (the path's
// answer, or a new item reference), then a new EditDisplayItem holding it,
// put in front of the list fetched back from the edit display. So the lists
// end in the order the record gives.
#include "com/ptr.h"
#include "menus/record.h"
#include "refs/list.h"
#include "shell/builders.h"
#include "shell/dispatch.h"

namespace palomet {
namespace menus {
namespace {

using com::Ptr;
using Items = refs::ListProperty<IEditDisplayAttrs, IEditDisplayItemList>;

constexpr Items kDisplayItems = {&kernel::CLSID_EditDisplayItemList, &IEditDisplayAttrs::putref_DisplayItems,
                                 &IEditDisplayAttrs::get_DisplayItems};
constexpr Items kEditItems = {&kernel::CLSID_EditDisplayItemList, &IEditDisplayAttrs::putref_EditItems,
                              &IEditDisplayAttrs::get_EditItems};

HRESULT FillList(IEditDisplayAttrs* display, const Items& list, std::span<const refs::Target> targets,
                 IKernel* Kernel, IComponentModel* ComponentModel) {
  RETURN_IF_FAILED(refs::Install(display, list));
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    Ptr<IItemRef> ref;
    RETURN_IF_FAILED(refs::MakeRef(Kernel, ComponentModel, *it, &ref));
    Ptr<IEditDisplayItem> item;
    RETURN_IF_FAILED(kernel::Create(kernel::CLSID_EditDisplayItem, item));
    RETURN_IF_FAILED(item->putref_Reference(ref.get()));  // empty when the path did not resolve
    RETURN_IF_FAILED(refs::Prepend(display, list, item.get()));
  }
  return S_OK;
}

}  // namespace

HRESULT BuildEditDisplay(const EditDisplay& display, IKernel* Kernel, IComponentModel* ComponentModel,
                         IEditDisplayAttrs** Obj, IEditDisplayAttrs** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!Obj || !*Obj) return E_POINTER;
  Ptr<IKernel> kernel(Kernel);
  Ptr<IComponentModel> model(ComponentModel);
  Ptr<IEditDisplayAttrs> obj(*Obj);
  com::Bstr label;
  RETURN_IF_FAILED(com::MakeText(display.label, &label));
  RETURN_IF_FAILED(obj->put_Label(label.get()));
  RETURN_IF_FAILED(FillList(obj.get(), kDisplayItems, display.display, kernel.get(), model.get()));
  RETURN_IF_FAILED(FillList(obj.get(), kEditItems, display.edit, kernel.get(), model.get()));
  return ReturnObj(Obj, result);
}

}  // namespace menus

namespace {

// The display items: the primary variable's sensor limits, in the
// edit-display form.
constexpr refs::Target DisplayPath(const char16_t* member, int line) {
  return refs::Via(paths::Path(paths::kEditDisplay, u"dynamic_variables", paths::Literal(0), member, {line, 30}));
}

constexpr refs::Target kRangeDisplay[] = {
    DisplayPath(u"UPPER_SENSOR_LIMIT", 7216),
    DisplayPath(u"LOWER_SENSOR_LIMIT", 7217),
};
constexpr refs::Target kRangeEdit[] = {
    refs::Variable(u"upperRange_value"),
    refs::Variable(u"lowerRange_value"),
};
}  // namespace

PALOMET_EDIT_DISPLAY(Rerange_Edit_Display,
                     u"Range values"
                     u"|fr|Valeurs ?chelle"
                     u"|de|Werte Me?spannen"
                     u"|kt|rennzi hanni",
                     kRangeDisplay, kRangeEdit)

}  // namespace palomet
