// The menus of the sixteen sensors and the two overview menus: their exact
// calls, their final state against the DD's own tables, every outcome of
// their paths, rebuilds, failures and null answers, names that are none of
// them, and the whole menu tree once every item is built.
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calls.h"
#include "host/session.h"
#include "menu_state.h"
#include "path_fixture.h"

namespace {

using calls::Concat;
using calls::MenuEntry;
using calls::MenuHead;
using calls::MenuItem;
using calls::MenuPathEntry;
using calls::MissingElementEntry;
using menustate::ShortList;
using Lines = std::vector<std::string>;
using standin::Json;

using menustate::kMenuKinds;
using menustate::kSource;
using menustate::Nothing;
using menustate::NotMenuKind;

const std::string kTv = "transmitter_variables";
const std::string kInfoLabel = "Sensor information|fr|Info capteur|de|Sensor Information|kt|sennsa- zyouhou";
const std::string kPresLabel = "Pressure sensor|fr|Capteur pression|de|Drucksensor|kt|aturyoku sennsa-";

std::string Col(int k) { return "device_variable_" + std::to_string(k); }

// Returns what Release reports after a paired AddRef, which is the count as it stood before the
// call. It is used to check that a failed compute leaves each interface's count where it was.
ULONG RefCount(IUnknown* p) {
  p->AddRef();
  return p->Release();
}

// Builds the device's own value array and collections with the component and
// has the kernel hold them, so that building a menu makes no nested build.
void OwnDevice(support::Kernel& k) {
  // An ASSERT here returns only from this helper, not from the calling test. A failed build
  // therefore skips the marking steps, and the test goes on without held items.
  ASSERT_EQ(k.Build(u"transmitter_variables", kernel::kArray), S_OK);
  k.env().SetHeld(u"transmitter_variables", kernel::kArray, true);
  // There is one collection per sensor index 0 to 15, one for each of the sixteen array elements.
  // Col(n) names each one, for example "device_variable_3".
  for (int n = 0; n < 16; ++n) {
    ASSERT_EQ(k.Build(fixture::U(Col(n)), kernel::kCollection), S_OK);
    k.env().SetHeld(fixture::U(Col(n)), kernel::kCollection, true);
  }
}

// Makes one member of a held collection name another item; the others stay.
void Redirect(support::Kernel& k, const std::string& collection, const std::string& member, const std::string& target,
              LONG kind) {
  // FillCollection is handed the whole member list. So every member other than the redirected one
  // is copied back from its current Reference name and kind. Without this, those members would not
  // survive the refill.
  const Json state = k.Describe(fixture::U(collection), kernel::kCollection);
  std::vector<fixture::Member> members;
  bool found = false;
  for (const Json& m : state["Members"]) {
    const std::string name = m["Name"];
    if (name == member) {
      members.push_back({fixture::U(name), fixture::U(target), kind});
      found = true;
    } else {
      members.push_back({fixture::U(name), fixture::U(m["Reference"]["Name"].get<std::string>()),
                         host::ParseKind(m["Reference"]["Kind"].get<std::string>())});
    }
  }
  // A member the collection does not have fails here, before FillCollection runs. The collection
  // is then left as it was.
  ASSERT_TRUE(found) << collection << "." << member;
  fixture::FillCollection(k, fixture::U(collection), members);
}

// Each test starts from a fresh kernel with every item registered, and with the device's array and
// sixteen collections built and held.
class SensorMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.RegisterAll();
    OwnDevice(k_);
  }

  // Builds a menu; the texts it reported.
  Lines Build(const std::string& name, HRESULT expected = S_OK) {
    // The kernel's error list grows across builds. Only the texts added after the count taken here
    // are returned. For example, with 2 texts already present and 2 added, the result is the last
    // 2.
    const size_t before = k_.env().Errors().size();
    EXPECT_EQ(k_.Build(fixture::U(name), kernel::kMenu), expected) << name;
    const auto errors = k_.env().Errors();
    return Lines(errors.begin() + static_cast<long>(before), errors.end());
  }
  // The menu's described state, as JSON. It has keys "Label" and "Items" once the menu is built,
  // and is an empty object before that.
  Json State(const std::string& name) { return k_.Describe(fixture::U(name), kernel::kMenu); }
  Lines Items(const std::string& name) { return ShortList(State(name)["Items"]); }

  // ComputeMenuAttrs on a menu's registered object with these kernel and
  // component model.
  HRESULT Compute(const std::string& name, IKernel* kernel, IComponentModel* model,
                  com::Ptr<IMenuAttrs>* resultOut = nullptr) {
    // This fetches the menu's registered attrs object. Calling ComputeMenuAttrs directly, rather
    // than through Build, lets a test hand in a null kernel or model.
    com::Ptr<IMenuAttrs> obj;
    EXPECT_EQ(k_.Attrs(fixture::U(name), kernel::kMenu).query(obj), S_OK);
    com::Bstr n(fixture::U(name));
    com::Ptr<IMenuAttrs> result;
    const HRESULT hr = k_.model()->ComputeMenuAttrs(kernel, model, n.addressof(), obj.addressof(), result.put());
    // The result is passed out only when asked for. Failure tests use it to check that no result
    // object comes back.
    if (resultOut) *resultOut = result;
    return hr;
  }

  support::Kernel k_;
};

// ------------------------------------------------------------ call sequences

TEST_F(SensorMenuTest, SensorZeroResolvesBothPathsThenLinksItsInformationMenu) {
  // Clearing the trace first means Trace holds only the calls this build makes.
  k_.ClearTrace();
  EXPECT_EQ(Build("menu_sensor_0"), Lines{});
  // Qualifiers as the trace shows them: "0" for the value path, "01" for the units path, and "1"
  // for the information menu entry.
  EXPECT_EQ(k_.Trace(), Concat({MenuHead("Uncorrected flow rate"),
                                MenuPathEntry(kTv, 0, Col(0), "DIGITAL_VALUE", "Value_var0", "0"),
                                MenuPathEntry(kTv, 0, Col(0), "DIGITAL_UNITS", "Units_var0", "01"),
                                MenuItem("menu_sensor_0_info", kernel::kMenu, "1")}));
}

