// The edit display and the relations: exact call sequences, final states,
// following the dynamic-variable mapping, rebuilds (the stale unit variable
// among them), null answers, the whole description as ddhost dumps it, and
// the primary variable's mapping followed through the device's own arrays.
#include <set>
#include <string>
#include <vector>

#include "calls.h"
#include "host/session.h"
#include "path_fixture.h"

namespace {

using calls::AddVarRef;
using calls::Concat;
using calls::KindTest;
using calls::LiteralElement;
using calls::MemberLookup;
using calls::NewRef;
using calls::NewVarRefs;
using calls::Quoted;
using calls::RefArg;
using calls::Report;
using Lines = std::vector<std::string>;
using standin::Json;

// Every reported text starts with this source path, then ':' and a position string such as "7217,
// 30".
const std::string kSource = R"(C:\\OSTREL_DTMv3\\dd\\OSTREL_DTM_v1.ddl)";
// These build the exact texts the kernel records, so tests can compare error lists verbatim.
std::string Nothing(const std::string& position) { return kSource + ":" + position + ": reference evaluates to Nothing"; }
std::string NotVariable(const std::string& position) {
  return kSource + ":" + position + ": reference must evaluate to variables";
}
// The label is compared byte for byte with what the edit display sets.
const std::string kRangeLabel = "Range values|fr|Valeurs ?chelle|de|Werte Me?spannen|kt|rennzi hanni";

// A null reference becomes "-" so that empty slots keep their place in comparisons instead of
// vanishing.
Lines Names(const Json& refs) {
  Lines out;
  for (const Json& r : refs) out.push_back(r.is_null() ? "-" : r["Name"].get<std::string>());
  return out;
}
// Same as Names, for entries that wrap their reference under "Reference".
Lines ItemNames(const Json& items) {
  Lines out;
  for (const Json& i : items) out.push_back(i["Reference"].is_null() ? "-" : i["Reference"]["Name"].get<std::string>());
  return out;
}

// A path of the variable form that resolves: array step, member step, one
// kind read.
Lines Resolved(int index, const std::string& collection, const std::string& member) {
  // This is the expected trace of a path that succeeds: element `index` of dynamic_variables, the
  // member lookup in that collection, then a kind test with 1.
  return Concat({LiteralElement("dynamic_variables", index), MemberLookup(collection, member), KindTest(1)});
}

class RelationTest : public ::testing::Test {
 protected:
  // Every test starts with the full catalogue registered, so any item can be built.
  void SetUp() override { k_.RegisterAll(); }

  // Element i of dynamic_variables is mapped to device variable codes[i]. The default maps element
  // i to device_variable_i; {1, 1, 2, 3} would send element 0 to device variable 1.
  void Device(std::vector<int> codes = {0, 1, 2, 3}) {
    fixture::DeviceVariables(k_);
    fixture::DynamicVariables(k_, codes);
  }
  // Only the texts added by this build are returned: the error list is sliced from its size before
  // the call.
  Lines Build(const std::string& name, LONG kind, HRESULT expected = S_OK) {
    const size_t before = k_.env().Errors().size();
    EXPECT_EQ(k_.Build(fixture::U(name), kind), expected) << name;
    const auto errors = k_.env().Errors();
    return Lines(errors.begin() + static_cast<long>(before), errors.end());
  }
  Json State(const std::string& name, LONG kind) { return k_.Describe(fixture::U(name), kind); }
  Json Unit(const std::string& name) { return State(name, kernel::kUnitRelation); }

