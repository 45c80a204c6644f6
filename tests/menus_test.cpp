// The menu engine and the 25 menus of the top of the tree: exact call
// sequences, the final state of every menu, the outcomes of a path entry,
// rebuilds, failures in the middle of a build and null answers.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calls.h"
#include "menu_state.h"
#include "menus/record.h"
#include "path_fixture.h"

namespace {

using calls::Concat;
using calls::KindTest;
using calls::LiteralElement;
using calls::MemberLookup;
using calls::MenuEntry;
using calls::MenuHead;
using calls::MenuItem;
using calls::RefArg;
using calls::Report;
using Lines = std::vector<std::string>;
using standin::Json;

using menustate::kMenuKinds;
using menustate::kSource;
using menustate::Nothing;
using menustate::NotMenuKind;
// Builds the text a path reports when it must name a variable and names some other kind of item.
// It carries the same "source:position: " prefix as Nothing and NotMenuKind, so a report such as
// position "7231, 52" compares as one whole line.
std::string NotVariable(const std::string& position) {
  return kSource + ":" + position + ": reference must evaluate to variables";
}

// The 25 menus, in registration order.
const std::vector<std::string> kMenus = {
    "hot_key",          "root_menu",          "Device_Setup",     "Process_Variables_Menu", "Diag_Service_Menu",
    "Basic_Setup_Menu", "Detailed_Setup_Menu", "measuring_elements", "Review_Menu",          "View_Xmtr_Vars",
    "Test_Status_Menu", "Calibration_Menu",   "Xmtr_Units_Menu",  "Set_Range_Point_Menu",   "Dyn_Var_Units_Menu",
    "Device_Info_Menu", "Output_Cond_Menu",   "Signal_Cond_Menu", "menu_rerange",           "status_display",
    "Sensor_Trim_Menu", "Device_Revs_Menu",   "Analog_Out_Menu",  "Hart_Out_Menu",          "upload_variables",
};

using menustate::ShortList;

// Each test gets its own fixture and so its own support::Kernel. Trace, error list and injected
// faults start empty apart from what SetUp and the test itself add.
class MenuTest : public ::testing::Test {
 protected:
  // Registers every item before the test body runs. Build, Describe and the fixture fills used by
  // the tests need the registered items to act on.
  void SetUp() override { k_.RegisterAll(); }

  // The device's collections; transmitter_variables element k refers to
  // device variable k, dynamic_variables elements 0 to 3 to the device
  // variables the codes give.
  void Device(std::vector<int> codes = {0, 1, 2, 3}) {
    // Fills the device variable collections before dynamic_variables is filled. With the default
    // codes, dynamic element i names device variable i; codes {2, 0, 1, 3} would make element 0
    // name device variable 2.
    fixture::DeviceVariables(k_);
    fixture::DynamicVariables(k_, codes);
  }

  // Builds an item; the texts it reported.
  Lines Build(const std::string& name, LONG kind = kernel::kMenu, HRESULT expected = S_OK) {
    // env().Errors() keeps every text of every build. Counting it first lets the slice below
    // return only what this build added. With 3 texts before and 1 added, the result is the single
    // text at index 3.
    const size_t before = k_.env().Errors().size();
    // This is an EXPECT, not an ASSERT, so a wrong HRESULT is recorded with the item name and the
    // reports are still returned for comparison.
    EXPECT_EQ(k_.Build(fixture::U(name), kind), expected) << name;
    const auto errors = k_.env().Errors();
    // The count is cast to a signed type for the iterator arithmetic.
    return Lines(errors.begin() + static_cast<long>(before), errors.end());
  }
  // For a menu, Describe yields a Json with "Label" and "Items". The kind parameter lets the path
  // tests describe a refresh relation the same way.
  Json State(const std::string& name, LONG kind = kernel::kMenu) { return k_.Describe(fixture::U(name), kind); }
  // Shortens each entry through ShortList. A resolved variable with both qualifiers reads
  // "Value_var0 Variable/01", and a path that found nothing reads "-/01".
  Lines Items(const std::string& name) { return ShortList(State(name)["Items"]); }