TEST_F(SensorMenuTest, SensorTwelveWithoutItsElementReportsEachPathOnceInColumn35) {
  // With element 12 hidden, both paths of the menu go through the missing element. Each path
  // reports once, in column 35 because the sensor index has two digits.
  k_.env().HideElement(u"transmitter_variables", 12);
  k_.ClearTrace();
  const Lines reports = Build("menu_sensor_12");
  EXPECT_EQ(k_.Trace(), Concat({MenuHead("Corrected flow rate positive counter"),
                                MissingElementEntry(kTv, 12, Nothing("6945, 35"), "0"),
                                MissingElementEntry(kTv, 12, Nothing("6946, 35"), "01"),
                                MenuItem("menu_sensor_12_info", kernel::kMenu, "1")}));
  EXPECT_EQ(reports, (Lines{Nothing("6945, 35"), Nothing("6946, 35")}));
  // The two path entries keep their places and qualifiers but lose their references. The
  // information menu entry resolves as usual.
  EXPECT_EQ(Items("menu_sensor_12"), (Lines{"-/0", "-/01", "menu_sensor_12_info Menu/1"}));
}

TEST_F(SensorMenuTest, SensorNineInformationEndsWithItsTrimPointMenuWithoutAQualifierCall) {
  // The ten members and ten variables are paired by index. The loop below uses both arrays at
  // position n to build the expected path calls.
  const char* members[] = {"DEVICE_FAMILY",      "CLASSIFICATION",     "DATA_QUALITY", "LIMIT_STATUS",
                           "DEVICE_FAMILY_STATUS", "LOWER_SENSOR_LIMIT", "UPPER_SENSOR_LIMIT", "MINIMUM_SPAN",
                           "DAMPING_VALUE",      "SENSOR_SERIAL_NUMBER"};
  const char* variables[] = {"Family_var9", "Classification_var9", "PDQ_var9",        "LS_var9",
                             "Status_var9", "LSL_var9",            "USL_var9",        "MinimumSpan_var9",
                             "DampingValue_var9", "SerialNumber_var9"};
  Lines expected = MenuHead(kInfoLabel);
  for (int n = 0; n < 10; ++n) calls::Append(expected, MenuPathEntry(kTv, 9, Col(9), members[n], variables[n], "0"));
  // The trim-point entry is built with no qualifier argument, unlike the paths. This matches the
  // "Menu" entries without a "/q" suffix in Entries.
  calls::Append(expected, MenuItem("menu_sensor_9_trim_points", kernel::kMenu));
  k_.ClearTrace();
  EXPECT_EQ(Build("menu_sensor_9_info"), Lines{});
  EXPECT_EQ(k_.Trace(), expected);
}

TEST_F(SensorMenuTest, PressureSensorFollowsSensorZeroAndListsTheTrimMenuBeforeTheInformationOverview) {
  k_.ClearTrace();
  EXPECT_EQ(Build("menu_pres_sensor"), Lines{});
  // The pressure-sensor menu uses sensor 0's collection, but gives its units path qualifier "0"
  // rather than the "01" used on menu_sensor_0.
  EXPECT_EQ(k_.Trace(), Concat({MenuHead(kPresLabel), MenuPathEntry(kTv, 0, Col(0), "DIGITAL_VALUE", "Value_var0", "0"),
                                MenuPathEntry(kTv, 0, Col(0), "DIGITAL_UNITS", "Units_var0", "0"),
                                MenuItem("Sensor_Trim_Menu", kernel::kMenu),
                                MenuItem("menu_sensor_info", kernel::kMenu, "1")}));
}

// ------------------------------------------------------------ final state

// The menus as the DD's tables give them: label, the DD lines of their
// paths as printed, and what each entry refers to once resolved.
struct SensorMenu {
  std::string name;
  std::string label;
  // The first and last DD line of the menu's paths. MissingTexts parses it as four digits, a dash,
  // then four digits.
  std::string lines;  // "first-last"
};

const std::vector<SensorMenu>& TheSensorMenus() {
  // There are 44 menus: sixteen sensor menus, sixteen information menus, ten trim-point menus for
  // sensors 0 to 9, and the two overview menus.
  static const std::vector<SensorMenu> menus = {
      {"menu_sensor_0", "Uncorrected flow rate", "6371-6372"},
      {"menu_sensor_0_info", kInfoLabel, "6384-6393"},
      {"menu_sensor_0_trim_points", "Trim points", "6403-6411"},
      {"menu_sensor_1", "Corrected flow rate", "6424-6425"},
      {"menu_sensor_1_info", kInfoLabel, "6437-6446"},
      {"menu_sensor_1_trim_points", "Trim points", "6456-6464"},
      {"menu_sensor_2", "Average flow velocity", "6475-6476"},
      {"menu_sensor_2_info", kInfoLabel, "6487-6496"},
      {"menu_sensor_2_trim_points", "Trim points", "6506-6514"},
      {"menu_sensor_3", "Average sound velocity", "6524-6525"},
      {"menu_sensor_3_info", kInfoLabel, "6536-6545"},
      {"menu_sensor_3_trim_points", "Trim points", "6555-6563"},
      {"menu_sensor_4", "Molar mass", "6572-6573"},
      {"menu_sensor_4_info", kInfoLabel, "6584-6593"},
      {"menu_sensor_4_trim_points", "Trim points", "6603-6611"},
      {"menu_sensor_5", "Mass rate", "6622-6623"},
      {"menu_sensor_5_info", kInfoLabel, "6634-6643"},
      {"menu_sensor_5_trim_points", "Trim points", "6653-6661"},
      {"menu_sensor_6", "Uncorrected density", "6671-6672"},
      {"menu_sensor_6_info", kInfoLabel, "6684-6693"},
      {"menu_sensor_6_trim_points", "Trim points", "6703-6711"},
      {"menu_sensor_7", "Corrected density", "6722-6723"},
      {"menu_sensor_7_info", kInfoLabel, "6735-6744"},
      {"menu_sensor_7_trim_points", "Trim points", "6754-6762"},
      {"menu_sensor_8", "Temperature", "6775-6776"},
      {"menu_sensor_8_info", kInfoLabel, "6788-6797"},
      {"menu_sensor_8_trim_points", "Trim points", "6807-6815"},
      {"menu_sensor_9", "Pressure", "6827-6828"},
      {"menu_sensor_9_info", kInfoLabel, "6840-6849"},
      {"menu_sensor_9_trim_points", "Trim points", "6859-6867"},
      {"menu_sensor_10", "Uncorrected flow rate positive counter", "6880-6881"},
      {"menu_sensor_10_info", kInfoLabel, "6893-6902"},
      {"menu_sensor_11", "Uncorrected flow rate negative counter", "6913-6914"},
      {"menu_sensor_11_info", kInfoLabel, "6925-6934"},
      {"menu_sensor_12", "Corrected flow rate positive counter", "6945-6946"},
      {"menu_sensor_12_info", kInfoLabel, "6958-6967"},
      {"menu_sensor_13", "Corrected flow rate negative counter", "6978-6979"},
      {"menu_sensor_13_info", kInfoLabel, "6991-7000"},
      {"menu_sensor_14", "Mass positive counter", "7011-7012"},
      {"menu_sensor_14_info", kInfoLabel, "7024-7033"},
      {"menu_sensor_15", "Mass negative counter", "7044-7045"},
      {"menu_sensor_15_info", kInfoLabel, "7057-7066"},
      {"menu_pres_sensor", kPresLabel, "7081-7082"},
      {"menu_sensor_info", kInfoLabel, "7094-7102"},
  };
  return menus;
}

