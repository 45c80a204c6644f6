// The record forms of menus, the edit display and the relations. Each item is
// one constant record, in the order its builder makes its calls, and one
// small engine per kind replays it as kernel calls.
//
// A menu is its label (the joined text the kernel receives, written as
// adjacent literals per language section) and its entries in list order.
// An entry names an item by name and kind, or follows a reference path, and
// carries its qualifier flags:
//
//   constexpr menus::Entry kDeviceSetup[] = {
//       SubMenu(u"Process_Variables_Menu"),
//       ...
//       SubMenu(u"Review_Menu", kQ1),
//   };
//   PALOMET_MENU(Device_Setup, u"Device setup" u"|fr|Config. instrument" ..., kDeviceSetup)
//
//   constexpr menus::Entry kRootMenu[] = {
//       SubMenu(u"Device_Setup"),
//       MenuPath(u"dynamic_variables", 0, u"DIGITAL_VALUE", {6252, 30}, kQ0Q1),
//       Variable(u"loop_current", kQ0Q1),
//       ...
//   };
//
// Menus that differ only by an index are written once, as a constexpr layout
// over the index K: a function template that returns a MenuLayout, reading
// what varies (the label, the first DD line of the menu's paths, their
// column) from K's row of a table, and making the names that carry the index
// itself (a sub-menu's name) with refs::Name (refs/name.h). Each menu is the
// layout applied to its index:
//
//   struct SensorRow { SHORT k; int column; const char16_t* label; int sensorLine; ... };
//   constexpr SensorRow kSensors[] = {{0, 34, u"Uncorrected flow rate", 6371, ...}, ...};
//   template <int K> inline constexpr refs::Name kInfoMenu{u"menu_sensor_", K, u"_info"};
//   template <int K>
//   constexpr MenuLayout<3> SensorMenu() {
//     constexpr SensorRow r = kSensors[K];
//     return {r.label, {MenuPath(u"transmitter_variables", K, u"DIGITAL_VALUE", {r.sensorLine, r.column}, kQ0),
//                       MenuPath(u"transmitter_variables", K, u"DIGITAL_UNITS", {r.sensorLine + 1, r.column}, kQ0Q1),
//                       SubMenu(kInfoMenu<K>.text, kQ1)}};
//   }
//   PALOMET_MENU_LAYOUT(menu_sensor_0, SensorMenu<0>())
//
// The unit relations of the device variables are laid out the same way
// (UnitLayout, PALOMET_UNIT_LAYOUT).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "kernel/interfaces.h"
#include "refs/target.h"

namespace palomet::menus {

// ---- menus

// The qualifier flags of a menu entry, each set True (Qualifier0 first).
enum Qualifiers : std::uint8_t { kNoQualifier = 0, kQ0 = 1, kQ1 = 2, kQ0Q1 = 3 };

struct Entry {
  refs::Target target;  // an item by name and kind (never checked), or a path of the menu form
  Qualifiers qualifiers = kNoQualifier;
};

constexpr Entry Item(const char16_t* name, LONG kind, Qualifiers q = kNoQualifier) {
  return {refs::Item(name, kind), q};
}
constexpr Entry Variable(const char16_t* name, Qualifiers q = kNoQualifier) {
  return {refs::Variable(name), q};
}
constexpr Entry SubMenu(const char16_t* name, Qualifiers q = kNoQualifier) { return Item(name, kernel::kMenu, q); }
// array[index].member of the device's own source, in the menu form.
constexpr Entry MenuPath(const char16_t* array, SHORT index, const char16_t* member, paths::Position at,
                         Qualifiers q) {
  return {refs::Via(paths::Path(paths::kMenu, array, paths::Literal(index), member, at)), q};
}

struct Menu {
  const char16_t* label;
  std::span<const Entry> entries;
};

// A menu made by a layout over an index: it holds its entries itself.
template <std::size_t N>
struct MenuLayout {
  const char16_t* label;
  std::array<Entry, N> entries;
  constexpr Menu record() const { return {label, entries}; }
};

// Replays a menu on *Obj: the label, a new entry list, then each entry (a new
// MenuItem, its reference, its qualifiers, appended to the list fetched back
// from the menu). Hands *Obj back with one reference added. A failing kernel
// call ends the build with its status; what was set before it stays set. A
// path that does not resolve leaves its entry with an empty reference.
HRESULT BuildMenu(const Menu& menu, IKernel* Kernel, IComponentModel* ComponentModel, IMenuAttrs** Obj,
                  IMenuAttrs** result);

// ---- the edit display

// The display items follow paths of the edit-display form, the edit items
// name variables; both lists in their final order, which the engine fills
// last entry first, each entry put in front.
struct EditDisplay {
  const char16_t* label;
  std::span<const refs::Target> display;
  std::span<const refs::Target> edit;
};

HRESULT BuildEditDisplay(const EditDisplay& display, IKernel* Kernel, IComponentModel* ComponentModel,
                         IEditDisplayAttrs** Obj, IEditDisplayAttrs** result);

// ---- relations

// A variable named directly, or array[index].member of the device's own
// source in the relations' form.
constexpr refs::Target RelationPath(const char16_t* array, SHORT index, const char16_t* member, paths::Position at) {
  return refs::Via(paths::Path(paths::kRelation, array, paths::Literal(index), member, at));
}

// A unit relation: the unit variable, then the variables in its unit, in
// list order. A path that does not resolve puts no unit variable (the one
// the relation held stays) or adds no entry.
struct UnitRelation {
  refs::Target unit;
  std::span<const refs::Target> governed;
};

// A unit relation made by a layout over an index.
template <std::size_t N>
struct UnitLayout {
  refs::Target unit;
  std::array<refs::Target, N> governed;
  constexpr UnitRelation record() const { return {unit, governed}; }
};

HRESULT BuildUnitRelation(const UnitRelation& relation, IKernel* Kernel, IComponentModel* ComponentModel,
                          IUnitSpecifier** Obj, IUnitSpecifier** result);

// A refresh relation: the variables to refresh, then those whose change
// triggers it; a path that does not resolve adds nothing.
struct RefreshRelation {
  std::span<const refs::Target> refresh;
  std::span<const refs::Target> trigger;
};

HRESULT BuildRefreshRelation(const RefreshRelation& relation, IKernel* Kernel, IComponentModel* ComponentModel,
                             IRefreshSpecifier** Obj, IRefreshSpecifier** result);

// A write-as-one relation: its variables in order, each a new WriteAsOneItem
// holding its reference (empty when a path does not resolve), appended.
struct WriteAsOneRelation {
  std::span<const refs::Target> items;
};

HRESULT BuildWriteAsOneRelation(const WriteAsOneRelation& relation, IKernel* Kernel,
                                IComponentModel* ComponentModel, IWriteAsOneSpecifier** Obj,
                                IWriteAsOneSpecifier** result);

}  // namespace palomet::menus

