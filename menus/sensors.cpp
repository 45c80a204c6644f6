// The menus of the sixteen sensors and the two overview menus. Sensor K is
// device variable K, element K of transmitter_variables; its menus are three
// layouts over K, each applied to the sensor's row of one table:
//
//   menu_sensor_K               the value and units, then the information menu
//   menu_sensor_K_info          ten facts of the sensor, then (sensors 0 to 9)
//                               the trim-point menu
//   menu_sensor_K_trim_points   nine trim-point settings (sensors 0 to 9)
//
// Every path of these menus is transmitter_variables[K].MEMBER in the menu
// form; its DD line is the menu's first line plus its place among the menu's
// paths, its column 34 for a one-digit K and 35 for a two-digit one. The
// first lines follow no rule: they are the rows' own data. The two overview
// menus, menu_pres_sensor and menu_sensor_info, break the layouts and are
// plain records.
#include <iterator>

#include "menus/record.h"
#include "refs/name.h"
#include "shell/builders.h"

namespace palomet {

using namespace menus;

namespace {

constexpr const char16_t* kSensorArray = u"transmitter_variables";

// One sensor: its index, the column of its paths, the sensor menu's label
// (the device variable's name) and the first DD line of each of its menus
// (0: the sensor has no trim-point menu).
struct SensorRow {
  SHORT k;
  int column;
  const char16_t* label;
  int sensorLine;
  int infoLine;
  int trimLine;
};

constexpr SensorRow kSensors[] = {
    {0, 34, u"Uncorrected flow rate", 6371, 6384, 6403},
    {1, 34, u"Corrected flow rate", 6424, 6437, 6456},
    {2, 34, u"Average flow velocity", 6475, 6487, 6506},
    {3, 34, u"Average sound velocity", 6524, 6536, 6555},
    {4, 34, u"Molar mass", 6572, 6584, 6603},
    {5, 34, u"Mass rate", 6622, 6634, 6653},
    {6, 34, u"Uncorrected density", 6671, 6684, 6703},
    {7, 34, u"Corrected density", 6722, 6735, 6754},
    {8, 34, u"Temperature", 6775, 6788, 6807},
    {9, 34, u"Pressure", 6827, 6840, 6859},
    {10, 35, u"Uncorrected flow rate positive counter", 6880, 6893, 0},
    {11, 35, u"Uncorrected flow rate negative counter", 6913, 6925, 0},
    {12, 35, u"Corrected flow rate positive counter", 6945, 6958, 0},
    {13, 35, u"Corrected flow rate negative counter", 6978, 6991, 0},
    {14, 35, u"Mass positive counter", 7011, 7024, 0},
    {15, 35, u"Mass negative counter", 7044, 7057, 0},
};

constexpr const char16_t* kInfoLabel =
    u"Sensor information"
    u"|fr|Info capteur"
    u"|de|Sensor Information"
    u"|kt|sennsa- zyouhou";

constexpr const char16_t* kTrimLabel = u"Trim points";

// The members of the information menu, in the menu's own order (the
// collections put the upper sensor limit before the lower one).
constexpr const char16_t* kInfoMembers[] = {
    u"DEVICE_FAMILY",      u"CLASSIFICATION",     u"DATA_QUALITY", u"LIMIT_STATUS",  u"DEVICE_FAMILY_STATUS",
    u"LOWER_SENSOR_LIMIT", u"UPPER_SENSOR_LIMIT", u"MINIMUM_SPAN", u"DAMPING_VALUE", u"SENSOR_SERIAL_NUMBER",
};

// TRIM_POINT_UNITS names the same unit variable as DIGITAL_UNITS.
constexpr const char16_t* kTrimMembers[] = {
    u"TRIM_POINT_UNITS",         u"LOWER_TRIM_POINT",         u"UPPER_TRIM_POINT",
    u"TRIM_POINT_SUPPORT",       u"MINIMUM_LOWER_TRIM_POINT", u"MAXIMUM_LOWER_TRIM_POINT",
    u"MINIMUM_UPPER_TRIM_POINT", u"MAXIMUM_UPPER_TRIM_POINT", u"MINIMUM_TRIM_DIFFERENTIAL",
};

template <int K>
inline constexpr refs::Name kInfoMenu{u"menu_sensor_", K, u"_info"};
template <int K>
inline constexpr refs::Name kTrimMenu{u"menu_sensor_", K, u"_trim_points"};

// Path n (from 0) of a menu whose paths begin on line first.
constexpr Entry SensorPath(const SensorRow& r, const char16_t* member, int first, int n, Qualifiers q) {
  return MenuPath(kSensorArray, r.k, member, {first + n, r.column}, q);
}

// menu_sensor_K: the value, the units, the information menu.
template <int K>
constexpr MenuLayout<3> SensorMenu() {
  constexpr SensorRow r = kSensors[K];
  return {r.label,
          {SensorPath(r, u"DIGITAL_VALUE", r.sensorLine, 0, kQ0),
           SensorPath(r, u"DIGITAL_UNITS", r.sensorLine, 1, kQ0Q1),
           SubMenu(kInfoMenu<K>.text, kQ1)}};
}

// menu_sensor_K_info: ten paths, then the trim-point menu, without a
// qualifier, where the sensor has one.
template <int K>
constexpr auto InfoMenu() {
  constexpr SensorRow r = kSensors[K];
  constexpr bool trim = r.trimLine != 0;
  MenuLayout<trim ? 11 : 10> m{kInfoLabel, {}};
  for (int n = 0; n < 10; ++n) m.entries[n] = SensorPath(r, kInfoMembers[n], r.infoLine, n, kQ0);
  if constexpr (trim) m.entries[10] = SubMenu(kTrimMenu<K>.text);
  return m;
}

// menu_sensor_K_trim_points: nine paths.
template <int K>
constexpr MenuLayout<9> TrimMenu() {
  constexpr SensorRow r = kSensors[K];
  static_assert(r.trimLine != 0, "the sensor has no trim-point menu");
  MenuLayout<9> m{kTrimLabel, {}};
  for (int n = 0; n < 9; ++n) m.entries[n] = SensorPath(r, kTrimMembers[n], r.trimLine, n, kQ0);
  return m;
}

static_assert(std::size(kSensors) == 16);
static_assert([] {
  for (int k = 0; k < 16; ++k)
    if (kSensors[k].k != k || kSensors[k].column != (k < 10 ? 34 : 35) || (kSensors[k].trimLine != 0) != (k < 10))
      return false;
  return true;
}());

}  // namespace

// ---- sensors 0 to 9: three menus each

#define PALOMET_SENSOR_MENUS(K)                                 \
  PALOMET_MENU_LAYOUT(menu_sensor_##K, SensorMenu<K>())         \
  PALOMET_MENU_LAYOUT(menu_sensor_##K##_info, InfoMenu<K>())    \
  PALOMET_MENU_LAYOUT(menu_sensor_##K##_trim_points, TrimMenu<K>())

PALOMET_SENSOR_MENUS(0)
PALOMET_SENSOR_MENUS(1)
PALOMET_SENSOR_MENUS(2)
PALOMET_SENSOR_MENUS(3)
PALOMET_SENSOR_MENUS(4)
PALOMET_SENSOR_MENUS(5)
PALOMET_SENSOR_MENUS(6)
PALOMET_SENSOR_MENUS(7)
PALOMET_SENSOR_MENUS(8)
PALOMET_SENSOR_MENUS(9)

// ---- sensors 10 to 15, the counters: no trim-point menu

#define PALOMET_COUNTER_MENUS(K)                        \
  PALOMET_MENU_LAYOUT(menu_sensor_##K, SensorMenu<K>()) \
  PALOMET_MENU_LAYOUT(menu_sensor_##K##_info, InfoMenu<K>())

PALOMET_COUNTER_MENUS(10)
PALOMET_COUNTER_MENUS(11)
PALOMET_COUNTER_MENUS(12)
PALOMET_COUNTER_MENUS(13)
PALOMET_COUNTER_MENUS(14)
PALOMET_COUNTER_MENUS(15)

#undef PALOMET_SENSOR_MENUS
#undef PALOMET_COUNTER_MENUS

// ---- the overview menus
//
// Both follow sensor index 0, not 9 (the pressure device variable), as the DD
// has them; nothing lists menu_pres_sensor.

// ---- menu_pres_sensor

constexpr Entry kMenuPresSensor[] = {
    MenuPath(kSensorArray, 0, u"DIGITAL_VALUE", {7081, 34}, kQ0),
    MenuPath(kSensorArray, 0, u"DIGITAL_UNITS", {7082, 34}, kQ0),
    SubMenu(u"Sensor_Trim_Menu"),
    SubMenu(u"menu_sensor_info", kQ1),
};
PALOMET_MENU(menu_pres_sensor,
             u"Pressure sensor"
             u"|fr|Capteur pression"
             u"|de|Drucksensor"
             u"|kt|aturyoku sennsa-",
             kMenuPresSensor)

// ---- menu_sensor_info: the information layout without DEVICE_FAMILY and
// without a trim-point menu

constexpr Entry kMenuSensorInfo[] = {
    MenuPath(kSensorArray, 0, u"CLASSIFICATION", {7094, 34}, kQ0),
    MenuPath(kSensorArray, 0, u"DATA_QUALITY", {7095, 34}, kQ0),
    MenuPath(kSensorArray, 0, u"LIMIT_STATUS", {7096, 34}, kQ0),
    MenuPath(kSensorArray, 0, u"DEVICE_FAMILY_STATUS", {7097, 34}, kQ0),
    MenuPath(kSensorArray, 0, u"LOWER_SENSOR_LIMIT", {7098, 34}, kQ0),
    MenuPath(kSensorArray, 0, u"UPPER_SENSOR_LIMIT", {7099, 34}, kQ0),
    MenuPath(kSensorArray, 0, u"MINIMUM_SPAN", {7100, 34}, kQ0),
    MenuPath(kSensorArray, 0, u"DAMPING_VALUE", {7101, 34}, kQ0),
    MenuPath(kSensorArray, 0, u"SENSOR_SERIAL_NUMBER", {7102, 34}, kQ0),
};
PALOMET_MENU(menu_sensor_info, kInfoLabel, kMenuSensorInfo)

}  // namespace palomet