// The sensor index of a menu's paths: the number in its name, 0 for the
// overview menus.
int SensorOf(const std::string& menu) {
  const std::string stem = "menu_sensor_";
  // rfind with position 0 is a prefix test. "menu_pres_sensor" fails it. "menu_sensor_info" passes
  // it but has 'i' after the stem, so both give 0.
  if (menu.rfind(stem, 0) != 0 || !std::isdigit(static_cast<unsigned char>(menu[stem.size()]))) return 0;
  // stoi stops at the first non-digit. "menu_sensor_12_info" therefore gives 12.
  return std::stoi(menu.substr(stem.size()));
}

// Each entry once resolved, as the layout tables and the overview tables
// give them: the variable of each member of sensor k (its stem and k), the
// static entries by name.
Lines Entries(const std::string& menu) {
  const int k = SensorOf(menu);
  const std::string n = std::to_string(k);
  // Builds "<stem><k> Variable/<q>" for each stem. For example, with k 3 and q "0", the stem
  // "PDQ_var" gives "PDQ_var3 Variable/0".
  auto vars = [&](std::initializer_list<const char*> stems, const std::string& q) {
    Lines out;
    for (const char* s : stems) out.push_back(std::string(s) + n + " Variable/" + q);
    return out;
  };
  if (menu == "menu_pres_sensor")
    return {"Value_var0 Variable/0", "Units_var0 Variable/0", "Sensor_Trim_Menu Menu", "menu_sensor_info Menu/1"};
  // The overview information menu is checked before the general "_info" case. It has nine entries,
  // because it has no Family_var entry.
  if (menu == "menu_sensor_info")
    return vars({"Classification_var", "PDQ_var", "LS_var", "Status_var", "LSL_var", "USL_var", "MinimumSpan_var",
                 "DampingValue_var", "SerialNumber_var"},
                "0");
  if (menu.ends_with("_info")) {
    Lines out = vars({"Family_var", "Classification_var", "PDQ_var", "LS_var", "Status_var", "LSL_var", "USL_var",
                      "MinimumSpan_var", "DampingValue_var", "SerialNumber_var"},
                     "0");
    // Only sensors 0 to 9 have a trim-point menu. Their information menus hold 11 entries, while
    // those of sensors 10 to 15 hold 10.
    if (k <= 9) out.push_back("menu_sensor_" + n + "_trim_points Menu");
    return out;
  }
  if (menu.ends_with("_trim_points"))
    return vars({"Units_var", "LowerTrimPoint_var", "UpperTrimPoint_var", "TrimSupport_var", "MinimumLTP_var",
                 "MaximumLTP_var", "MinimumUTP_var", "MaximumUTP_var", "MinimumTrimDiff_var"},
                "0");
  // This is the per-sensor menu, for example menu_sensor_3. It gives "Value_var3 Variable/0",
  // "Units_var3 Variable/01" and "menu_sensor_3_info Menu/1".
  return {"Value_var" + n + " Variable/0", "Units_var" + n + " Variable/01", "menu_sensor_" + n + "_info Menu/1"};
}

// The texts of a menu whose element is missing: one per path, each line of
// its range once, in the column of its sensor index.
Lines MissingTexts(const SensorMenu& m) {
  // This parses the "first-last" range. For "6384-6393", first is 6384 and last is 6393, so ten
  // texts are produced, one per line.
  const int first = std::stoi(m.lines.substr(0, 4)), last = std::stoi(m.lines.substr(5));
  // The overview menus map to sensor 0, so they report in column 34 like the one-digit sensors.
  const std::string column = SensorOf(m.name) >= 10 ? "35" : "34";
  Lines out;
  for (int line = first; line <= last; ++line) out.push_back(Nothing(std::to_string(line) + ", " + column));
  return out;
}

// The entries with the paths left empty.
Lines Unresolved(const Lines& entries) {
  Lines out;
  for (const std::string& e : entries) {
    const size_t slash = e.find('/');
    const bool variable = e.find(" Variable") != std::string::npos;
    // A variable entry becomes "-" plus its qualifier suffix. For example, "Units_var3
    // Variable/01" becomes "-/01". Menu entries are left untouched, since they do not go through
    // the array.
    out.push_back(variable ? "-" + e.substr(slash) : e);
  }
  return out;
}