// Define a builder from its record: the record's fields after the item name.
// Use inside namespace palomet.
#define PALOMET_MENU(name, ...)                                                                               \
  namespace records {                                                                                         \
  constexpr ::palomet::menus::Menu name = {__VA_ARGS__};                                                      \
  }                                                                                                           \
  HRESULT ComputeMenu_##name(IKernel* Kernel, IComponentModel* ComponentModel, IMenuAttrs** Obj,               \
                             IMenuAttrs** result) {                                                           \
    return ::palomet::menus::BuildMenu(records::name, Kernel, ComponentModel, Obj, result);                   \
  }

// The same from a layout over an index, applied to its row.
#define PALOMET_MENU_LAYOUT(name, layout)                                                                     \
  namespace records {                                                                                         \
  constexpr auto name##_layout = layout;                                                                      \
  }                                                                                                           \
  PALOMET_MENU(name, records::name##_layout.record())

#define PALOMET_EDIT_DISPLAY(name, ...)                                                                       \
  namespace records {                                                                                         \
  constexpr ::palomet::menus::EditDisplay name = {__VA_ARGS__};                                               \
  }                                                                                                           \
  HRESULT ComputeEditDisplay_##name(IKernel* Kernel, IComponentModel* ComponentModel, IEditDisplayAttrs** Obj, \
                                    IEditDisplayAttrs** result) {                                             \
    return ::palomet::menus::BuildEditDisplay(records::name, Kernel, ComponentModel, Obj, result);            \
  }

#define PALOMET_UNIT_RELATION(name, ...)                                                                      \
  namespace records {                                                                                         \
  constexpr ::palomet::menus::UnitRelation name = {__VA_ARGS__};                                              \
  }                                                                                                           \
  HRESULT ComputeUnit_##name(IKernel* Kernel, IComponentModel* ComponentModel, IUnitSpecifier** Obj,           \
                             IUnitSpecifier** result) {                                                       \
    return ::palomet::menus::BuildUnitRelation(records::name, Kernel, ComponentModel, Obj, result);           \
  }

// The same from a layout over an index.
#define PALOMET_UNIT_LAYOUT(name, layout)                                                                     \
  namespace records {                                                                                         \
  constexpr auto name##_layout = layout;                                                                      \
  }                                                                                                           \
  PALOMET_UNIT_RELATION(name, records::name##_layout.record())

#define PALOMET_REFRESH_RELATION(name, ...)                                                                   \
  namespace records {                                                                                         \
  constexpr ::palomet::menus::RefreshRelation name = {__VA_ARGS__};                                           \
  }                                                                                                           \
  HRESULT ComputeRefresh_##name(IKernel* Kernel, IComponentModel* ComponentModel, IRefreshSpecifier** Obj,     \
                                IRefreshSpecifier** result) {                                                 \
    return ::palomet::menus::BuildRefreshRelation(records::name, Kernel, ComponentModel, Obj, result);        \
  }

#define PALOMET_WRITE_AS_ONE_RELATION(name, ...)                                                              \
  namespace records {                                                                                         \
  constexpr ::palomet::menus::WriteAsOneRelation name = {__VA_ARGS__};                                        \
  }                                                                                                           \
  HRESULT ComputeWriteAsOne_##name(IKernel* Kernel, IComponentModel* ComponentModel, IWriteAsOneSpecifier** Obj, \
                                   IWriteAsOneSpecifier** result) {                                           \
    return ::palomet::menus::BuildWriteAsOneRelation(records::name, Kernel, ComponentModel, Obj, result);     \
  }