  support::Kernel k_;
};

// ------------------------------------------------------------ call sequences

TEST_F(RelationTest, TheEditDisplayFillsBothListsLastEntryFirst) {
  Device();
  k_.ClearTrace();
  EXPECT_EQ(Build("Rerange_Edit_Display", kernel::kEditDisplay), Lines{});
  // Each entry is its path calls, then a new item, its Reference, a fetch of the list and an Add
  // with I4 1 and 0. The state below shows upper before lower although lower was added first, so
  // this Add puts each new entry in front.
  auto entry = [](const Lines& reference, const std::string& refArg, const std::string& list) {
    return Concat({reference,
                   {"new EditDisplayItem", "IEditDisplayItem.Reference(" + refArg + ")", "IEditDisplayAttrs.get_" + list + "()",
                    "IEditDisplayItemList.Add(<EditDisplayItem>, I4& 1, I4& 0)"}});
  };
  // The label is set first. Then each list is created and installed before any of its entries is
  // resolved and added.
  EXPECT_EQ(k_.Trace(),
            Concat({{"IEditDisplayAttrs.Label(" + Quoted(kRangeLabel) + ")", "new EditDisplayItemList",
                     "IEditDisplayAttrs.DisplayItems(<EditDisplayItemList>)"},
                    entry(Resolved(0, "device_variable_0", "LOWER_SENSOR_LIMIT"), RefArg("LSL_var0", 0), "DisplayItems"),
                    entry(Resolved(0, "device_variable_0", "UPPER_SENSOR_LIMIT"), RefArg("USL_var0", 0), "DisplayItems"),
                    {"new EditDisplayItemList", "IEditDisplayAttrs.EditItems(<EditDisplayItemList>)"},
                    entry(NewRef("lowerRange_value", 0), RefArg("lowerRange_value", 0), "EditItems"),
                    entry(NewRef("upperRange_value", 0), RefArg("upperRange_value", 0), "EditItems")}));
  const Json state = State("Rerange_Edit_Display", kernel::kEditDisplay);
  EXPECT_EQ(state["Label"], kRangeLabel);
  EXPECT_EQ(ItemNames(state["DisplayItems"]), (Lines{"USL_var0", "LSL_var0"}));
  EXPECT_EQ(ItemNames(state["EditItems"]), (Lines{"upperRange_value", "lowerRange_value"}));
}

TEST_F(RelationTest, WithoutElementZeroTheDisplayItemsStayEmptyInTheirPlaces) {
  fixture::FillArray(k_, u"dynamic_variables", {});
  // The lower limit's path (7217) is resolved before the upper's (7216), so its text comes first.
  EXPECT_EQ(Build("Rerange_Edit_Display", kernel::kEditDisplay), (Lines{Nothing("7217, 30"), Nothing("7216, 30")}));
  const Json state = State("Rerange_Edit_Display", kernel::kEditDisplay);
  EXPECT_EQ(ItemNames(state["DisplayItems"]), (Lines{"-", "-"}));
  EXPECT_EQ(ItemNames(state["EditItems"]), (Lines{"upperRange_value", "lowerRange_value"}));
  // A sensor limit that is not a variable.
  Device();
  // The upper limit now names a method, so only its path (7216) is refused, as not a variable.
  fixture::FillCollection(k_, u"device_variable_0",
                          {{u"UPPER_SENSOR_LIMIT", u"loop_test", kernel::kMethod}, {u"LOWER_SENSOR_LIMIT", u"LSL_var0"}});
  EXPECT_EQ(Build("Rerange_Edit_Display", kernel::kEditDisplay), Lines{NotVariable("7216, 30")});
  // The refused upper limit leaves a null slot at the front; it is not dropped from the list.
  EXPECT_EQ(ItemNames(State("Rerange_Edit_Display", kernel::kEditDisplay)["DisplayItems"]), (Lines{"-", "LSL_var0"}));
}

// These are the eleven variable stems a device variable's unit relation governs, in list order.
// Each gets the device variable's number appended.
const char* const kGoverned[] = {"Value_var",          "USL_var",        "LSL_var",        "MinimumSpan_var",
                                 "LowerTrimPoint_var", "UpperTrimPoint_var", "MinimumLTP_var", "MaximumLTP_var",
                                 "MinimumUTP_var",     "MaximumUTP_var", "MinimumTrimDiff_var"};

// The whole number is appended, giving Units_var12 and Value_var12. No path calls appear: the unit
// variable and the items are made straight from names.
TEST_F(RelationTest, DeviceVariableTwelvesUnitRelationNamesItsVariablesWithTheWholeNumber) {
  k_.ClearTrace();
  EXPECT_EQ(Build("device_variable_12_unit", kernel::kUnitRelation), Lines{});
  Lines expected =
      Concat({NewRef("Units_var12", 0), {"IUnitSpecifier.UnitVar(" + RefArg("Units_var12", 0) + ")"},
              NewVarRefs("IUnitSpecifier.Items")});
  for (const char* stem : kGoverned) {
    const std::string name = stem + std::string("12");
    calls::Append(expected, Concat({NewRef(name, 0), AddVarRef("IUnitSpecifier.get_Items", RefArg(name, 0))}));
  }
  EXPECT_EQ(k_.Trace(), expected);
}

TEST_F(RelationTest, EveryDeviceVariableHasItsUnitRelation) {
  for (int n = 0; n < 16; ++n) {
    const std::string k = std::to_string(n);
    SCOPED_TRACE(k);
    Build("device_variable_" + k + "_unit", kernel::kUnitRelation);
    Lines governed;
    for (const char* stem : kGoverned) governed.push_back(stem + k);
    const Json state = Unit("device_variable_" + k + "_unit");
    // Every referenced entry carries the Variable kind, starting with the unit variable itself.
    EXPECT_EQ(state["UnitVar"], (Json{{"Name", "Units_var" + k}, {"Kind", "Variable"}}));
    EXPECT_EQ(Names(state["Items"]), governed);
    for (const Json& r : state["Items"]) EXPECT_EQ(r["Kind"], "Variable");
  }
}

TEST_F(RelationTest, PvUnitRelationFollowsElementZeroThenNamesItsThreeVariables) {
  Device();
  k_.ClearTrace();
  EXPECT_EQ(Build("pvUnitRelation", kernel::kUnitRelation), Lines{});
  // The unit variable is reached through element 0's DIGITAL_UNITS, and the resolved item's
  // reference is read before UnitVar is set.
  Lines expected = Concat({Resolved(0, "device_variable_0", "DIGITAL_UNITS"),
                           {"IItem.ItemRef()", "IUnitSpecifier.UnitVar(" + RefArg("Units_var0", 0) + ")"},
                           NewVarRefs("IUnitSpecifier.Items")});
  const std::pair<const char*, const char*> paths[] = {{"DIGITAL_VALUE", "Value_var0"},
                                                       {"UPPER_SENSOR_LIMIT", "USL_var0"},
                                                       {"LOWER_SENSOR_LIMIT", "LSL_var0"},
                                                       {"MINIMUM_SPAN", "MinimumSpan_var0"}};
  for (const auto& [member, variable] : paths)
    calls::Append(expected, Concat({Resolved(0, "device_variable_0", member),
                                    AddVarRef("IUnitSpecifier.get_Items", RefArg(variable, 0))}));
  // Four items follow element 0 through paths; the last three are fixed names with no path.
  for (const char* name : {"upperRange_value", "lowerRange_value", "PV_Value"})
    calls::Append(expected, Concat({NewRef(name, 0), AddVarRef("IUnitSpecifier.get_Items", RefArg(name, 0))}));
  EXPECT_EQ(k_.Trace(), expected);
  const Json state = Unit("pvUnitRelation");
  EXPECT_EQ(state["UnitVar"]["Name"], "Units_var0");
  EXPECT_EQ(Names(state["Items"]), (Lines{"Value_var0", "USL_var0", "LSL_var0", "MinimumSpan_var0",
                                          "upperRange_value", "lowerRange_value", "PV_Value"}));
}

TEST_F(RelationTest, QvUnitRelationWithoutElementThreeSetsNoUnitAndAnEmptyList) {
  Device({0, 1, 2});
  k_.ClearTrace();
  // Element 3 is absent. Its unit-variable path (7457) fails before the items list is installed,
  // and its one item path (7458) fails after.
  EXPECT_EQ(Build("qvUnitRelation", kernel::kUnitRelation), (Lines{Nothing("7457, 27"), Nothing("7458, 27")}));
  EXPECT_EQ(k_.Trace(), Concat({LiteralElement("dynamic_variables", 3), Report(Nothing("7457, 27")),
                                NewVarRefs("IUnitSpecifier.Items"), LiteralElement("dynamic_variables", 3),
                                Report(Nothing("7458, 27"))}));
  const Json state = Unit("qvUnitRelation");
  EXPECT_FALSE(state.contains("UnitVar"));  // never put
  EXPECT_EQ(state["Items"], Json::array());
  // Secondary on device variable 12; the tertiary's value missing.
  Device({0, 12, 2});
  fixture::FillCollection(k_, u"device_variable_2", {{u"DIGITAL_UNITS", u"Units_var2"}});
  EXPECT_EQ(Build("svUnitRelation", kernel::kUnitRelation), Lines{});
  EXPECT_EQ(Unit("svUnitRelation")["UnitVar"]["Name"], "Units_var12");
  EXPECT_EQ(Names(Unit("svUnitRelation")["Items"]), Lines{"Value_var12"});
  EXPECT_EQ(Build("tvUnitRelation", kernel::kUnitRelation), Lines{Nothing("7452, 27")});
  EXPECT_EQ(Unit("tvUnitRelation")["UnitVar"]["Name"], "Units_var2");
  EXPECT_EQ(Unit("tvUnitRelation")["Items"], Json::array());
}

TEST_F(RelationTest, SerialNumInstallsTheRefreshListBeforeItsPathAndTheTriggerAfter) {
  fixture::DeviceVariables(k_);
  fixture::FillArray(k_, u"dynamic_variables", {});
  k_.ClearTrace();
  // Even with element 0 missing the build returns S_OK: a failed path is reported and its entry is
  // skipped.
  EXPECT_EQ(Build("serial_num", kernel::kRefreshRelation), Lines{Nothing("7231, 52")});
  // The refresh list is installed before its path is tried, so it exists but stays empty. The
  // trigger list and its fixed entry come afterwards.
  EXPECT_EQ(k_.Trace(),
            Concat({NewVarRefs("IRefreshSpecifier.RefreshItems"), LiteralElement("dynamic_variables", 0),
                    Report(Nothing("7231, 52")), NewVarRefs("IRefreshSpecifier.TriggerItems"),
                    NewRef("primary_variable_code", 0),
                    AddVarRef("IRefreshSpecifier.get_TriggerItems", RefArg("primary_variable_code", 0))}));
  EXPECT_EQ(State("serial_num", kernel::kRefreshRelation),
            (Json{{"RefreshItems", Json::array()},
                  {"TriggerItems", {{{"Name", "primary_variable_code"}, {"Kind", "Variable"}}}}}));
}

TEST_F(RelationTest, RangeWriteAsOneAppendsUpperThenLower) {
  k_.ClearTrace();
  EXPECT_EQ(Build("range_w_as_one", kernel::kWriteAsOneRelation), Lines{});
  Lines expected = {"new WriteAsOneItemList", "IWriteAsOneSpecifier.Items(<WriteAsOneItemList>)"};
  // Unlike the edit display, this Add passes I4 0 and 0 and appends, so upper stays ahead of
  // lower.
  for (const char* name : {"upperRange_value", "lowerRange_value"})
    calls::Append(expected, Concat({NewRef(name, 0),
                                    {"new WriteAsOneItem", "IWriteAsOneItem.Reference(" + RefArg(name, 0) + ")",
                                     "IWriteAsOneSpecifier.get_Items()",
                                     "IWriteAsOneItemList.Add(<WriteAsOneItem>, I4& 0, I4& 0)"}}));
  EXPECT_EQ(k_.Trace(), expected);
  // A second build still leaves two entries, not four: rebuilding replaces the list rather than
  // extending it.
  Build("range_w_as_one", kernel::kWriteAsOneRelation);
  EXPECT_EQ(ItemNames(State("range_w_as_one", kernel::kWriteAsOneRelation)["Items"]),
            (Lines{"upperRange_value", "lowerRange_value"}));
}

// ------------------------------------------------------------ following the mapping

TEST_F(RelationTest, EverythingOnElementZeroMovesWithThePrimaryVariable) {
  for (int pv : {0, 1, 3}) {
    const std::string n = std::to_string(pv);
    SCOPED_TRACE(n);
    // Element 0 goes to device variable pv while the other elements keep their defaults. Index 4
    // of each menu is its damping entry.
    Device({pv, 1, 2, 3});
    Build("Dyn_Var_Units_Menu", kernel::kMenu);
    EXPECT_EQ(ItemNames(State("Dyn_Var_Units_Menu", kernel::kMenu)["Items"]), Lines{"Units_var" + n});
    for (const char* menu : {"Signal_Cond_Menu", "Analog_Out_Menu"}) {
      Build(menu, kernel::kMenu);
      EXPECT_EQ(ItemNames(State(menu, kernel::kMenu)["Items"])[4], "DampingValue_var" + n);
    }
    Build("Rerange_Edit_Display", kernel::kEditDisplay);
    EXPECT_EQ(ItemNames(State("Rerange_Edit_Display", kernel::kEditDisplay)["DisplayItems"]),
              (Lines{"USL_var" + n, "LSL_var" + n}));
    Build("serial_num", kernel::kRefreshRelation);
    EXPECT_EQ(Names(State("serial_num", kernel::kRefreshRelation)["RefreshItems"]), Lines{"SerialNumber_var" + n});
    Build("pvUnitRelation", kernel::kUnitRelation);
    EXPECT_EQ(Unit("pvUnitRelation")["UnitVar"]["Name"], "Units_var" + n);
    EXPECT_EQ(Names(Unit("pvUnitRelation")["Items"])[0], "Value_var" + n);
  }
  // Across all three mappings and every rebuild, nothing is reported.
  EXPECT_EQ(k_.env().Errors(), Lines{});
}

TEST_F(RelationTest, ARebuildWithoutTheMappingKeepsTheEarlierUnitVariable) {
  // Not mended: the relation keeps the unit it had beside the new list.
  Device();
  // The first build, with the mapping, sets UnitVar to Units_var0.
  Build("pvUnitRelation", kernel::kUnitRelation);
  fixture::FillArray(k_, u"dynamic_variables", {});
  // The unit-variable path and the four item paths each fail once.
  EXPECT_EQ(Build("pvUnitRelation", kernel::kUnitRelation),
            (Lines{Nothing("7432, 27"), Nothing("7433, 27"), Nothing("7434, 27"), Nothing("7435, 27"),
                   Nothing("7436, 27")}));
  const Json state = Unit("pvUnitRelation");
  EXPECT_EQ(state["UnitVar"]["Name"], "Units_var0");
  // Only the three fixed-name items remain, while the unit variable left by the earlier build
  // stays beside them.
  EXPECT_EQ(Names(state["Items"]), (Lines{"upperRange_value", "lowerRange_value", "PV_Value"}));
}

// ------------------------------------------------------------ failures

TEST_F(RelationTest, ANullAnswerWhereAnObjectIsNeededFailsTheBuild) {
  // Each case makes the nth call of one member report the given failure and hand back no object.
  struct Case {
    std::string item;
    LONG kind;
    std::string member;
    int nth;
  };
  const Case cases[] = {
      {"device_variable_3_unit", kernel::kUnitRelation, "IUnitSpecifier.get_Items", 4},
      {"pvUnitRelation", kernel::kUnitRelation, "IItem.ItemRef", 2},  // the unit variable read once more
      {"pvUnitRelation", kernel::kUnitRelation, "IKernel.GetArrayAttrs", 3},
      {"serial_num", kernel::kRefreshRelation, "IRefreshSpecifier.get_TriggerItems", 1},
      {"range_w_as_one", kernel::kWriteAsOneRelation, "IWriteAsOneSpecifier.get_Items", 2},
      {"Rerange_Edit_Display", kernel::kEditDisplay, "IEditDisplayAttrs.get_EditItems", 1},
      {"Rerange_Edit_Display", kernel::kEditDisplay, "IItem.CollectionAttrs", 1},
  };
  Device();
  // This string count is taken once, and every case must end with the same count, so failed builds
  // leave no text objects alive.
  const long texts = com::LiveTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item + " " + c.member);
    k_.ClearTrace();
    k_.Rec().Inject({c.nth, c.member, E_FAIL, standin::FaultMode::kNoObject});
    com::Ptr<IUnknown> result;
    // The result out-pointer lets the test check that a failed build hands back nothing.
    const HRESULT hr = k_.Build(fixture::U(c.item), c.kind, nullptr, &result);
    // A collection answered as nothing is handed on: its member is then not found.
    if (c.member == "IItem.CollectionAttrs") {
      EXPECT_EQ(hr, S_OK);
      // The missing collection surfaces as the lower limit's path (7217) failing; the build itself
      // still succeeds.
      EXPECT_EQ(k_.env().Errors().back(), Nothing("7217, 30"));
    } else {
      EXPECT_EQ(hr, E_POINTER);
      EXPECT_FALSE(result);
    }
    EXPECT_EQ(com::LiveTexts(), texts);
  }
}