TEST_F(SensorMenuTest, EveryMenuEndsWithItsLabelAndEntriesAndNoText) {
  const auto& menus = TheSensorMenus();
  // The size check guards the totals below, which are summed over exactly these 44 menus.
  ASSERT_EQ(menus.size(), 44u);
  int entries = 0, paths = 0;
  for (const SensorMenu& m : menus) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(Build(m.name), Lines{});
    const Json state = State(m.name);
    EXPECT_EQ(state["Label"], m.label);
    EXPECT_EQ(ShortList(state["Items"]), Entries(m.name));
    // A state of size 2 means only Label and Items are set on the menu.
    EXPECT_EQ(state.size(), 2u);  // nothing else is put on a menu
    entries += static_cast<int>(state["Items"].size());
    paths += static_cast<int>(MissingTexts(m).size());
  }
  // 321 entries is 48 from the sensor menus, 170 from the information menus (10×11 + 6×10), 90
  // from the trim-point menus, and 4 plus 9 from the overview menus.
  EXPECT_EQ(entries, 321);
  // 293 paths is the 321 entries minus the 28 menu links: 16 information links, 10 trim-point
  // links and 2 on the pressure menu.
  EXPECT_EQ(paths, 293);
}

TEST_F(SensorMenuTest, WithoutAnyElementEachPathReportsItsLineOnceAndKeepsItsPlace) {
  // Filling the array with no elements makes every path of every menu miss its element. Only menu
  // links still resolve.
  fixture::FillArray(k_, u"transmitter_variables", {});
  Lines all;
  for (const SensorMenu& m : TheSensorMenus()) {
    SCOPED_TRACE(m.name);
    const Lines reports = Build(m.name);
    EXPECT_EQ(reports, MissingTexts(m));
    // The menu keeps every entry in place. Only the path entries are emptied, and their qualifiers
    // remain.
    EXPECT_EQ(Items(m.name), Unresolved(Entries(m.name)));
    calls::Append(all, reports);
  }
  // With no element at all the 44 menus give 293 texts.
  EXPECT_EQ(all.size(), 293u);
}

TEST_F(SensorMenuTest, AMissingElementCostsItsOwnSensorsTextsOnly) {
  // 21 texts for sensors 0 to 9 (2 + 10 + 9), 12 for 10 to 15 (2 + 10), and
  // element 0 another 11 (the two overview menus).
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    // A fresh kernel is used for each k, so the element hidden in the previous round does not
    // carry over.
    support::Kernel fresh;
    fresh.RegisterAll();
    OwnDevice(fresh);
    fresh.env().HideElement(u"transmitter_variables", k);
    Lines expected;
    // The expected texts are gathered in table order. This matches the order in which the builds
    // add them to the error list.
    for (const SensorMenu& m : TheSensorMenus()) {
      EXPECT_EQ(fresh.Build(fixture::U(m.name), kernel::kMenu), S_OK);
      if (SensorOf(m.name) == k) calls::Append(expected, MissingTexts(m));
    }
    EXPECT_EQ(fresh.env().Errors(), expected);
  }
}

TEST_F(SensorMenuTest, SensorLabelsAreTheElementDescriptionsOfTheValueArray) {
  const Json array = k_.Describe(u"transmitter_variables", kernel::kArray);
  ASSERT_EQ(array["Elements"].size(), 16u);
  for (const SensorMenu& m : TheSensorMenus()) {
    // This skips the information, trim-point and pressure menus. "menu_sensor_info" is also
    // dropped by its "_info" suffix, which leaves the sixteen per-sensor menus.
    if (m.name.ends_with("_info") || m.name.ends_with("_trim_points") || m.name == "menu_pres_sensor") continue;
    // SensorOf gives the element index. For example, menu_sensor_9 is compared with element 9's
    // Description, "Pressure".
    EXPECT_EQ(array["Elements"][SensorOf(m.name)]["Description"], m.label) << m.name;
  }
}

// ------------------------------------------------------------ path outcomes

