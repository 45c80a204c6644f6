// The 25 menus from the root menu down to the sensor overview, the review,
// service, information, output and upload menus, each one record in the
// order its builder appends its entries (see menus/record.h). An entry names
// its item by name and kind only; building a menu builds nothing it names.
#include "menus/record.h"
#include "shell/builders.h"

namespace palomet {

using namespace menus;

// ======== the top of the menu tree

// ---- hot_key

constexpr Entry kHotKey[] = {
    Item(u"Rerange_Edit_Display", kernel::kEditDisplay),
};
// Its one entry names the Rerange_Edit_Display edit display by kind only. That display's label and
// two lists (sensor limits shown, range values edited) come from its own record, not from this
// menu.
PALOMET_MENU(hot_key,
             u"Hot key"
             u"|fr|Touche rapide"
             u"|de|Blitztaste"
             u"|kt|holtutoki-",
             kHotKey)

// ---- root_menu

constexpr Entry kRootMenu[] = {
    SubMenu(u"Device_Setup"),
    MenuPath(u"dynamic_variables", 0, u"DIGITAL_VALUE", {6252, 30}, kQ0Q1),
    MenuPath(u"dynamic_variables", 1, u"DIGITAL_VALUE", {6253, 30}, kQ0Q1),
    MenuPath(u"dynamic_variables", 2, u"DIGITAL_VALUE", {6254, 30}, kQ0Q1),
    MenuPath(u"dynamic_variables", 3, u"DIGITAL_VALUE", {6255, 34}, kQ0Q1),
    Variable(u"loop_current", kQ0Q1),
    Variable(u"lowerRange_value", kQ0Q1),
    Variable(u"upperRange_value", kQ0Q1),
    Variable(u"primary_variable_code", kQ0),
    Variable(u"secondary_variable_code", kQ0),
    Variable(u"tertiary_variable_code", kQ0),
    Variable(u"fourth_variable_code", kQ0),
};
// Twelve entries, appended in this order: the Device_Setup submenu first, then four path entries
// into dynamic_variables elements 0 to 3, then seven variables. The first eight carry kQ0Q1, so
// each item gets qualifier 0 and then qualifier 1 set True. The four variable codes carry kQ0 and
// get only qualifier 0. A path entry's answer is put on its item even when the path does not
// resolve.
PALOMET_MENU(root_menu,
             u"Online"
             u"|fr|Exploitation"
             u"|de|Online"
             u"|kt|onnrainn",
             kRootMenu)

// ---- Device_Setup

constexpr Entry kDeviceSetup[] = {
    SubMenu(u"Process_Variables_Menu"),
    SubMenu(u"Diag_Service_Menu"),
    SubMenu(u"Basic_Setup_Menu"),
    SubMenu(u"Detailed_Setup_Menu"),
    SubMenu(u"Review_Menu", kQ1),
};
// Review_Menu is the only entry here with kQ1 alone, so its item gets just qualifier 1 set True.
// The other four submenus are listed with no qualifier constant. The label is a first text
// followed by parts, each set off as |tag|text.
PALOMET_MENU(Device_Setup,
             u"Device setup"
             u"|fr|Config. instrument"
             u"|de|Ger?te Einstellng"
             u"|kt|debaisu seltutoaltupu",
             kDeviceSetup)

// ---- Process_Variables_Menu

constexpr Entry kProcessVariablesMenu[] = {
    MenuPath(u"dynamic_variables", 0, u"DIGITAL_VALUE", {6288, 34}, kQ0Q1),
    Variable(u"percentRange", kQ0Q1),
    Variable(u"loop_current", kQ0Q1),
    MenuPath(u"dynamic_variables", 1, u"DIGITAL_VALUE", {6291, 30}, kQ0Q1),
    MenuPath(u"dynamic_variables", 2, u"DIGITAL_VALUE", {6292, 30}, kQ0Q1),
    MenuPath(u"dynamic_variables", 3, u"DIGITAL_VALUE", {6293, 30}, kQ0Q1),
};
// Uses the same dynamic_variables elements as root_menu, but element 0 comes first, ahead of
// percentRange and loop_current. All six entries take kQ0Q1, so each item gets two qualifier
// calls.
PALOMET_MENU(Process_Variables_Menu,
             u"Process variables"
             u"|fr|Variables proc?d?"
             u"|de|Proze?variablen"
             u"|kt|purosesu bariaburu",
             kProcessVariablesMenu)

// ---- Diag_Service_Menu

constexpr Entry kDiagServiceMenu[] = {
    SubMenu(u"Test_Status_Menu"),
    SubMenu(u"Calibration_Menu"),
};
// Two submenus only. Calibration_Menu leads on to menu_rerange, Analog_Out_Menu and
// Sensor_Trim_Menu.
PALOMET_MENU(Diag_Service_Menu,
             u"Diag/Service"
             u"|fr|Diag. et r?glages"
             u"|de|Diagnose/Service"
             u"|kt|zikosinndann/sa-bisu",
             kDiagServiceMenu)

// ---- Basic_Setup_Menu

constexpr Entry kBasicSetupMenu[] = {
    Variable(u"tag", kQ0),
    Variable(u"longTag", kQ0),
    MenuPath(u"dynamic_variables", 0, u"DIGITAL_UNITS", {6314, 30}, kQ0),
    Variable(u"transfer_function", kQ0),
    MenuPath(u"dynamic_variables", 0, u"DAMPING_VALUE", {6316, 30}, kQ0),
    Item(u"Rerange_Edit_Display", kernel::kEditDisplay),
    SubMenu(u"Device_Info_Menu"),
};
// Mixes variables, two paths into dynamic_variables element 0 (DIGITAL_UNITS and DAMPING_VALUE,
// each kQ0), the rerange edit display and Device_Info_Menu. Detailed_Setup_Menu also lists
// Device_Info_Menu; each menu's entry gets its own new MenuItem when built.
PALOMET_MENU(Basic_Setup_Menu,
             u"Basic setup"
             u"|fr|Config. de base"
             u"|de|Grundeinstellung"
             u"|kt|be-siltuku seltutoaltupu",
             kBasicSetupMenu)

// ---- Detailed_Setup_Menu

constexpr Entry kDetailedSetupMenu[] = {
    SubMenu(u"measuring_elements"),
    SubMenu(u"Signal_Cond_Menu"),
    SubMenu(u"Output_Cond_Menu"),
    SubMenu(u"Device_Info_Menu"),
};
// Four submenus with no qualifier constants. Device_Info_Menu is last here, as it is in
// Basic_Setup_Menu.
PALOMET_MENU(Detailed_Setup_Menu,
             u"Detailed setup"
             u"|fr|Config d?taill?e"
             u"|de|Komplett-Setup"
             u"|kt|syousai seltutoaltupu",
             kDetailedSetupMenu)

// ---- measuring_elements

constexpr Entry kMeasuringElements[] = {
    SubMenu(u"menu_sensor_0"),
    SubMenu(u"menu_sensor_1"),
    SubMenu(u"menu_sensor_2"),
    SubMenu(u"menu_sensor_3"),
    SubMenu(u"menu_sensor_4"),
    SubMenu(u"menu_sensor_5"),
    SubMenu(u"menu_sensor_6"),
    SubMenu(u"menu_sensor_7"),
    SubMenu(u"menu_sensor_8"),
    SubMenu(u"menu_sensor_9"),
    SubMenu(u"menu_sensor_10"),
    SubMenu(u"menu_sensor_11"),
    SubMenu(u"menu_sensor_12"),
    SubMenu(u"menu_sensor_13"),
    SubMenu(u"menu_sensor_14"),
    SubMenu(u"menu_sensor_15"),
    Variable(u"max_num_device_variables_H7", kQ0),
};
// Seventeen entries: sixteen submenus menu_sensor_0 to menu_sensor_15 in numeric order, then
// max_num_device_variables_H7 with kQ0.
PALOMET_MENU(measuring_elements,
             u"Sensors"
             u"|fr|Capteurs"
             u"|de|Sensoren"
             u"|kt|sennsa-",
             kMeasuringElements)

// ======== review and service menus

// ---- Review_Menu

constexpr Entry kReviewMenu[] = {
    Variable(u"manufacturer_id", kQ0Q1),
    Variable(u"device_type", kQ0Q1),
    Variable(u"private_label_distributor_H7", kQ0Q1),
    Variable(u"write_protect", kQ0Q1),
    Variable(u"device_id", kQ0Q1),
    Variable(u"config_change_counter_H7", kQ0Q1),
    Variable(u"max_num_device_variables_H7", kQ0Q1),
    Variable(u"tag", kQ0Q1),
    Variable(u"longTag", kQ0Q1),
    Variable(u"descriptor", kQ0Q1),
    Variable(u"message", kQ0Q1),
    Variable(u"date", kQ0Q1),
    Variable(u"final_assembly_number", kQ0),
    Variable(u"universal_revision", kQ0Q1),
    Variable(u"transmitter_revision", kQ0Q1),
    Variable(u"software_revision", kQ0Q1),
    Variable(u"polling_address", kQ0Q1),
    Variable(u"loop_current_mode", kQ0Q1),
    Variable(u"request_preambles", kQ0Q1),
    Variable(u"response_preambles_H7", kQ0Q1),
};
// Twenty variables, all kQ0Q1 except final_assembly_number, which has kQ0 only and so gets one
// qualifier call instead of two. The label has no tagged parts, only its first text.
PALOMET_MENU(Review_Menu,
             u"Review",
             kReviewMenu)

// ---- View_Xmtr_Vars

constexpr Entry kViewXmtrVars[] = {
    MenuPath(u"transmitter_variables", 0, u"DIGITAL_VALUE", {7141, 32}, kQ0Q1),
};
// One path entry into transmitter_variables element 0 rather than dynamic_variables, with kQ0Q1.
// Its answer is put on the item even when empty.
PALOMET_MENU(View_Xmtr_Vars,
             u"View Process Variables",
             kViewXmtrVars)

// ---- Test_Status_Menu

constexpr Entry kTestStatusMenu[] = {
    SubMenu(u"status_display"),
    Item(u"Self_Test_Method", kernel::kMethod),
};
// The status_display submenu comes first, then Self_Test_Method named with the kind
// kernel::kMethod.
PALOMET_MENU(Test_Status_Menu,
             u"Test/Status",
             kTestStatusMenu)

// ---- Calibration_Menu

constexpr Entry kCalibrationMenu[] = {
    SubMenu(u"menu_rerange"),
    SubMenu(u"Analog_Out_Menu"),
    SubMenu(u"Sensor_Trim_Menu"),
};
// Three submenus in this order. Analog_Out_Menu is also the first entry of Output_Cond_Menu.
PALOMET_MENU(Calibration_Menu,
             u"Calibration"
             u"|fr|Etalonnage"
             u"|de|Einstellung"
             u"|kt|kyaribure-syonn",
             kCalibrationMenu)

// ---- Xmtr_Units_Menu

constexpr Entry kXmtrUnitsMenu[] = {
    MenuPath(u"transmitter_variables", 0, u"DIGITAL_UNITS", {7180, 32}, kQ0),
};
// Same transmitter_variables element 0 as View_Xmtr_Vars, but the DIGITAL_UNITS member, and kQ0
// only.
PALOMET_MENU(Xmtr_Units_Menu,
             u"Transmitter Variable Engineering Units",
             kXmtrUnitsMenu)

// ---- Set_Range_Point_Menu

constexpr Entry kSetRangePointMenu[] = {
    Item(u"Rerange_Edit_Display", kernel::kEditDisplay),
};
// Like hot_key and menu_rerange, a single entry naming Rerange_Edit_Display.
PALOMET_MENU(Set_Range_Point_Menu,
             u"Set Range Points",
             kSetRangePointMenu)

// ---- Dyn_Var_Units_Menu

constexpr Entry kDynVarUnitsMenu[] = {
    MenuPath(u"dynamic_variables", 0, u"DIGITAL_UNITS", {7204, 30}, kQ0),
};
// A path to DIGITAL_UNITS of dynamic_variables element 0, the same member Basic_Setup_Menu lists,
// with kQ0.
PALOMET_MENU(Dyn_Var_Units_Menu,
             u"Output Var Units",
             kDynVarUnitsMenu)

// ======== information, output and upload menus

// ---- Device_Info_Menu

constexpr Entry kDeviceInfoMenu[] = {
    Variable(u"manufacturer_id", kQ0),
    Variable(u"private_label_distributor_H7", kQ0),
    Variable(u"device_type", kQ0),
    Variable(u"device_id", kQ0),
    Variable(u"config_change_counter_H7", kQ0),
    Variable(u"tag", kQ0),
    Variable(u"longTag", kQ0),
    Variable(u"date", kQ0),
    Variable(u"write_protect", kQ0),
    Variable(u"descriptor", kQ0),
    Variable(u"message", kQ0),
    Variable(u"final_assembly_number", kQ0),
    SubMenu(u"Device_Revs_Menu"),
};
// Twelve variables, each kQ0, then Device_Revs_Menu. The order differs from Review_Menu
// (private_label_distributor_H7 comes before device_type here), and entries are appended exactly
// as listed.
PALOMET_MENU(Device_Info_Menu,
             u"Device information"
             u"|fr|Infos instrument"
             u"|de|Ger?teinformation"
             u"|kt|debaisu zyouhou",
             kDeviceInfoMenu)

// ---- Output_Cond_Menu

constexpr Entry kOutputCondMenu[] = {
    SubMenu(u"Analog_Out_Menu"),
    SubMenu(u"Hart_Out_Menu"),
};
// Two submenus with no qualifier constants. Analog_Out_Menu is shared with Calibration_Menu.
PALOMET_MENU(Output_Cond_Menu,
             u"Output Conditioning",
             kOutputCondMenu)

// ---- Signal_Cond_Menu

constexpr Entry kSignalCondMenu[] = {
    Variable(u"lowerRange_value", kQ0),
    Variable(u"upperRange_value", kQ0),
    Variable(u"percentRange", kQ0),
    Variable(u"transfer_function", kQ0),
    MenuPath(u"dynamic_variables", 0, u"DAMPING_VALUE", {7277, 32}, kQ0),
};
// lowerRange_value comes before upperRange_value, as in root_menu. This is the reverse of
// Rerange_Edit_Display's edit list, which puts upperRange_value first. All five entries carry kQ0.
PALOMET_MENU(Signal_Cond_Menu,
             u"Signal Conditioning",
             kSignalCondMenu)

// ---- menu_rerange

constexpr Entry kMenuRerange[] = {
    Item(u"Rerange_Edit_Display", kernel::kEditDisplay),
};
// Reached from Calibration_Menu. Its one entry names Rerange_Edit_Display with the edit-display
// kind.
PALOMET_MENU(menu_rerange,
             u"Re-range",
             kMenuRerange)

// ---- status_display

constexpr Entry kStatusDisplay[] = {
    Variable(u"device_specific_status_0", kQ0),
    Variable(u"device_specific_status_1", kQ0),
    Variable(u"device_specific_status_2", kQ0),
    Variable(u"device_specific_status_3", kQ0),
    Variable(u"device_specific_status_4", kQ0),
    Variable(u"device_specific_status_5", kQ0),
    Variable(u"extended_fld_device_status", kQ0),
    Variable(u"standardized_status_0", kQ0),
    Variable(u"standardized_status_1", kQ0),
    Variable(u"analog_channel_saturated1", kQ0),
    Variable(u"standardized_status_2", kQ0),
    Variable(u"standardized_status_3", kQ0),
    Variable(u"analog_channel_fixed1", kQ0),
    Variable(u"device_specific_status_14", kQ0),
    Variable(u"device_specific_status_15", kQ0),
    Variable(u"device_specific_status_16", kQ0),
    Variable(u"device_specific_status_17", kQ0),
    Variable(u"device_specific_status_18", kQ0),
    Variable(u"device_specific_status_19", kQ0),
    Variable(u"device_specific_status_20", kQ0),
    Variable(u"device_specific_status_21", kQ0),
    Variable(u"device_specific_status_22", kQ0),
    Variable(u"device_specific_status_23", kQ0),
    Variable(u"device_specific_status_24", kQ0),
};
// Twenty-four status variables, all kQ0, appended in listed order. device_specific_status runs 0
// to 5, then the extended, standardized and analog_channel entries, then 14 to 24.
PALOMET_MENU(status_display,
             u"Status"
             u"|fr|Etat"
             u"|de|Zustand"
             u"|kt|sute-tasu",
             kStatusDisplay)

// ---- Sensor_Trim_Menu

constexpr Entry kSensorTrimMenu[] = {
    Item(u"zero_trim", kernel::kMethod),
    Item(u"device_variable_trim", kernel::kMethod),
    Item(u"device_variable_trim_reset", kernel::kMethod),
};
// Three entries named by the kind kernel::kMethod, with no qualifier constants. Each becomes a
// MenuItem holding a new item reference.
PALOMET_MENU(Sensor_Trim_Menu,
             u"Sensor trim"
             u"|fr|Ajustage capteur"
             u"|de|Sensorabgleich"
             u"|kt|sennsa-torimu",
             kSensorTrimMenu)

// ---- Device_Revs_Menu

constexpr Entry kDeviceRevsMenu[] = {
    Variable(u"universal_revision", kQ0Q1),
    Variable(u"transmitter_revision", kQ0Q1),
    Variable(u"software_revision", kQ0Q1),
    Variable(u"hardware_revision", kQ0Q1),
};
// Four revision variables, each kQ0Q1. hardware_revision appears here but not in Review_Menu.
PALOMET_MENU(Device_Revs_Menu,
             u"Revision #'s"
             u"|fr|Indices r?v."
             u"|de|Revisionsnummern"
             u"|kt|rebizyonn #'.b.s.e.",
             kDeviceRevsMenu)

// ---- Analog_Out_Menu

constexpr Entry kAnalogOutMenu[] = {
    Variable(u"loop_current", kQ0Q1),
    Variable(u"loop_alarm_code", kQ0),
    Variable(u"loop_flags"),
    Variable(u"loop_current_mode"),
    MenuPath(u"dynamic_variables", 0, u"DAMPING_VALUE", {7366, 37}, kQ0),
    Item(u"loop_test", kernel::kMethod),
    Item(u"transmitter_dac_trim", kernel::kMethod),
};
// loop_current carries kQ0Q1, while loop_alarm_code and the DAMPING_VALUE path carry kQ0.
// loop_flags and loop_current_mode are listed with no qualifier constant. The methods loop_test
// and transmitter_dac_trim close the list.
PALOMET_MENU(Analog_Out_Menu,
             u"Analog Output",
             kAnalogOutMenu)

// ---- Hart_Out_Menu

constexpr Entry kHartOutMenu[] = {
    Variable(u"polling_address", kQ0),
    Variable(u"request_preambles", kQ0),
    Variable(u"response_preambles_H7", kQ0),
};
// The three variables that end Review_Menu, here with kQ0 only.
PALOMET_MENU(Hart_Out_Menu,
             u"HART Output",
             kHartOutMenu)

// ---- upload_variables

constexpr Entry kUploadVariables[] = {
    Item(u"device_variable_0", kernel::kCollection),
    Item(u"device_variable_1", kernel::kCollection),
    Item(u"device_variable_2", kernel::kCollection),
    Item(u"device_variable_3", kernel::kCollection),
    Item(u"device_variable_4", kernel::kCollection),
    Item(u"device_variable_5", kernel::kCollection),
    Item(u"device_variable_6", kernel::kCollection),
    Item(u"device_variable_7", kernel::kCollection),
    Item(u"device_variable_8", kernel::kCollection),
    Item(u"device_variable_9", kernel::kCollection),
    Item(u"device_variable_10", kernel::kCollection),
    Item(u"device_variable_11", kernel::kCollection),
    Item(u"device_variable_12", kernel::kCollection),
    Item(u"device_variable_13", kernel::kCollection),
    Item(u"device_variable_14", kernel::kCollection),
    Item(u"device_variable_15", kernel::kCollection),
    Variable(u"final_assembly_number"),
    Variable(u"tag"),
    Variable(u"descriptor"),
    Variable(u"message"),
    Variable(u"date"),
};
// Sixteen collection entries, device_variable_0 to device_variable_15, then five variables with no
// qualifier constant: twenty-one items, appended in this order.
PALOMET_MENU(upload_variables,
             u"write variables",
             kUploadVariables)

}  // namespace palomet