TEST_F(RelationTest, KernelAndComponentModelAreNeededOnlyByPaths) {
  // The Compute methods are called with a null kernel and component model. Relations built only
  // from names succeed, while any item with a path into dynamic_variables returns E_POINTER.
  auto compute = [&](const std::string& name, LONG kind) {
    com::Ptr<IDispatch> obj = k_.Attrs(fixture::U(name), kind);
    com::Bstr n(fixture::U(name));
    IDDDataModel* m = k_.model();
    switch (kind) {
      case kernel::kUnitRelation: {
        com::Ptr<IUnitSpecifier> o, r;
        obj.query(o);
        // The name and the attrs object are passed by address, as the Compute signatures take
        // them.
        return m->ComputeUnitSpecifier(nullptr, nullptr, n.addressof(), o.addressof(), r.put());
      }
      case kernel::kRefreshRelation: {
        com::Ptr<IRefreshSpecifier> o, r;
        obj.query(o);
        return m->ComputeRefreshSpecifier(nullptr, nullptr, n.addressof(), o.addressof(), r.put());
      }
      case kernel::kWriteAsOneRelation: {
        com::Ptr<IWriteAsOneSpecifier> o, r;
        obj.query(o);
        return m->ComputeWriteAsOneSpecifier(nullptr, nullptr, n.addressof(), o.addressof(), r.put());
      }
      // Every kind not matched above is taken as the edit display, the only other kind this lambda
      // is called with.
      default: {
        com::Ptr<IEditDisplayAttrs> o, r;
        obj.query(o);
        return m->ComputeEditDisplayAttrs(nullptr, nullptr, n.addressof(), o.addressof(), r.put());
      }
    }
  };
  for (int n = 0; n < 16; ++n)
    EXPECT_EQ(compute("device_variable_" + std::to_string(n) + "_unit", kernel::kUnitRelation), S_OK);
  EXPECT_EQ(compute("range_w_as_one", kernel::kWriteAsOneRelation), S_OK);
  EXPECT_EQ(compute("pvUnitRelation", kernel::kUnitRelation), E_POINTER);
  EXPECT_EQ(compute("serial_num", kernel::kRefreshRelation), E_POINTER);
  EXPECT_EQ(compute("Rerange_Edit_Display", kernel::kEditDisplay), E_POINTER);
}