TEST(SensorMenuPaths, EveryOutcomeOfAPathWithItsText) {
  // One path of a one-digit and of a two-digit sensor made to meet each
  // outcome, and the DD's own examples. A hidden element or member is one
  // the kernel answers no item for; a redirected member names another item.
  struct Case {
    std::string menu;
    int hiddenElement;         // -1: none
    std::string hiddenMember;  // "collection.MEMBER"
    std::string redirected;    // "collection.MEMBER"
    std::string target;
    // The kind the redirected member is made to name. It is 0 where no member is redirected.
    LONG kind;
    size_t entry;       // from 0
    std::string taken;  // the entry in short
    Lines reports;
  };
  // These are the value paths of a one-digit and a two-digit sensor. They are written in the
  // "collection.MEMBER" form that split takes apart.
  const std::string dv2 = "device_variable_2.DIGITAL_VALUE", dv13 = "device_variable_13.DIGITAL_VALUE";
  // A hidden element costs both of the menu's paths, while a hidden member costs only its own
  // path. A redirect to a non-menu kind empties the entry with a "not a menu kind" text. A
  // redirect to a menu, edit display or method fills the entry without any text.
  const Case cases[] = {
      // Sensor 2, its value on line 6475.
      {"menu_sensor_2", 2, "", "", "", 0, 0, "-/0", {Nothing("6475, 34"), Nothing("6476, 34")}},
      {"menu_sensor_2", -1, dv2, "", "", 0, 0, "-/0", {Nothing("6475, 34")}},
      {"menu_sensor_2", -1, "", dv2, "device_variable_5", kernel::kCollection, 0, "-/0", {NotMenuKind("6475, 34")}},
      {"menu_sensor_2", -1, "", dv2, "read_pv", kernel::kCommand, 0, "-/0", {NotMenuKind("6475, 34")}},
      {"menu_sensor_2", -1, "", dv2, "dp_range_values", kernel::kArray, 0, "-/0", {NotMenuKind("6475, 34")}},
      {"menu_sensor_2", -1, "", dv2, "serial_num", kernel::kRefreshRelation, 0, "-/0", {NotMenuKind("6475, 34")}},
      {"menu_sensor_2", -1, "", dv2, "device_variable_2_unit", kernel::kUnitRelation, 0, "-/0",
       {NotMenuKind("6475, 34")}},
      {"menu_sensor_2", -1, "", dv2, "range_w_as_one", kernel::kWriteAsOneRelation, 0, "-/0",
       {NotMenuKind("6475, 34")}},
      {"menu_sensor_2", -1, "", dv2, "root_menu", kernel::kMenu, 0, "root_menu Menu/0", {}},
      {"menu_sensor_2", -1, "", dv2, "Rerange_Edit_Display", kernel::kEditDisplay, 0,
       "Rerange_Edit_Display EditDisplay/0", {}},
      {"menu_sensor_2", -1, "", dv2, "zero_trim", kernel::kMethod, 0, "zero_trim Method/0", {}},
      // Sensor 13, its value on line 6978, column 35.
      {"menu_sensor_13", 13, "", "", "", 0, 0, "-/0", {Nothing("6978, 35"), Nothing("6979, 35")}},
      {"menu_sensor_13", -1, dv13, "", "", 0, 0, "-/0", {Nothing("6978, 35")}},
      {"menu_sensor_13", -1, "", dv13, "device_variable_5", kernel::kCollection, 0, "-/0", {NotMenuKind("6978, 35")}},
      {"menu_sensor_13", -1, "", dv13, "read_pv", kernel::kCommand, 0, "-/0", {NotMenuKind("6978, 35")}},
      {"menu_sensor_13", -1, "", dv13, "dp_range_values", kernel::kArray, 0, "-/0", {NotMenuKind("6978, 35")}},
      {"menu_sensor_13", -1, "", dv13, "pvUnitRelation", kernel::kUnitRelation, 0, "-/0", {NotMenuKind("6978, 35")}},
      {"menu_sensor_13", -1, "", dv13, "root_menu", kernel::kMenu, 0, "root_menu Menu/0", {}},
      {"menu_sensor_13", -1, "", dv13, "Rerange_Edit_Display", kernel::kEditDisplay, 0,
       "Rerange_Edit_Display EditDisplay/0", {}},
      {"menu_sensor_13", -1, "", dv13, "loop_test", kernel::kMethod, 0, "loop_test Method/0", {}},
      // The DD's examples.
      {"menu_sensor_2", -1, "device_variable_2.DIGITAL_UNITS", "", "", 0, 1, "-/01", {Nothing("6476, 34")}},
      {"menu_sensor_4", -1, "", "device_variable_4.DIGITAL_VALUE", "device_variable_4", kernel::kCollection, 0, "-/0",
       {NotMenuKind("6572, 34")}},
      {"menu_sensor_1_info", -1, "", "device_variable_1.DEVICE_FAMILY", "device_variable_1", kernel::kCollection, 0,
       "-/0", {NotMenuKind("6437, 34")}},
      {"menu_sensor_0_info", -1, "device_variable_0.SENSOR_SERIAL_NUMBER", "", "", 0, 9, "-/0",
       {Nothing("6393, 34")}},
      {"menu_sensor_4_trim_points", -1, "", "device_variable_4.MINIMUM_TRIM_DIFFERENTIAL", "read_pv",
       kernel::kCommand, 8, "-/0", {NotMenuKind("6611, 34")}},
      {"menu_sensor_6_info", -1, "device_variable_6.SENSOR_SERIAL_NUMBER", "", "", 0, 9, "-/0",
       {Nothing("6693, 34")}},
      {"menu_sensor_9_trim_points", -1, "", "device_variable_9.TRIM_POINT_UNITS", "device_variable_9",
       kernel::kCollection, 0, "-/0", {NotMenuKind("6859, 34")}},
      {"menu_sensor_11", -1, "", "device_variable_11.DIGITAL_UNITS", "device_variable_11", kernel::kCollection, 1,
       "-/01", {NotMenuKind("6914, 35")}},
      {"menu_sensor_12_info", -1, "device_variable_12.DAMPING_VALUE", "", "", 0, 8, "-/0", {Nothing("6966, 35")}},
      {"menu_pres_sensor", -1, "", "device_variable_0.DIGITAL_UNITS", "device_variable_0", kernel::kCollection, 1,
       "-/0", {NotMenuKind("7082, 34")}},
      {"menu_sensor_info", -1, "device_variable_0.MINIMUM_SPAN", "", "", 0, 6, "-/0", {Nothing("7100, 34")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu + " " + std::to_string(c.hiddenElement) + " " + c.hiddenMember + " " + c.redirected + " " +
                 c.target);
    // Each case uses its own kernel, so one case's hides and redirects cannot reach the next.
    support::Kernel k;
    k.RegisterAll();
    OwnDevice(k);
    if (c.hiddenElement >= 0) k.env().HideElement(u"transmitter_variables", c.hiddenElement);
    // Splits at the first dot. "device_variable_2.DIGITAL_VALUE" gives the collection
    // "device_variable_2" and the member "DIGITAL_VALUE".
    auto split = [](const std::string& path) {
      const size_t dot = path.find('.');
      return std::pair{path.substr(0, dot), path.substr(dot + 1)};
    };
    if (!c.hiddenMember.empty()) {
      const auto [collection, member] = split(c.hiddenMember);
      k.env().HideMember(fixture::U(collection), fixture::U(member));
    }
    if (!c.redirected.empty()) {
      const auto [collection, member] = split(c.redirected);
      Redirect(k, collection, member, c.target, c.kind);
    }
    ASSERT_EQ(k.Build(fixture::U(c.menu), kernel::kMenu), S_OK);
    EXPECT_EQ(k.env().Errors(), c.reports);
    // The entry keeps its place and qualifiers; the others are as resolved.
    Lines expected = Entries(c.menu);
    // Only the entry the case targets takes its short form. For example, entry 1 of menu_sensor_11
    // becomes "-/01".
    expected[c.entry] = c.taken;
    // A hidden element empties every path entry, not just the targeted one. For example,
    // menu_sensor_2 with element 2 hidden expects "-/0", "-/01" and the info menu entry.
    if (c.hiddenElement >= 0) expected = Unresolved(expected);
    EXPECT_EQ(ShortList(k.Describe(fixture::U(c.menu), kernel::kMenu)["Items"]), expected);
  }
}

TEST_F(SensorMenuTest, AHiddenAnswerHidesOnlyThatElementOrMember) {
  k_.env().HideElement(u"transmitter_variables", 7);
  k_.env().HideMember(u"device_variable_6", u"SENSOR_SERIAL_NUMBER");
  // Element 7 hidden costs both of sensor 7's paths. Sensor 8's information menu is untouched.
  EXPECT_EQ(Build("menu_sensor_7"), (Lines{Nothing("6722, 34"), Nothing("6723, 34")}));
  // Sensor 6's own menu does not use SENSOR_SERIAL_NUMBER. Only its information menu reports, on
  // that member's line.
  EXPECT_EQ(Build("menu_sensor_6"), Lines{});
  EXPECT_EQ(Build("menu_sensor_6_info"), Lines{Nothing("6693, 34")});
  EXPECT_EQ(Build("menu_sensor_8_info"), Lines{});
  // The array and the collection themselves keep them.
  EXPECT_EQ(k_.Describe(u"transmitter_variables", kernel::kArray)["Elements"].size(), 16u);
  EXPECT_EQ(k_.Describe(u"device_variable_6", kernel::kCollection)["Members"].size(), 23u);
}

// ------------------------------------------------------------ rebuilds and failures

TEST_F(SensorMenuTest, ARebuildOnOneObjectGivesTheSameEntriesAgain) {
  // Each menu is paired with its entry count, as Entries gives it. Sensor 3 is at or below 9, so
  // its information menu has 11 entries, while sensor 14's has 10.
  const std::pair<const char*, size_t> menus[] = {{"menu_sensor_3", 3},      {"menu_sensor_3_info", 11},
                                                   {"menu_sensor_3_trim_points", 9}, {"menu_sensor_14_info", 10},
                                                   {"menu_pres_sensor", 4},  {"menu_sensor_info", 9}};
  for (const auto& [name, count] : menus) {
    SCOPED_TRACE(name);
    Build(name);
    const Json first = State(name);
    k_.ClearTrace();
    Build(name);
    EXPECT_EQ(State(name), first);
    EXPECT_EQ(first["Items"].size(), count);
    // A rebuild sets the label, creates a fresh list and installs it, in that order. The list is
    // not reused from the first build.
    EXPECT_EQ(support::Only(k_.Trace(), {"new MenuItemList", "IMenuAttrs.Items", "IMenuAttrs.Label"}),
              (Lines{"IMenuAttrs.Label(" + calls::Quoted(first["Label"].get<std::string>()) + ")", "new MenuItemList",
                     "IMenuAttrs.Items(<MenuItemList>)"}));
  }
}

TEST_F(SensorMenuTest, AFailingLabelInstallsNoList) {
  k_.ClearTrace();
  // The injection fails the first Label call. The build stops there, before any list is created.
  k_.Rec().Inject({1, "IMenuAttrs.Label", E_ABORT});
  Build("menu_sensor_5", E_ABORT);
  EXPECT_EQ(k_.Trace(), Lines{"IMenuAttrs.Label(\"Mass rate\")"});
  // An empty object shows that neither the label nor a list reached the menu.
  EXPECT_EQ(State("menu_sensor_5"), Json::object());
}

TEST_F(SensorMenuTest, AFailureAtEntryNLeavesEntriesOneToNMinusOneAndEveryCountAsBefore) {
  const Lines all = Entries("menu_sensor_5_info");
  com::Ptr<IDispatch> obj = k_.Attrs(u"menu_sensor_5_info", kernel::kMenu);
  for (const char* member : {"new MenuItem", "IMenuItem.Reference", "IMenuItemList.Add"}) {
    // For each of the three creation or add steps, the n-th call fails, with n running over all
    // eleven entries of this information menu.
    for (size_t n = 1; n <= all.size(); ++n) {
      SCOPED_TRACE(std::string(member) + " " + std::to_string(n));
      const ULONG kernelRefs = RefCount(k_.env().kernel()), modelRefs = RefCount(k_.env().model()),
                  objRefs = RefCount(obj.get());
      k_.ClearTrace();
      // The fault is cleared after the compute, so the State and RefCount calls that follow run
      // without it.
      k_.Rec().Inject({static_cast<int>(n), member, E_ABORT});
      com::Ptr<IMenuAttrs> result;
      EXPECT_EQ(Compute("menu_sensor_5_info", k_.env().kernel(), k_.env().model(), &result), E_ABORT);
      EXPECT_FALSE(result);
      k_.Rec().ClearFaults();
      const Json state = State("menu_sensor_5_info");
      EXPECT_EQ(state["Label"], kInfoLabel);
      // The entries added before the failing call remain. For example, with n at 3, the first two
      // entries are present and the third is not.
      EXPECT_EQ(ShortList(state["Items"]), Lines(all.begin(), all.begin() + static_cast<long>(n - 1)));
      EXPECT_EQ(RefCount(k_.env().kernel()), kernelRefs);
      EXPECT_EQ(RefCount(k_.env().model()), modelRefs);
      EXPECT_EQ(RefCount(obj.get()), objRefs);
    }
  }
  // A later request builds label and list anew from the start.
  EXPECT_EQ(Build("menu_sensor_5_info"), Lines{});
  EXPECT_EQ(Items("menu_sensor_5_info"), all);
}

// A null kernel fails after the label and list, and after one "new MenuItem", which is the point
// where the first path would be resolved.
TEST_F(SensorMenuTest, ANullKernelFailsAtTheFirstPathAfterLabelAndList) {
  k_.ClearTrace();
  com::Ptr<IMenuAttrs> result;
  EXPECT_EQ(Compute("menu_sensor_10", nullptr, k_.env().model(), &result), E_POINTER);
  EXPECT_FALSE(result);
  EXPECT_EQ(k_.Trace(), Concat({MenuHead("Uncorrected flow rate positive counter"), {"new MenuItem"}}));
  EXPECT_EQ(State("menu_sensor_10"),
            (Json{{"Label", "Uncorrected flow rate positive counter"}, {"Items", Json::array()}}));
}

TEST_F(SensorMenuTest, ANullComponentModelFailsOnlyWhenATextIsDue) {
  // With every element and member present, no menu writes a text, so a null component model is
  // never touched.
  for (const SensorMenu& m : TheSensorMenus()) EXPECT_EQ(Compute(m.name, k_.env().kernel(), nullptr), S_OK) << m.name;
  // LIMIT_STATUS is the fourth member of sensor 3's information menu. It does not appear on
  // menu_sensor_3 itself, which still succeeds.
  k_.env().HideMember(u"device_variable_3", u"LIMIT_STATUS");
  EXPECT_EQ(Compute("menu_sensor_3", k_.env().kernel(), nullptr), S_OK);
  EXPECT_EQ(Compute("menu_sensor_3_info", k_.env().kernel(), nullptr), E_POINTER);
  // Entries 1 to 3 stand; the fourth found no report to write to.
  EXPECT_EQ(Items("menu_sensor_3_info"),
            (Lines{"Family_var3 Variable/0", "Classification_var3 Variable/0", "PDQ_var3 Variable/0"}));
}

TEST(SensorMenuNulls, ANullAnswerOrAFailedCreationFailsTheBuildAndLeavesNothingAlive) {
  struct Case {
    std::string menu;
    const char* member;
    standin::FaultMode mode;
    HRESULT expected;
    Lines reports;
  };
  using standin::FaultMode;
  const Case cases[] = {
      {"menu_sensor_7", "IKernel.GetArrayAttrs", FaultMode::kNoObject, E_POINTER, {}},
      {"menu_sensor_7", "IKernel.GetArrayAttrs", FaultMode::kForeign, E_NOINTERFACE, {}},
      {"menu_sensor_7", "IArrayAttrs.Item", FaultMode::kNoObject, E_POINTER, {}},
      {"menu_sensor_7", "IItem.ArrayAttrs", FaultMode::kNoObject, E_POINTER, {}},
      {"menu_sensor_7", "IItem.ItemRef", FaultMode::kNoObject, E_POINTER, {}},
      {"menu_sensor_7", "IMenuAttrs.get_Items", FaultMode::kNoObject, E_POINTER, {}},
      {"menu_sensor_7", "IKernel.GetCollectionMember", FaultMode::kForeign, E_NOINTERFACE, {}},
      {"menu_sensor_7", "new MenuItemList", FaultMode::kStatus, E_ABORT, {}},
      {"menu_sensor_7", "new MenuItem", FaultMode::kStatus, E_ABORT, {}},
      {"menu_sensor_7", "new ItemRef", FaultMode::kStatus, E_ABORT, {}},
      {"menu_sensor_7", "IErrorReport.AddError", FaultMode::kStatus, E_ABORT, {}},
      {"menu_sensor_7", "IComponentModel.ErrorReport", FaultMode::kNoObject, E_POINTER, {}},
      // No collection face is what the path meets: handed on, the member
      // step finds nothing, one text.
      {"menu_sensor_7", "IItem.CollectionAttrs", FaultMode::kNoObject, S_OK, {Nothing("6722, 34")}},
  };
  // The count of live texts is taken before any case runs, and each case must return to it.
  const long texts = com::LiveTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu + " " + c.member + " " + std::to_string(static_cast<int>(c.mode)));
    {
      support::Kernel k;
      k.RegisterAll();
      OwnDevice(k);
      // The reports need a path that does not resolve.
      if (std::string(c.member).find("Error") != std::string::npos) k.env().HideElement(u"transmitter_variables", 7);
      // Each case fails the first call of its member. The mode decides whether the call returns no
      // object, a foreign object or the E_ABORT status.
      k.Rec().Inject({1, c.member, E_ABORT, c.mode});
      com::Ptr<IUnknown> obj, result;
      EXPECT_EQ(k.Build(fixture::U(c.menu), kernel::kMenu, &obj, &result), c.expected);
      // A result object comes back only when the build succeeds.
      EXPECT_EQ(static_cast<bool>(result), c.expected == S_OK);
      // The object reported is always the registered attrs object, even when the build fails.
      EXPECT_EQ(obj.get(), k.Attrs(fixture::U(c.menu), kernel::kMenu).get());
      EXPECT_EQ(k.env().Errors(), c.reports);
    }
    EXPECT_EQ(standin::LiveObjects(), 0);
    EXPECT_EQ(com::LiveTexts(), texts);
  }
}