  support::Kernel k_;
};

// ------------------------------------------------------------ call sequences

TEST_F(MenuTest, HotKeyPutsItsLabelANewListAndOneEntryWithoutQualifiers) {
  // Clearing here drops the calls made by registration in SetUp, so the trace holds only this
  // build.
  k_.ClearTrace();
  // hot_key has no paths, so nothing is reported.
  EXPECT_EQ(Build("hot_key"), Lines{});
  // The head puts the label and a new list. The single item entry carries the edit display kind
  // and no qualifier argument.
  EXPECT_EQ(k_.Trace(), Concat({MenuHead("Hot key|fr|Touche rapide|de|Blitztaste|kt|holtutoki-"),
                                MenuItem("Rerange_Edit_Display", kernel::kEditDisplay)}));
  // With no qualifiers set, the described entry has no "Qualifier" key at all, only its reference.
  EXPECT_EQ(State("hot_key"), (Json{{"Label", "Hot key|fr|Touche rapide|de|Blitztaste|kt|holtutoki-"},
                                    {"Items", {{{"Reference", {{"Name", "Rerange_Edit_Display"},
                                                               {"Kind", "EditDisplay"}}}}}}}));
}

// Covers each place a path can stop: after element, member lookup and kind test; after the member
// lookup alone; and at the element.
TEST_F(MenuTest, RootMenuPathsResolvedAndFailingAtTheElementTheMemberAndTheKind) {
  // Element 0 resolves; element 1's collection has no DIGITAL_VALUE; element
  // 2's DIGITAL_VALUE is a collection; there is no element 3.
  fixture::DeviceVariables(k_);
  // device_variable_5 holds only DIGITAL_UNITS. The DIGITAL_VALUE lookup finds nothing, so the
  // entry reports Nothing at "6253, 30" without a kind test.
  fixture::FillCollection(k_, u"device_variable_5", {{u"DIGITAL_UNITS", u"Units_var5"}});
  // Here DIGITAL_VALUE exists but names a collection. The path gets as far as the kind test, which
  // fails with the menu-kinds text.
  fixture::FillCollection(k_, u"device_variable_6", {{u"DIGITAL_VALUE", u"device_variable_2", kernel::kCollection}});
  // Only elements 0 to 2 are given. Element 3 stops at the element, with no member lookup traced,
  // and reports at "6255, 34".
  fixture::FillArray(k_, u"dynamic_variables",
                     {{0, u"device_variable_0"}, {1, u"device_variable_5"}, {2, u"device_variable_6"}});
  k_.ClearTrace();
  const Lines reports = Build("root_menu");
  const std::string dyn = "dynamic_variables";
  // A failed path still adds its entry, with "Nothing" as reference and its "01" qualifiers. The
  // plain items that follow are added whatever the paths did.
  EXPECT_EQ(k_.Trace(),
            Concat({MenuHead("Online|fr|Exploitation|de|Online|kt|onnrainn"),
                    MenuItem("Device_Setup", kernel::kMenu),
                    MenuEntry(Concat({LiteralElement(dyn, 0), MemberLookup("device_variable_0", "DIGITAL_VALUE"),
                                      KindTest(4)}),
                              RefArg("Value_var0", 0), "01"),
                    MenuEntry(Concat({LiteralElement(dyn, 1), MemberLookup("device_variable_5", "DIGITAL_VALUE"),
                                      Report(Nothing("6253, 30"))}),
                              "Nothing", "01"),
                    MenuEntry(Concat({LiteralElement(dyn, 2), MemberLookup("device_variable_6", "DIGITAL_VALUE"),
                                      KindTest(4), Report(NotMenuKind("6254, 30"))}),
                              "Nothing", "01"),
                    MenuEntry(Concat({LiteralElement(dyn, 3), Report(Nothing("6255, 34"))}), "Nothing", "01"),
                    MenuItem("loop_current", 0, "01"), MenuItem("lowerRange_value", 0, "01"),
                    MenuItem("upperRange_value", 0, "01"), MenuItem("primary_variable_code", 0, "0"),
                    MenuItem("secondary_variable_code", 0, "0"), MenuItem("tertiary_variable_code", 0, "0"),
                    MenuItem("fourth_variable_code", 0, "0")}));
  // One report per failed path.
  EXPECT_EQ(reports, (Lines{Nothing("6253, 30"), NotMenuKind("6254, 30"), Nothing("6255, 34")}));
  // Twelve entries: the three failed paths keep their slots as "-/01", so the positions of the
  // later entries do not shift.
  EXPECT_EQ(Items("root_menu"),
            (Lines{"Device_Setup Menu", "Value_var0 Variable/01", "-/01", "-/01", "-/01", "loop_current Variable/01",
                   "lowerRange_value Variable/01", "upperRange_value Variable/01", "primary_variable_code Variable/0",
                   "secondary_variable_code Variable/0", "tertiary_variable_code Variable/0",
                   "fourth_variable_code Variable/0"}));
}

// Replays a record built from a constexpr layout through BuildMenu directly. The result must match
// a menu built from a plain record: same label, entries and reports.
TEST_F(MenuTest, ALayoutOverAnIndexReplaysLikeAPlainRecord) {
  // The form the sensor menus take: one layout over the sensor index, a
  // table of what varies.
  using namespace palomet::menus;
  // One row per sensor: the array index k, the label, the first number of the first path's
  // position, and the info submenu the third entry names.
  struct Row {
    SHORT k;
    const char16_t* label;
    int line;
    const char16_t* info;
  };
  // Of puts the two paths of a sensor one position apart. For kRows[1] that is element 2 of
  // transmitter_variables: DIGITAL_VALUE at "6475, 34" with kQ0, DIGITAL_UNITS at "6476, 34" with
  // kQ0Q1, then the submenu with kQ1.
  struct Layout {
    static constexpr MenuLayout<3> Of(const Row& r) {
      return {r.label,
              {MenuPath(u"transmitter_variables", r.k, u"DIGITAL_VALUE", {r.line, 34}, kQ0),
               MenuPath(u"transmitter_variables", r.k, u"DIGITAL_UNITS", {r.line + 1, 34}, kQ0Q1),
               SubMenu(r.info, kQ1)}};
    }
  };
  // Only row 1 is replayed. Row 0 shows the table shape with another index and position.
  static constexpr Row kRows[] = {{0, u"Uncorrected flow rate", 6371, u"menu_sensor_0_info"},
                                  {2, u"Average flow velocity", 6475, u"menu_sensor_2_info"}};
  // Being constexpr, the whole layout for sensor 2 is built at compile time.
  static constexpr auto kSensor2 = Layout::Of(kRows[1]);

  // device_variable_2 is then refilled with only DIGITAL_UNITS, so the DIGITAL_VALUE path fails
  // ("-/0") while the units path resolves to Units_var2.
  Device();
  fixture::FillCollection(k_, u"device_variable_2", {{u"DIGITAL_UNITS", u"Units_var2"}});
  com::Ptr<IMenuAttrs> menu;
  // BuildMenu is handed the registered menu object for menu_sensor_2 and writes its label and list
  // onto it.
  ASSERT_EQ(k_.Attrs(u"menu_sensor_2", kernel::kMenu).query(menu), S_OK);
  com::Ptr<IMenuAttrs> result;
  ASSERT_EQ(BuildMenu(kSensor2.record(), k_.env().kernel(), k_.env().model(), menu.addressof(), result.put()), S_OK);
  // The result is the object handed in, not a new one.
  EXPECT_EQ(result.get(), menu.get());
  const Json state = standin::Describe(menu.get());
  EXPECT_EQ(state["Label"], "Average flow velocity");
  EXPECT_EQ(ShortList(state["Items"]), (Lines{"-/0", "Units_var2 Variable/01", "menu_sensor_2_info Menu/1"}));
  // Only the first path reports. The texts of this build are the whole error list, since nothing
  // was built before it.
  EXPECT_EQ(k_.env().Errors(), Lines{Nothing("6475, 34")});
  // Without its member the second path reports the line after the first.
  k_.env().HideMember(u"device_variable_2", u"DIGITAL_UNITS");
  ASSERT_EQ(BuildMenu(kSensor2.record(), k_.env().kernel(), k_.env().model(), menu.addressof(), result.put()), S_OK);
  EXPECT_EQ(k_.env().Errors(), (Lines{Nothing("6475, 34"), Nothing("6475, 34"), Nothing("6476, 34")}));
}

// ------------------------------------------------------------ final state

struct MenuState {
  // Matched by index against the registered order, so the order of EveryMenu must follow kMenus.
  std::string name;
  std::string label;
  // Each entry in the short form that ShortList produces.
  Lines items;
};

// Both ends are included: Numbered("menu_sensor_", 0, 15, " Menu") yields 16 names, "menu_sensor_0
// Menu" to "menu_sensor_15 Menu". If from exceeds to, the list is empty.
Lines Numbered(const std::string& stem, int from, int to, const std::string& rest) {
  Lines out;
  for (int n = from; n <= to; ++n) out.push_back(stem + std::to_string(n) + rest);
  return out;
}

// Every menu as it ends with transmitter_variables element k on device
// variable k and dynamic_variables elements 0 to 3 on device variables 0 to 3.
std::vector<MenuState> EveryMenu() {
  // The list holds 25 menus in registration order; the test compares it element by element with
  // what the kernel registered.
  return {
      {"hot_key", "Hot key|fr|Touche rapide|de|Blitztaste|kt|holtutoki-", {"Rerange_Edit_Display EditDisplay"}},
      {"root_menu", "Online|fr|Exploitation|de|Online|kt|onnrainn",
       {"Device_Setup Menu", "Value_var0 Variable/01", "Value_var1 Variable/01", "Value_var2 Variable/01",
        "Value_var3 Variable/01", "loop_current Variable/01", "lowerRange_value Variable/01",
        "upperRange_value Variable/01", "primary_variable_code Variable/0", "secondary_variable_code Variable/0",
        "tertiary_variable_code Variable/0", "fourth_variable_code Variable/0"}},
      {"Device_Setup", "Device setup|fr|Config. instrument|de|Ger?te Einstellng|kt|debaisu seltutoaltupu",
       {"Process_Variables_Menu Menu", "Diag_Service_Menu Menu", "Basic_Setup_Menu Menu", "Detailed_Setup_Menu Menu",
        "Review_Menu Menu/1"}},
      {"Process_Variables_Menu", "Process variables|fr|Variables proc?d?|de|Proze?variablen|kt|purosesu bariaburu",
       {"Value_var0 Variable/01", "percentRange Variable/01", "loop_current Variable/01", "Value_var1 Variable/01",
        "Value_var2 Variable/01", "Value_var3 Variable/01"}},
      {"Diag_Service_Menu", "Diag/Service|fr|Diag. et r?glages|de|Diagnose/Service|kt|zikosinndann/sa-bisu",
       {"Test_Status_Menu Menu", "Calibration_Menu Menu"}},
      {"Basic_Setup_Menu", "Basic setup|fr|Config. de base|de|Grundeinstellung|kt|be-siltuku seltutoaltupu",
       {"tag Variable/0", "longTag Variable/0", "Units_var0 Variable/0", "transfer_function Variable/0",
        "DampingValue_var0 Variable/0", "Rerange_Edit_Display EditDisplay", "Device_Info_Menu Menu"}},
      {"Detailed_Setup_Menu", "Detailed setup|fr|Config d?taill?e|de|Komplett-Setup|kt|syousai seltutoaltupu",
       {"measuring_elements Menu", "Signal_Cond_Menu Menu", "Output_Cond_Menu Menu", "Device_Info_Menu Menu"}},
      {"measuring_elements", "Sensors|fr|Capteurs|de|Sensoren|kt|sennsa-",
       Concat({Numbered("menu_sensor_", 0, 15, " Menu"), {"max_num_device_variables_H7 Variable/0"}})},
      {"Review_Menu", "Review",
       {"manufacturer_id Variable/01", "device_type Variable/01", "private_label_distributor_H7 Variable/01",
        "write_protect Variable/01", "device_id Variable/01", "config_change_counter_H7 Variable/01",
        "max_num_device_variables_H7 Variable/01", "tag Variable/01", "longTag Variable/01",
        "descriptor Variable/01", "message Variable/01", "date Variable/01", "final_assembly_number Variable/0",
        "universal_revision Variable/01", "transmitter_revision Variable/01", "software_revision Variable/01",
        "polling_address Variable/01", "loop_current_mode Variable/01", "request_preambles Variable/01",
        "response_preambles_H7 Variable/01"}},
      {"View_Xmtr_Vars", "View Process Variables", {"Value_var0 Variable/01"}},
      {"Test_Status_Menu", "Test/Status", {"status_display Menu", "Self_Test_Method Method"}},
      {"Calibration_Menu", "Calibration|fr|Etalonnage|de|Einstellung|kt|kyaribure-syonn",
       {"menu_rerange Menu", "Analog_Out_Menu Menu", "Sensor_Trim_Menu Menu"}},
      {"Xmtr_Units_Menu", "Transmitter Variable Engineering Units", {"Units_var0 Variable/0"}},
      {"Set_Range_Point_Menu", "Set Range Points", {"Rerange_Edit_Display EditDisplay"}},
      {"Dyn_Var_Units_Menu", "Output Var Units", {"Units_var0 Variable/0"}},
      {"Device_Info_Menu", "Device information|fr|Infos instrument|de|Ger?teinformation|kt|debaisu zyouhou",
       {"manufacturer_id Variable/0", "private_label_distributor_H7 Variable/0", "device_type Variable/0",
        "device_id Variable/0", "config_change_counter_H7 Variable/0", "tag Variable/0", "longTag Variable/0",
        "date Variable/0", "write_protect Variable/0", "descriptor Variable/0", "message Variable/0",
        "final_assembly_number Variable/0", "Device_Revs_Menu Menu"}},
      {"Output_Cond_Menu", "Output Conditioning", {"Analog_Out_Menu Menu", "Hart_Out_Menu Menu"}},
      {"Signal_Cond_Menu", "Signal Conditioning",
       {"lowerRange_value Variable/0", "upperRange_value Variable/0", "percentRange Variable/0",
        "transfer_function Variable/0", "DampingValue_var0 Variable/0"}},
      {"menu_rerange", "Re-range", {"Rerange_Edit_Display EditDisplay"}},
      {"status_display", "Status|fr|Etat|de|Zustand|kt|sute-tasu",
       Concat({Numbered("device_specific_status_", 0, 5, " Variable/0"),
             {"extended_fld_device_status Variable/0", "standardized_status_0 Variable/0",
              "standardized_status_1 Variable/0", "analog_channel_saturated1 Variable/0",
              "standardized_status_2 Variable/0", "standardized_status_3 Variable/0",
              "analog_channel_fixed1 Variable/0"},
             Numbered("device_specific_status_", 14, 24, " Variable/0")})},
      {"Sensor_Trim_Menu", "Sensor trim|fr|Ajustage capteur|de|Sensorabgleich|kt|sennsa-torimu",
       {"zero_trim Method", "device_variable_trim Method", "device_variable_trim_reset Method"}},
      {"Device_Revs_Menu", "Revision #'s|fr|Indices r?v.|de|Revisionsnummern|kt|rebizyonn #'.b.s.e.",
       {"universal_revision Variable/01", "transmitter_revision Variable/01", "software_revision Variable/01",
        "hardware_revision Variable/01"}},
      {"Analog_Out_Menu", "Analog Output",
       {"loop_current Variable/01", "loop_alarm_code Variable/0", "loop_flags Variable", "loop_current_mode Variable",
        "DampingValue_var0 Variable/0", "loop_test Method", "transmitter_dac_trim Method"}},
      {"Hart_Out_Menu", "HART Output",
       {"polling_address Variable/0", "request_preambles Variable/0", "response_preambles_H7 Variable/0"}},
      {"upload_variables", "write variables",
       Concat({Numbered("device_variable_", 0, 15, " Collection"),
             {"final_assembly_number Variable", "tag Variable", "descriptor Variable", "message Variable",
              "date Variable"}})},
  };
}

TEST_F(MenuTest, EveryMenuEndsWithItsLabelAndEntries) {
  // With both arrays filled, every path resolves, so each build below must report nothing.
  Device();
  // The registered menus, the sensor menus aside, in registration order.
  std::vector<std::string> registered;
  // Items are visited in the order they were registered, which kMenus is compared against.
  for (const auto& item : k_.env().Items()) {
    const std::string name = com::ToUtf8(item.name);
    // The sensor menus and menu_pres_sensor are left out; the remaining menu names are exactly the
    // 25 of kMenus.
    if (item.kind == kernel::kMenu && !name.starts_with("menu_sensor") && name != "menu_pres_sensor")
      registered.push_back(name);
  }
  EXPECT_EQ(registered, kMenus);
  const auto every = EveryMenu();
  // Stops before registered[i] could be read past its end when the counts differ.
  ASSERT_EQ(every.size(), registered.size());
  for (size_t i = 0; i < every.size(); ++i) {
    const MenuState& m = every[i];
    SCOPED_TRACE(m.name);
    EXPECT_EQ(m.name, registered[i]);
    // SCOPED_TRACE ties any failure to the menu under test.
    EXPECT_EQ(Build(m.name), Lines{});
    const Json state = State(m.name);
    EXPECT_EQ(state["Label"], m.label);
    EXPECT_EQ(ShortList(state["Items"]), m.items);
    // Any key other than "Label" and "Items" would raise the size above 2.
    EXPECT_EQ(state.size(), 2u);  // nothing else is put on a menu
  }
}

TEST_F(MenuTest, TheMenusHoldTheDescriptionsTotals) {
  // Paths are the entries left empty when no array has an element; with the
  // arrays in place every entry resolves.
  fixture::FillArray(k_, u"dynamic_variables", {});
  fixture::FillArray(k_, u"transmitter_variables", {});
  // q0 and q1 count entries whose qualifiers include 0 or 1; byKind counts resolved entries by
  // reference kind and qualifier string.
  struct Count {
    int entries = 0, paths = 0, q0 = 0, q1 = 0;
    std::map<std::string, std::map<std::string, int>> byKind;  // kind -> qualifiers -> entries
  };
  // Builds kMenus[from] up to, but not including, kMenus[to] and tallies their final entries. Each
  // call builds anew, so texts accumulate in the error list.
  auto tally = [&](size_t from, size_t to) {
    Count c;
    for (size_t i = from; i < to; ++i) {
      Build(kMenus[i]);
      const Json state = State(kMenus[i]);
      for (const Json& e : state["Items"]) {
        ++c.entries;
        std::string q;
        if (e.contains("Qualifier"))
          for (const Json& f : e["Qualifier"]) q += std::to_string(f.get<int>());
        // The bool adds 0 or 1, so an entry with qualifiers "01" counts in both q0 and q1.
        c.q0 += q.find('0') != std::string::npos;
        c.q1 += q.find('1') != std::string::npos;
        if (e["Reference"].is_null())
          ++c.paths;
        else
          ++c.byKind[e["Reference"]["Kind"].get<std::string>()][q];
      }
    }
    return c;
  };
  // The first eight menus, hot_key through measuring_elements.
  const Count top = tally(0, 8);
  EXPECT_EQ(top.entries, 54);
  EXPECT_EQ(top.paths, 10);
  EXPECT_EQ(top.q0, 23);
  EXPECT_EQ(top.q1, 14);
  // The second tally rebuilds those eight too, so their paths report a second time.
  Count all = tally(0, kMenus.size());
  EXPECT_EQ(all.entries, 166);
  EXPECT_EQ(all.paths, 15);
  // The item entries of these kinds over all 69 menus stand here, all of them.
  using Row = std::map<std::string, int>;
  // The empty string is the key for entries with no qualifiers.
  EXPECT_EQ(all.byKind["Variable"], (Row{{"", 7}, {"0", 53}, {"01", 29}}));
  EXPECT_EQ(all.byKind["Collection"], (Row{{"", 16}}));
  EXPECT_EQ(all.byKind["Method"], (Row{{"", 6}}));
  EXPECT_EQ(all.byKind["EditDisplay"], (Row{{"", 4}}));
  // One text per path and build, each at its own position.
  const auto errors = k_.env().Errors();
  // There are 10 texts from the first tally plus 15 from the second. From index 10 on, the list
  // holds exactly the second tally's texts, one per path, in menu and entry order.
  ASSERT_EQ(errors.size(), 10u + 15u);
  EXPECT_EQ(Lines(errors.begin() + 10, errors.end()),
            (Lines{Nothing("6252, 30"), Nothing("6253, 30"), Nothing("6254, 30"), Nothing("6255, 34"),
                   Nothing("6288, 34"), Nothing("6291, 30"), Nothing("6292, 30"), Nothing("6293, 30"),
                   Nothing("6314, 30"), Nothing("6316, 30"), Nothing("7141, 32"), Nothing("7180, 32"),
                   Nothing("7204, 30"), Nothing("7277, 32"), Nothing("7366, 37")}));
}

// ------------------------------------------------------------ path outcomes

TEST_F(MenuTest, EveryOutcomeOfAPathInBothFormsWithItsText) {
  // The member of element 0 that Dyn_Var_Units_Menu (menu form) and
  // serial_num (variable form) follow, made to name an item of each kind.
  struct Case {
    // Names the case in SCOPED_TRACE.
    const char* what;
    std::vector<fixture::Element> elements;
    std::vector<fixture::Member> members;  // of device_variable_0
    // Expected in short form, e.g. "Units_var0 Variable/0", or "-/0" when the path yields no
    // reference.
    std::string menuEntry;                 // the entry of Dyn_Var_Units_Menu, in short
    Lines menuReports;
    // Names only; empty when the path did not resolve to a variable.
    Lines refreshItems;                    // serial_num's refresh list
    Lines refreshReports;
  };
  // Element 0 on device_variable_0, the element both forms follow.
  const std::vector<fixture::Element> mapped = {{0, u"device_variable_0"}};
  // Both members point at the same target and kind, so the menu form and the variable form resolve
  // to the same item.
  auto member = [](const char16_t* target, LONG kind) {
    return std::vector<fixture::Member>{{u"DIGITAL_UNITS", target, kind}, {u"SENSOR_SERIAL_NUMBER", target, kind}};
  };
  // The menu form keeps variables, menus, edit displays and methods with qualifier "/0"; other
  // kinds leave "-/0" with the menu-kinds text. The variable form keeps only a variable. A missing
  // element, an element without a reference and a missing member all report Nothing.
  const Case cases[] = {
      {"no element", {}, member(u"Units_var0", kernel::kVariable), "-/0", {Nothing("7204, 30")}, {},
       {Nothing("7231, 52")}},
      {"an element without a reference", {{0, u""}}, member(u"Units_var0", kernel::kVariable), "-/0",
       {Nothing("7204, 30")}, {}, {Nothing("7231, 52")}},
      {"no member", mapped, {{u"DIGITAL_VALUE", u"Value_var0"}}, "-/0", {Nothing("7204, 30")}, {},
       {Nothing("7231, 52")}},
      {"a variable", mapped, member(u"Units_var0", kernel::kVariable), "Units_var0 Variable/0", {},
       {"Units_var0"}, {}},
      {"a command", mapped, member(u"read_pv", kernel::kCommand), "-/0", {NotMenuKind("7204, 30")}, {},
       {NotVariable("7231, 52")}},
      {"a menu", mapped, member(u"root_menu", kernel::kMenu), "root_menu Menu/0", {}, {},
       {NotVariable("7231, 52")}},
      {"an edit display", mapped, member(u"Rerange_Edit_Display", kernel::kEditDisplay),
       "Rerange_Edit_Display EditDisplay/0", {}, {}, {NotVariable("7231, 52")}},
      {"a method", mapped, member(u"loop_test", kernel::kMethod), "loop_test Method/0", {}, {},
       {NotVariable("7231, 52")}},
      {"a refresh relation", mapped, member(u"serial_num", kernel::kRefreshRelation), "-/0",
       {NotMenuKind("7204, 30")}, {}, {NotVariable("7231, 52")}},
      {"a unit relation", mapped, member(u"pvUnitRelation", kernel::kUnitRelation), "-/0",
       {NotMenuKind("7204, 30")}, {}, {NotVariable("7231, 52")}},
      {"a write-as-one relation", mapped, member(u"range_w_as_one", kernel::kWriteAsOneRelation), "-/0",
       {NotMenuKind("7204, 30")}, {}, {NotVariable("7231, 52")}},
      {"an array", mapped, member(u"transmitter_variables", kernel::kArray), "-/0", {NotMenuKind("7204, 30")}, {},
       {NotVariable("7231, 52")}},
      {"a collection", mapped, member(u"device_variable_3", kernel::kCollection), "-/0",
       {NotMenuKind("7204, 30")}, {}, {NotVariable("7231, 52")}},
  };
  // Emptied once before the loop, so the "an array" and "a collection" cases name items that
  // exist.
  fixture::FillArray(k_, u"transmitter_variables", {});
  fixture::FillCollection(k_, u"device_variable_3", {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refilled for each case, before either build, so both forms see the same element and members.
    fixture::FillCollection(k_, u"device_variable_0", c.members);
    fixture::FillArray(k_, u"dynamic_variables", c.elements);
    // Returns only this build's texts, although the error list grows over all cases.
    EXPECT_EQ(Build("Dyn_Var_Units_Menu"), c.menuReports);
    EXPECT_EQ(Items("Dyn_Var_Units_Menu"), Lines{c.menuEntry});
    // serial_num is built as a refresh relation, not a menu.
    EXPECT_EQ(Build("serial_num", kernel::kRefreshRelation), c.refreshReports);
    Lines refresh;
    const Json relation = State("serial_num", kernel::kRefreshRelation);
    // Only the names of the refresh items are compared.
    for (const Json& r : relation.at("RefreshItems")) refresh.push_back(r["Name"].get<std::string>());
    EXPECT_EQ(refresh, c.refreshItems);
  }
}

// ------------------------------------------------------------ rebuilds and failures

TEST_F(MenuTest, ARebuildInstallsANewListWithTheSameEntries) {
  Device();
  // The first build's state is the reference the rebuild must match.
  Build("root_menu");
  const Json first = State("root_menu");
  // Clearing here keeps only the rebuild's calls in the trace.
  k_.ClearTrace();
  Build("root_menu");
  // The same state after the rebuild shows the entries were not added twice to the old list.
  EXPECT_EQ(State("root_menu"), first);
  EXPECT_EQ(first["Items"].size(), 12u);
  // Of the calls with these names, the rebuild makes exactly one new list and installs it once.
  EXPECT_EQ(support::Only(k_.Trace(), {"new MenuItemList", "IMenuAttrs.Items"}),
            (Lines{"new MenuItemList", "IMenuAttrs.Items(<MenuItemList>)"}));
}

TEST_F(MenuTest, AFailureAtEntryNLeavesEntriesOneToNMinusOne) {
  Device();
  // Failing each of the twelve item creations in turn, including the last, shows how far the list
  // gets.
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    k_.ClearTrace();
    // Only the n-th "new MenuItem" call of the build fails, with E_ABORT passed back as the build
    // result.
    k_.Rec().Inject({n, "new MenuItem", E_ABORT});
    Build("root_menu", kernel::kMenu, E_ABORT);
    const Json state = State("root_menu");
    // The label is put before any entry, so it survives every failure.
    EXPECT_EQ(state["Label"], "Online|fr|Exploitation|de|Online|kt|onnrainn");
    const Lines items = ShortList(state["Items"]);
    // Stops before items[0] or items[1] is read when too few entries were kept. For n = 3, exactly
    // the first two are kept and checked.
    ASSERT_EQ(items.size(), static_cast<size_t>(n - 1));
    if (n > 2) {
      EXPECT_EQ(items[0], "Device_Setup Menu");
      EXPECT_EQ(items[1], "Value_var0 Variable/01");
    }
  }
}

TEST_F(MenuTest, ANullAnswerWhereAnObjectIsNeededFailsTheBuild) {
  // Which menu is built, which call answers with no object, and on which occurrence of that call.
  struct Case {
    std::string menu;
    std::string member;
    int nth;
  };
  // The root_menu cases withhold an object at different stages: the items list, the array, an
  // element and the item reference.
  const Case cases[] = {
      {"hot_key", "IMenuAttrs.get_Items", 1},
      {"root_menu", "IMenuAttrs.get_Items", 3},
      {"root_menu", "IKernel.GetArrayAttrs", 1},
      {"root_menu", "IArrayAttrs.Item", 2},
      {"root_menu", "IItem.ItemRef", 1},
      {"Dyn_Var_Units_Menu", "IComponentModel.ErrorReport", 1},  // the path fails: no report to write to
  };
  fixture::DeviceVariables(k_);
  // Two dynamic elements are enough for the root_menu path failures to reach the calls above.
  fixture::FillArray(k_, u"dynamic_variables", {{0, u"device_variable_0"}, {1, u"device_variable_1"}});
  fixture::FillCollection(k_, u"device_variable_1", {});  // Dyn_Var_Units_Menu: no member
  // The count of live texts before the loop must be unchanged after every failed build, so a
  // failed build leaves no text allocated.
  const long texts = com::LiveTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu + " " + c.member);
    k_.ClearTrace();
    // The call answers E_FAIL and gives no object; the build is expected to return E_POINTER, not
    // E_FAIL.
    k_.Rec().Inject({c.nth, c.member, E_FAIL, standin::FaultMode::kNoObject});
    // For this case only, element 0 names device_variable_1, which has no members. The path then
    // fails and needs the error report object that the injection withholds.
    if (c.menu == "Dyn_Var_Units_Menu") fixture::FillArray(k_, u"dynamic_variables", {{0, u"device_variable_1"}});
    com::Ptr<IUnknown> result;
    EXPECT_EQ(k_.Build(fixture::U(c.menu), kernel::kMenu, nullptr, &result), E_POINTER);
    // No result is handed back on failure.
    EXPECT_FALSE(result);
    EXPECT_EQ(com::LiveTexts(), texts);
  }
}

