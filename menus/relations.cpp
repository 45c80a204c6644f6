// The relations: the engines of the unit, refresh and write-as-one
// relations, and their records (the sixteen unit relations of the device
// variables from one layout over the family number, the four of the dynamic
// variables, serial_num and range_w_as_one).
#include <array>

#include "com/ptr.h"
#include "menus/record.h"
#include "refs/list.h"
#include "refs/name.h"
#include "shell/builders.h"
#include "shell/dispatch.h"

namespace palomet {
namespace menus {
namespace {

using com::Ptr;
using VarRefs = refs::ListProperty<IUnitSpecifier, IVarRefList>;

// Each ListProperty bundles the class of a new list with the specifier's setter and getter for
// that list, so refs::Install and refs::Append can serve every relation kind.
constexpr VarRefs kUnitItems = {&kernel::CLSID_VarRefList, &IUnitSpecifier::putref_Items,
                                &IUnitSpecifier::get_Items};
// A refresh specifier has two lists, so the variables to refresh and their triggers each get their
// own property, filled in that order by BuildRefreshRelation.
constexpr refs::ListProperty<IRefreshSpecifier, IVarRefList> kRefreshItems = {
    &kernel::CLSID_VarRefList, &IRefreshSpecifier::putref_RefreshItems, &IRefreshSpecifier::get_RefreshItems};
constexpr refs::ListProperty<IRefreshSpecifier, IVarRefList> kTriggerItems = {
    &kernel::CLSID_VarRefList, &IRefreshSpecifier::putref_TriggerItems, &IRefreshSpecifier::get_TriggerItems};
// Write-as-one lists hold WriteAsOneItem objects rather than bare references, so they get their
// own list class and are filled by BuildWriteAsOneRelation, not FillVarRefs.
constexpr refs::ListProperty<IWriteAsOneSpecifier, IWriteAsOneItemList> kWriteAsOneItems = {
    &kernel::CLSID_WriteAsOneItemList, &IWriteAsOneSpecifier::putref_Items, &IWriteAsOneSpecifier::get_Items};

// Installs a new variable list, then appends each target's reference to it
// as fetched back from the owner; a path that does not resolve adds nothing.
template <class Owner>
HRESULT FillVarRefs(Owner* owner, const refs::ListProperty<Owner, IVarRefList>& list,
                    std::span<const refs::Target> targets, IKernel* Kernel, IComponentModel* ComponentModel) {
  // The list is installed before the loop, so an empty span still leaves a new, empty list
  // installed.
  RETURN_IF_FAILED(refs::Install(owner, list));
  for (const refs::Target& t : targets) {
    Ptr<IItemRef> ref;
    // MakeRef can succeed yet leave ref null when a path does not resolve; the check below skips
    // that target instead of appending null.
    RETURN_IF_FAILED(refs::MakeRef(Kernel, ComponentModel, t, &ref));
    // A failing append stops the loop; references appended before it stay in the list.
    if (ref) RETURN_IF_FAILED(refs::Append(owner, list, ref.get()));
  }
  return S_OK;
}

// The unit variable: a new item reference, or, for a path, the reference of
// the item it resolves to, read from that item once more. A path that does
// not resolve puts nothing: the unit variable the relation held stays.
HRESULT PutUnitVar(IUnitSpecifier* relation, const refs::Target& unit, IKernel* Kernel,
                   IComponentModel* ComponentModel) {
  Ptr<IItemRef> ref;
  // Only the path form needs the resolved item, because its reference is read again from that
  // item.
  if (unit.form == refs::Target::kPath) {
    Ptr<IItem> item;
    // A path that resolves to nothing comes back as success with a null ref, not as a failure
    // status.
    RETURN_IF_FAILED(paths::ResolveReferencePath(Kernel, ComponentModel, unit.path, &ref, &item));
    // Returning success before putref_UnitVar keeps the unit variable the relation already held.
    if (!ref) return S_OK;
    // The resolution's own reference is dropped; the one the item reports replaces it.
    ref = nullptr;
    RETURN_IF_FAILED(item->get_ItemRef(ref.put()));
    // A null reference from a successful get_ItemRef is caught here instead of being put as the
    // unit variable.
    RETURN_IF_NULL(ref);
  } else {
    RETURN_IF_FAILED(refs::MakeRef(Kernel, ComponentModel, unit, &ref));
  }
  // This setter takes the address of the reference, unlike putref_Reference on write-as-one items,
  // which takes the pointer.
  return relation->putref_UnitVar(ref.addressof());
}

// Checks the out-parameters every engine shares: result is cleared first, so it stays null on any
// later early return, then Obj and *Obj must both be non-null.
template <class Attr>
HRESULT Begin(Attr** Obj, Attr** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  // *Obj must already be an object: the engines fill it and hand it back, they never create it.
  if (!Obj || !*Obj) return E_POINTER;
  return S_OK;
}

}  // namespace

HRESULT BuildUnitRelation(const UnitRelation& relation, IKernel* Kernel, IComponentModel* ComponentModel,
                          IUnitSpecifier** Obj, IUnitSpecifier** result) {
  RETURN_IF_FAILED(Begin(Obj, result));
  Ptr<IKernel> kernel(Kernel);
  Ptr<IComponentModel> model(ComponentModel);
  Ptr<IUnitSpecifier> obj(*Obj);
  // The unit variable is put before the governed list; a failure here returns before the list is
  // installed.
  RETURN_IF_FAILED(PutUnitVar(obj.get(), relation.unit, kernel.get(), model.get()));
  RETURN_IF_FAILED(FillVarRefs(obj.get(), kUnitItems, relation.governed, kernel.get(), model.get()));
  // Reached only when every step succeeded; any earlier failure has returned its status with
  // result still null.
  return ReturnObj(Obj, result);
}

HRESULT BuildRefreshRelation(const RefreshRelation& relation, IKernel* Kernel, IComponentModel* ComponentModel,
                             IRefreshSpecifier** Obj, IRefreshSpecifier** result) {
  RETURN_IF_FAILED(Begin(Obj, result));
  Ptr<IKernel> kernel(Kernel);
  Ptr<IComponentModel> model(ComponentModel);
  Ptr<IRefreshSpecifier> obj(*Obj);
  RETURN_IF_FAILED(FillVarRefs(obj.get(), kRefreshItems, relation.refresh, kernel.get(), model.get()));
  // A failure among the triggers leaves the refresh list already installed and filled.
  RETURN_IF_FAILED(FillVarRefs(obj.get(), kTriggerItems, relation.trigger, kernel.get(), model.get()));
  return ReturnObj(Obj, result);
}

HRESULT BuildWriteAsOneRelation(const WriteAsOneRelation& relation, IKernel* Kernel,
                                IComponentModel* ComponentModel, IWriteAsOneSpecifier** Obj,
                                IWriteAsOneSpecifier** result) {
  RETURN_IF_FAILED(Begin(Obj, result));
  Ptr<IKernel> kernel(Kernel);
  Ptr<IComponentModel> model(ComponentModel);
  Ptr<IWriteAsOneSpecifier> obj(*Obj);
  RETURN_IF_FAILED(refs::Install(obj.get(), kWriteAsOneItems));
  for (const refs::Target& t : relation.items) {
    Ptr<IItemRef> ref;
    // Unlike FillVarRefs, an unresolved path is not skipped: an item is still created with an
    // empty reference, so the list keeps one entry per record target.
    RETURN_IF_FAILED(refs::MakeRef(kernel.get(), model.get(), t, &ref));
    Ptr<IWriteAsOneItem> item;
    RETURN_IF_FAILED(kernel::Create(kernel::CLSID_WriteAsOneItem, item));
    RETURN_IF_FAILED(item->putref_Reference(ref.get()));
    // The item is appended only after its reference is set, so a failed putref_Reference adds no
    // entry.
    RETURN_IF_FAILED(refs::Append(obj.get(), kWriteAsOneItems, item.get()));
  }
  return ReturnObj(Obj, result);
}

}  // namespace menus

namespace {

using menus::RelationPath;
using menus::UnitLayout;

// ---- the unit relations of the device variables: one layout over the
// family number N

// The eleven variables of a family in its unit, in list order.
constexpr const char16_t* kGovernedStems[] = {
    u"Value_var",          u"USL_var",        u"LSL_var",        u"MinimumSpan_var",
    u"LowerTrimPoint_var", u"UpperTrimPoint_var", u"MinimumLTP_var", u"MaximumLTP_var",
    u"MinimumUTP_var",     u"MaximumUTP_var", u"MinimumTrimDiff_var",
};
// This count, eleven, fixes the size of every family layout; adding a stem grows all sixteen
// relations.
constexpr std::size_t kGovernedCount = std::size(kGovernedStems);

// The names live in static constexpr members so the layout, which keeps only their text, refers to
// storage that outlives DeviceVariableUnit.
template <int N>
struct FamilyNames {
  // For N = 3 this is refs::Name(u"Units_var", 3); the resulting text comes from refs::Name.
  static constexpr refs::Name unit{u"Units_var", N};
  static constexpr std::array<refs::Name, kGovernedCount> governed = [] {
    std::array<refs::Name, kGovernedCount> names;
    // Each stem is combined with N in stem order, so governed[i] always pairs with
    // kGovernedStems[i].
    for (std::size_t i = 0; i < kGovernedCount; ++i) names[i] = refs::Name(kGovernedStems[i], N);
    return names;
  }();
};

template <int N>
constexpr UnitLayout<kGovernedCount> DeviceVariableUnit() {
  // governed starts empty and is filled below in stem order, matching the unit relation's list
  // order.
  UnitLayout<kGovernedCount> layout{refs::Variable(FamilyNames<N>::unit.text), {}};
  for (std::size_t i = 0; i < kGovernedCount; ++i) layout.governed[i] = refs::Variable(FamilyNames<N>::governed[i].text);
  return layout;
}

// ---- the unit relations of the dynamic variables: paths into element k of
// dynamic_variables, all at column 27

constexpr refs::Target Dynamic(SHORT k, const char16_t* member, int line) {
  return RelationPath(u"dynamic_variables", k, member, {line, 27});
}

// Only PV governs more than its value: four paths into element 0, then three variables named
// directly, in this list order.
constexpr refs::Target kPvGoverned[] = {
    Dynamic(0, u"DIGITAL_VALUE", 7433),
    Dynamic(0, u"UPPER_SENSOR_LIMIT", 7434),
    Dynamic(0, u"LOWER_SENSOR_LIMIT", 7435),
    Dynamic(0, u"MINIMUM_SPAN", 7436),
    refs::Variable(u"upperRange_value"),
    refs::Variable(u"lowerRange_value"),
    refs::Variable(u"PV_Value"),
};
// Each unit path sits on the line just before its value path, here 7445 for the units and 7446 for
// element 1's value.
constexpr refs::Target kSvGoverned[] = {Dynamic(1, u"DIGITAL_VALUE", 7446)};
constexpr refs::Target kTvGoverned[] = {Dynamic(2, u"DIGITAL_VALUE", 7452)};
constexpr refs::Target kQvGoverned[] = {Dynamic(3, u"DIGITAL_VALUE", 7458)};

// ---- serial_num and range_w_as_one

constexpr refs::Target kSerialRefresh[] = {
    RelationPath(u"dynamic_variables", 0, u"SENSOR_SERIAL_NUMBER", {7231, 52}),
};
// A change of primary_variable_code triggers a refresh of sensor 0's serial number path.
constexpr refs::Target kSerialTrigger[] = {refs::Variable(u"primary_variable_code")};

// Upper range before lower; BuildWriteAsOneRelation appends them in this order.
constexpr refs::Target kRangeValues[] = {refs::Variable(u"upperRange_value"), refs::Variable(u"lowerRange_value")};

}  // namespace

// Each line defines records::device_variable_N_unit_layout and ComputeUnit_device_variable_N_unit;
// the macro does not compare the name's index with the template argument.
PALOMET_UNIT_LAYOUT(device_variable_0_unit, DeviceVariableUnit<0>())
PALOMET_UNIT_LAYOUT(device_variable_1_unit, DeviceVariableUnit<1>())
PALOMET_UNIT_LAYOUT(device_variable_2_unit, DeviceVariableUnit<2>())
PALOMET_UNIT_LAYOUT(device_variable_3_unit, DeviceVariableUnit<3>())
PALOMET_UNIT_LAYOUT(device_variable_4_unit, DeviceVariableUnit<4>())
PALOMET_UNIT_LAYOUT(device_variable_5_unit, DeviceVariableUnit<5>())
PALOMET_UNIT_LAYOUT(device_variable_6_unit, DeviceVariableUnit<6>())
PALOMET_UNIT_LAYOUT(device_variable_7_unit, DeviceVariableUnit<7>())
PALOMET_UNIT_LAYOUT(device_variable_8_unit, DeviceVariableUnit<8>())
PALOMET_UNIT_LAYOUT(device_variable_9_unit, DeviceVariableUnit<9>())
PALOMET_UNIT_LAYOUT(device_variable_10_unit, DeviceVariableUnit<10>())
PALOMET_UNIT_LAYOUT(device_variable_11_unit, DeviceVariableUnit<11>())
PALOMET_UNIT_LAYOUT(device_variable_12_unit, DeviceVariableUnit<12>())
PALOMET_UNIT_LAYOUT(device_variable_13_unit, DeviceVariableUnit<13>())
PALOMET_UNIT_LAYOUT(device_variable_14_unit, DeviceVariableUnit<14>())
PALOMET_UNIT_LAYOUT(device_variable_15_unit, DeviceVariableUnit<15>())

PALOMET_REFRESH_RELATION(serial_num, kSerialRefresh, kSerialTrigger)

PALOMET_UNIT_RELATION(pvUnitRelation, Dynamic(0, u"DIGITAL_UNITS", 7432), kPvGoverned)
PALOMET_UNIT_RELATION(svUnitRelation, Dynamic(1, u"DIGITAL_UNITS", 7445), kSvGoverned)
PALOMET_UNIT_RELATION(tvUnitRelation, Dynamic(2, u"DIGITAL_UNITS", 7451), kTvGoverned)
PALOMET_UNIT_RELATION(qvUnitRelation, Dynamic(3, u"DIGITAL_UNITS", 7457), kQvGoverned)

PALOMET_WRITE_AS_ONE_RELATION(range_w_as_one, kRangeValues)

}  // namespace palomet