// ------------------------------------------------------------ names that are none of them

TEST_F(SensorMenuTest, ANameThatIsNoSensorMenuRunsNoBuilderAndLeavesTheObjectUnchanged) {
  com::Ptr<IDispatch> attrs = k_.Attrs(u"menu_sensor_0", kernel::kMenu);
  // None of these is a known menu. Sensors 10 to 15 have no trim-point menu, index 16 is out of
  // range, and the rest differ from real names only in letter case.
  const char* names[] = {"menu_sensor_10_trim_points", "menu_sensor_11_trim_points", "menu_sensor_12_trim_points",
                         "menu_sensor_13_trim_points", "menu_sensor_14_trim_points", "menu_sensor_15_trim_points",
                         "menu_sensor_16",             "Menu_sensor_0",              "MENU_SENSOR_0",
                         "menu_sensor_0_Info",         "menu_sensor_9_Trim_Points",  "Menu_Pres_Sensor",
                         "menu_sensor_INFO"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    k_.ClearTrace();
    com::Ptr<IUnknown> obj, result;
    // Building these names on menu_sensor_0's attrs object changes nothing. SetUp never builds
    // that menu, so its state stays an empty object.
    EXPECT_EQ(k_.BuildOn(attrs, fixture::U(name), kernel::kMenu, &obj, &result), S_OK);
    EXPECT_EQ(k_.Trace(), Lines{});
    EXPECT_EQ(obj.get(), attrs.get());
    EXPECT_EQ(result.get(), attrs.get());
    EXPECT_EQ(standin::Describe(attrs.get()), Json::object());
  }
}