TEST_F(MenuTest, KernelAndComponentModelAreNeededOnlyByPaths) {
  Device();
  // Calls ComputeMenuAttrs directly, so kernel and model can each be passed as null.
  auto compute = [&](const std::string& name, IKernel* kernel, IComponentModel* model) {
    com::Ptr<IMenuAttrs> obj;
    EXPECT_EQ(k_.Attrs(fixture::U(name), kernel::kMenu).query(obj), S_OK);
    com::Bstr n(fixture::U(name));
    com::Ptr<IMenuAttrs> result;
    return k_.model()->ComputeMenuAttrs(kernel, model, n.addressof(), obj.addressof(), result.put());
  };
  for (const std::string& name : kMenus) {
    SCOPED_TRACE(name);
    // These eight menus are the ones among kMenus that hold paths.
    const bool paths = name == "root_menu" || name == "Process_Variables_Menu" || name == "Basic_Setup_Menu" ||
                       name == "View_Xmtr_Vars" || name == "Xmtr_Units_Menu" || name == "Dyn_Var_Units_Menu" ||
                       name == "Signal_Cond_Menu" || name == "Analog_Out_Menu";
    // With neither kernel nor model, a menu without paths still builds, and one with paths fails
    // with E_POINTER.
    EXPECT_EQ(compute(name, nullptr, nullptr), paths ? E_POINTER : S_OK);
    // Paths that resolve report nothing: the component model is not needed.
    EXPECT_EQ(compute(name, k_.env().kernel(), nullptr), S_OK);
  }
  // A path that does not resolve needs the error report.
  fixture::FillArray(k_, u"dynamic_variables", {});
  // With dynamic_variables empty, the path fails and must report, so a null model now fails the
  // build.
  EXPECT_EQ(compute("Dyn_Var_Units_Menu", k_.env().kernel(), nullptr), E_POINTER);
}

}  // namespace