// ------------------------------------------------------------ the whole description

// The 27 paths into dynamic_variables of menus, the edit display and relations.
const std::set<std::string> kDynamicPositions = {
    "6252, 30", "6253, 30", "6254, 30", "6255, 34", "6288, 34", "6291, 30", "6292, 30", "6293, 30", "6314, 30",
    "6316, 30", "7204, 30", "7277, 32", "7366, 37", "7216, 30", "7217, 30", "7231, 52", "7432, 27", "7433, 27",
    "7434, 27", "7435, 27", "7436, 27", "7445, 27", "7446, 27", "7451, 27", "7452, 27", "7457, 27", "7458, 27"};

TEST(Dump, ShowsTheMenusTheEditDisplayAndTheRelationsWithOneTextPerUnmappedPath) {
  host::Module module;
  std::string error;
  // PALOMET_MODULE_PATH names the built module that is loaded for the dump.
  ASSERT_TRUE(module.Load(PALOMET_MODULE_PATH, &error)) << error;
  Json dump;
  {
    // The session lives in its own scope so that all its objects are released before CanUnloadNow
    // is asked.
    host::Session session(module);
    ASSERT_EQ(session.Open(), S_OK);
    ASSERT_EQ(session.RegisterAll(), S_OK);
    // Tracing is switched off before the dump; only its output and its error texts are checked.
    session.env().rec().SetTracing(false);
    ASSERT_EQ(session.Dump(&dump), S_OK);
  }
  std::map<std::string, Json> items;
  // Items are keyed by "name/kind", so one name under different kinds stays separate.
  for (const Json& item : dump["items"]) items[item["name"].get<std::string>() + "/" + item["kind"].get<std::string>()] = item;

  const Json& root = items["root_menu/Menu"];
  EXPECT_EQ(root["Label"], "Online|fr|Exploitation|de|Online|kt|onnrainn");
  ASSERT_EQ(root["Items"].size(), 12u);
  EXPECT_EQ(root["Items"][0], (Json{{"Reference", {{"Name", "Device_Setup"}, {"Kind", "Menu"}}}}));
  EXPECT_EQ(root["Items"][1], (Json{{"Reference", nullptr}, {"Qualifier", {0, 1}}}));
  EXPECT_EQ(root["Items"][8], (Json{{"Reference", {{"Name", "primary_variable_code"}, {"Kind", "Variable"}}},
                                    {"Qualifier", {0}}}));
  const Json& display = items["Rerange_Edit_Display/EditDisplay"];
  // No mapping is set up here, so both display items resolve to nothing and stay as null slots.
  EXPECT_EQ(display["DisplayItems"], (Json{{{"Reference", nullptr}}, {{"Reference", nullptr}}}));
  EXPECT_EQ(display["EditItems"][0]["Reference"]["Name"], "upperRange_value");
  // Without a mapping the unit variable is never put, and only the three fixed items remain.
  EXPECT_FALSE(items["pvUnitRelation/UnitRelation"].contains("UnitVar"));
  EXPECT_EQ(items["pvUnitRelation/UnitRelation"]["Items"].size(), 3u);
  EXPECT_EQ(items["device_variable_9_unit/UnitRelation"]["UnitVar"]["Name"], "Units_var9");
  EXPECT_EQ(items["serial_num/RefreshRelation"]["RefreshItems"], Json::array());
  EXPECT_EQ(items["serial_num/RefreshRelation"]["TriggerItems"].size(), 1u);
  EXPECT_EQ(items["range_w_as_one/WriteAsOneRelation"]["Items"].size(), 2u);

  // One text for each path into dynamic_variables, none twice.
  std::map<std::string, int> texts;
  const std::string prefix = kSource + ":";
  for (const Json& e : dump["errors"]) {
    const std::string text = e.get<std::string>();
    // Texts from any other source are skipped.
    if (text.rfind(prefix, 0) != 0) continue;
    // Eight characters take exactly a position such as "7217, 30".
    const std::string position = text.substr(prefix.size(), 8);
    if (kDynamicPositions.count(position)) ++texts[text];
  }
  // Each of the 27 positions is reported, and the loop below checks that none is reported twice.
  EXPECT_EQ(texts.size(), 27u);
  for (const auto& [text, count] : texts) EXPECT_EQ(count, 1) << text;
  // The session was destroyed above, so the module must report that it can unload.
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

// ------------------------------------------------------------ the device's own arrays

TEST(DeviceArrays, ThePrimaryVariableCodeMovesMenusTheEditDisplayAndRelations) {
  // The device's own arrays are used here, with no fixture. Setting primary_variable_code to 0 or
  // 1 must move every element-zero path accordingly.
  for (int code : {0, 1}) {
    const std::string n = std::to_string(code);
    SCOPED_TRACE(n);
    support::Kernel k;
    k.RegisterAll();
    // SetValue reports success as a bool; the value is stored as a 2-byte integer.
    ASSERT_TRUE(k.env().SetValue(u"primary_variable_code", *com::Variant::I2(static_cast<SHORT>(code))));
    auto build = [&](const char16_t* name, LONG kind) {
      EXPECT_EQ(k.Build(name, kind), S_OK);
      return k.Describe(name, kind);
    };
    EXPECT_EQ(ItemNames(build(u"Dyn_Var_Units_Menu", kernel::kMenu)["Items"]), Lines{"Units_var" + n});
    EXPECT_EQ(ItemNames(build(u"Signal_Cond_Menu", kernel::kMenu)["Items"])[4], "DampingValue_var" + n);
    EXPECT_EQ(ItemNames(build(u"Analog_Out_Menu", kernel::kMenu)["Items"])[4], "DampingValue_var" + n);
    EXPECT_EQ(ItemNames(build(u"Rerange_Edit_Display", kernel::kEditDisplay)["DisplayItems"]),
              (Lines{"USL_var" + n, "LSL_var" + n}));
    EXPECT_EQ(Names(build(u"serial_num", kernel::kRefreshRelation)["RefreshItems"]), Lines{"SerialNumber_var" + n});
    const Json pv = build(u"pvUnitRelation", kernel::kUnitRelation);
    EXPECT_EQ(pv["UnitVar"], (Json{{"Name", "Units_var" + n}, {"Kind", "Variable"}}));
    EXPECT_EQ(Names(pv["Items"]), (Lines{"Value_var" + n, "USL_var" + n, "LSL_var" + n, "MinimumSpan_var" + n,
                                         "upperRange_value", "lowerRange_value", "PV_Value"}));
    // The transmitter's own element 0 does not move.
    EXPECT_EQ(ItemNames(build(u"View_Xmtr_Vars", kernel::kMenu)["Items"]), Lines{"Value_var0"});
    EXPECT_EQ(ItemNames(build(u"Xmtr_Units_Menu", kernel::kMenu)["Items"]), Lines{"Units_var0"});
    // None of the paths of menus, the edit display and relations is reported.
    for (const std::string& text : k.env().Errors())
      EXPECT_EQ(kDynamicPositions.count(text.substr(kSource.size() + 1, 8)), 0u) << text;
  }
}

}  // namespace