// ------------------------------------------------------------ the whole tree

TEST(MenuTree, EveryMenuOverABuildOfEveryItem) {
  support::Kernel k;
  // Tracing is off; this test checks only built state, never calls.
  k.Rec().SetTracing(false);
  k.RegisterAll();
  // The dynamic variables on device variables 0 to 3, so that every path of
  // every menu resolves.
  fixture::Codes(k, {0, 1, 2, 3});
  const auto built = support::BuiltItems();
  // This build runs over the whole catalogue in order. Menus can therefore find every item they
  // name already built.
  ASSERT_EQ(built.size(), 673u);  // every item of the catalogue
  for (const auto& item : built) ASSERT_EQ(k.Build(item.name, item.kind), S_OK) << com::ToUtf8(item.name);

  std::map<std::string, Json> menus;
  // A std::map keeps the menus sorted by name, so the traversal below and any failure messages
  // come out in a stable order.
  for (const auto& item : k.env().Items())
    if (item.kind == kernel::kMenu) menus[com::ToUtf8(item.name)] = standin::Describe(item.attrs.get());
  ASSERT_EQ(menus.size(), 69u);

  // Every reference names a registered item of that name and kind; every
  // path resolves.
  std::map<std::string, int> named;  // menu -> entries naming it
  int entries = 0, empty = 0;
  for (const auto& [name, menu] : menus) {
    for (const Json& e : menu["Items"]) {
      ++entries;
      // A null Reference is a path that did not resolve. After the codes fixture, none is
      // expected.
      if (e["Reference"].is_null()) {
        ++empty;
        continue;
      }
      const std::string target = e["Reference"]["Name"], kind = e["Reference"]["Kind"];
      EXPECT_TRUE(k.env().Find(fixture::U(target), host::ParseKind(kind))) << name << ": " << target << " " << kind;
      // named counts how many entries, across all menus, name each menu. A menu that no entry
      // names reads as 0 through operator[].
      if (kind == "Menu") ++named[target];
    }
  }
  EXPECT_EQ(entries, 487);
  EXPECT_EQ(empty, 0);

  // From root_menu 61 menus are reached; the eight others are reached by none.
  std::set<std::string> reached = {"root_menu"};
  std::vector<std::string> todo = {"root_menu"};
  // This is a depth-first walk with an explicit stack. insert().second is true only on a menu's
  // first visit, so each menu is pushed once and cycles end.
  while (!todo.empty()) {
    const std::string m = todo.back();
    todo.pop_back();
    for (const Json& e : menus[m]["Items"])
      if (!e["Reference"].is_null() && e["Reference"]["Kind"] == "Menu" &&
          reached.insert(e["Reference"]["Name"].get<std::string>()).second)
        todo.push_back(e["Reference"]["Name"]);
  }
  // Of the 69 menus, 61 are reached from root_menu and eight are not.
  EXPECT_EQ(reached.size(), 61u);
  std::set<std::string> unreached;
  for (const auto& [name, menu] : menus)
    if (!reached.count(name)) unreached.insert(name);
  EXPECT_EQ(unreached, (std::set<std::string>{"hot_key", "View_Xmtr_Vars", "Xmtr_Units_Menu", "Set_Range_Point_Menu",
                                              "Dyn_Var_Units_Menu", "upload_variables", "menu_pres_sensor",
                                              "menu_sensor_info"}));

  // Each per-sensor menu is named once, the information overview once, the
  // pressure-sensor menu never, the sensor trim menu twice.
  for (const SensorMenu& m : TheSensorMenus()) {
    // The pressure-sensor menu is named by no entry. Every other sensor menu, including the
    // information overview, is named exactly once.
    const int expected = m.name == "menu_pres_sensor" ? 0 : 1;
    EXPECT_EQ(named[m.name], expected) << m.name;
  }
  EXPECT_EQ(named["Sensor_Trim_Menu"], 2);

  // With both value arrays empty the path entries are the empty ones: the
  // qualifiers of the 487 entries by what they name.
  fixture::FillArray(k, u"transmitter_variables", {});
  fixture::FillArray(k, u"dynamic_variables", {});
  std::map<std::string, std::map<std::string, int>> byKind;  // "path" or kind -> qualifiers -> entries
  for (const auto& [name, menu] : menus) {
    ASSERT_EQ(k.Build(fixture::U(name), kernel::kMenu), S_OK) << name;
    const Json state = k.Describe(fixture::U(name), kernel::kMenu);
    for (const Json& e : state["Items"]) {
      std::string q;
      if (e.contains("Qualifier"))
        for (const Json& f : e["Qualifier"]) q += std::to_string(f.get<int>());
      ++byKind[e["Reference"].is_null() ? "path" : e["Reference"]["Kind"].get<std::string>()][q];
    }
  }
  using Row = std::map<std::string, int>;
  // The rows sum to the 487 entries: 308 path entries, 89 variables, 64 menus, 16 collections, 6
  // methods and 4 edit displays.
  EXPECT_EQ(byKind, (std::map<std::string, Row>{{"path", {{"0", 283}, {"01", 25}}},
                                                {"Variable", {{"", 7}, {"0", 53}, {"01", 29}}},
                                                {"Menu", {{"", 46}, {"1", 18}}},
                                                {"Collection", {{"", 16}}},
                                                {"Method", {{"", 6}}},
                                                {"EditDisplay", {{"", 4}}}}));
}

}  // namespace
