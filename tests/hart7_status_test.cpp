// The HART 7 status code tables, the extended field device status byte, the
// loop current mode, and the physical signaling, flag assignment and loop
// current mode tables.
#include <string>
#include <vector>

#include "calls.h"
#include "support.h"

namespace {

using Lines = std::vector<std::string>;
using standin::Json;

std::string Quoted(const std::string& text) { return Json(text).dump(); }

void Append(Lines& out, const Lines& more, const std::string& indent = "") {
  for (const auto& line : more) out.push_back(indent + line);
}

// The class step of a variable that sets the given classes.
Lines ClassStep(const std::vector<int>& classes) {
  Lines out = {"IVarAttrs.ClassFlags()"};
  Append(out, calls::ClassReset());
  for (int c : classes) {
    out.push_back("IVarAttrs.ClassFlags()");
    out.push_back("IVarClassFlags.Flag(I4& " + std::to_string(c) + ", True)");
  }
  return out;
}

// Type code, size 1 and largest value of an enumeration.
Lines EnumHead(int largest) {
  return {"IVarAttrs.Type()",     "IVarType.TypeCode(I4& 4)",
          "IVarAttrs.Type()",     "IVarType.Size(I2& 1)",
          "IVarAttrs.Type()",     "IVarType.LargestEnumValue(I4& " + std::to_string(largest) + ")"};
}

struct Row {
  int number;
  std::string description;
  std::string help;
};

// The values of a code table, written in its builder.
Lines WrittenValues(const std::vector<Row>& rows) {
  Lines out;
  for (const Row& r : rows) {
    const std::string n = std::to_string(r.number);
    Append(out, {"new EnumValue", "IEnumValue.Value(I4 " + n + ")", "IEnumValue.Description(" + Quoted(r.description) + ")",
                 "IEnumValue.Help(" + Quoted(r.help) + ")", "IVarAttrs.Type()",
                 "IVarType.AddEnumValue(I4 " + n + ", <EnumValue>)"});
  }
  return out;
}

// One copied description: a new reference, the kernel's answer (with the
// table's nested build, where given), the walk to the entry.
Lines Copy(const std::string& table, int number, const Lines& nestedBuild = {}) {
  Lines out = {"new ItemRef", "IItemRef.Init(&" + Quoted(table) + ", I4& 0)",
               "IKernel.GetVarAttrs(<ItemRef " + Quoted(table) + " 0>)"};
  if (!nestedBuild.empty()) {
    out.push_back(">> IDDDataModel.ComputeVarAttrs(" + Quoted(table) + ")");
    Append(out, nestedBuild, "  ");
    out.push_back("<< 0x00000000");
  }
  Append(out, {"IVarAttrs.Item()", "IItem.VarAttrs()", "IVarAttrs.Type()",
               "IVarType.EnumValue(I4 " + std::to_string(number) + ")", "IEnumValue.get_Description()"});
  return out;
}

class Hart7Status : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.RegisterVariables();
    k_.ClearTrace();
  }
  support::Kernel k_;
};

const std::vector<Row> kLoopCurrentModeRows = {{0, "Disabled", ""}, {1, "Enabled", ""}};

TEST_F(Hart7Status, ClassFirstCodeTableTrace) {
  ASSERT_EQ(k_.BuildVar(u"standardized_status_1_codes"), S_OK);
  Lines expected = ClassStep({12});
  Append(expected, EnumHead(1));
  Append(expected, WrittenValues({{1, "Reserved|fr|r?serv?|de|reserviert", ""}}));
  EXPECT_EQ(k_.Trace(), expected);
}

TEST_F(Hart7Status, TypeFirstCodeTableTrace) {
  ASSERT_EQ(k_.BuildVar(u"flag_assignment"), S_OK);
  Lines expected = EnumHead(4);
  Append(expected,
         WrittenValues({{1, "Multisnsr dev|fr|App multicapteur|de|Mehrsensorenger?t|kt|marutisennsa- debaisu",
                         "Multi Sensor Field Device|fr|Instrument multicapteur|de|Mehrfachsensor Feldger?t"
                         "|kt|marutisennsa- fwi-rudodebaisu"},
                        {2,
                         "Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req|de|Befehl #39, EEPROM Steuerung "
                         "ben?t.|kt|komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto",
                         ""},
                        {4, "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru buriltuzi debaisu",
                         ""}}));
  Append(expected, ClassStep({12}));
  EXPECT_EQ(k_.Trace(), expected);
}

// Label, help, class 4 and no handling; each value copies its text, the
// first through a nested build of the code table.
TEST_F(Hart7Status, LoopCurrentModeTrace) {
  ASSERT_EQ(k_.BuildVar(u"loop_current_mode"), S_OK);

  Lines table = ClassStep({12});
  Append(table, EnumHead(1));
  Append(table, WrittenValues(kLoopCurrentModeRows));

  Lines expected = {"IVarAttrs.Label(\"Loop current mode\")",
                    "IVarAttrs.Help(\"Loop Current Mode- Indicates whether the loop current is active or fixed "
                    "(i.e., the device is in multi-drop)\")"};
  Append(expected, ClassStep({4}));
  Append(expected, EnumHead(1));
  for (const Row& r : kLoopCurrentModeRows) {
    const std::string n = std::to_string(r.number);
    Append(expected, {"new EnumValue", "IEnumValue.Value(I4 " + n + ")"});
    Append(expected, Copy("loop_current_mode_codes", r.number, r.number == 0 ? table : Lines{}));
    Append(expected, {"IEnumValue.Description(" + Quoted(r.description) + ")", "IEnumValue.Help(\"\")",
                      "IVarAttrs.Type()", "IVarType.AddEnumValue(I4 " + n + ", <EnumValue>)"});
  }
  EXPECT_EQ(k_.Trace(), expected);

  const Json state = k_.Describe(u"loop_current_mode");
  EXPECT_FALSE(state.contains("Handling"));
  EXPECT_EQ(state["ClassFlags"], Json::array({4}));
}

// ---- final state of every code table

struct TableCase {
  const char16_t* name;
  bool typeFirst;
  int largest;
  std::vector<int> numbers;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << com::ToUtf8(c.name); }

class CodeTable : public Hart7Status, public ::testing::WithParamInterface<TableCase> {};

TEST_P(CodeTable, FinalState) {
  const TableCase& c = GetParam();
  ASSERT_EQ(k_.BuildVar(c.name), S_OK);

  const Json state = k_.Describe(c.name);
  EXPECT_FALSE(state.contains("Label"));
  EXPECT_FALSE(state.contains("Help"));
  EXPECT_FALSE(state.contains("Handling"));
  EXPECT_EQ(state["ClassFlags"], Json::array({12}));
  const Json& type = state["Type"];
  EXPECT_EQ(type["TypeCode"], 4);
  EXPECT_EQ(type["Size"], 1);
  EXPECT_EQ(type["LargestEnumValue"], c.largest);
  std::vector<int> numbers;
  for (const Json& v : type["EnumValues"]) {
    numbers.push_back(v["Value"].get<int>());
    EXPECT_FALSE(v["Description"].get<std::string>().empty());
    EXPECT_TRUE(v.contains("Help"));
  }
  EXPECT_EQ(numbers, c.numbers);

  // Block order, and no call outside the two blocks.
  const Lines trace = k_.Trace();
  const Lines others = support::Only(trace, {"IVarAttrs.Label", "IVarAttrs.Help", "IVarAttrs.Handling",
                                             "IVarAttrs.ConstantUnit", "new ItemRef", "IKernel."});
  EXPECT_TRUE(others.empty());
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), c.typeFirst ? "IVarAttrs.Type()" : "IVarAttrs.ClassFlags()");
  EXPECT_EQ(trace.back(), c.typeFirst ? "IVarClassFlags.Flag(I4& 12, True)"
                                      : "IVarType.AddEnumValue(I4 " + std::to_string(c.numbers.back()) +
                                            ", <EnumValue>)");
}

INSTANTIATE_TEST_SUITE_P(
    All, CodeTable,
    ::testing::Values(TableCase{u"trim_point_codes", false, 3, {0, 1, 2, 3}},
                      TableCase{u"capture_mode_codes", false, 2, {0, 1, 2}},
                      TableCase{u"physical_layer_type_codes", false, 1, {0, 1}},
                      TableCase{u"lock_device_status_codes", false, 16, {1, 2, 4, 8, 16}},
                      TableCase{u"process_data_status", false, 3, {0, 1, 2, 3}},
                      TableCase{u"limit_status", false, 3, {0, 1, 2, 3}},
                      TableCase{u"device_family_status", false, 8, {8}},
                      TableCase{u"extended_device_status_codes", false, 4, {1, 2, 4}},
                      TableCase{u"standardized_status_0_codes", false, 64, {1, 2, 4, 8, 16, 32, 64}},
                      TableCase{u"standardized_status_1_codes", false, 1, {1}},
                      TableCase{u"standardized_status_2_codes", false, 2, {1, 2}},
                      TableCase{u"standardized_status_3_codes", false, 8, {1, 4, 8}},
                      TableCase{u"analog_channel_flags", false, 1, {0, 1}},
                      TableCase{u"analog_channel_saturated_codes", false, 8, {1, 2, 4, 8}},
                      TableCase{u"analog_channel_fixed_codes", false, 8, {1, 2, 4, 8}},
                      TableCase{u"physical_signaling_codes", true, 6, {0, 1, 2, 3, 6}},
                      TableCase{u"flag_assignment", true, 4, {1, 2, 4}},
                      TableCase{u"loop_current_mode_codes", false, 1, {0, 1}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return com::ToUtf8(info.param.name); });

// The texts that other variables copy, as the tables hand them out.
TEST_F(Hart7Status, TextsThatOthersCopy) {
  struct Text {
    const char16_t* table;
    int number;
    std::string description;
  };
  const Text texts[] = {
      {u"physical_signaling_codes", 2, "RS-485|fr|RS 485|kt|.b.RS-485.e."},
      {u"physical_signaling_codes", 6, "Spcl|fr|Sp?cial|de|Sonder|kt|supesyaru"},
      {u"standardized_status_1_codes", 1, "Reserved|fr|r?serv?|de|reserviert"},
      {u"analog_channel_fixed_codes", 8, "Quinary Analog Channel Fixed"},
      {u"extended_device_status_codes", 2, "Device variable alert"},
  };
  for (const Text& t : texts) {
    ASSERT_EQ(k_.BuildVar(t.table), S_OK);
    const Json values = k_.Describe(t.table)["Type"]["EnumValues"];
    bool found = false;
    for (const Json& v : values)
      if (v["Value"] == t.number) {
        EXPECT_EQ(v["Description"], t.description) << com::ToUtf8(t.table);
        found = true;
      }
    EXPECT_TRUE(found) << com::ToUtf8(t.table) << " " << t.number;
  }
}

// ---- the extended field device status byte

TEST_F(Hart7Status, ExtendedFieldDeviceStatus) {
  ASSERT_EQ(k_.BuildVar(u"extended_fld_device_status"), S_OK);
  const Json state = k_.Describe(u"extended_fld_device_status");
  EXPECT_EQ(state["Label"], "Ext dev status");
  EXPECT_EQ(state["Help"], "Extended Field Device Status- This provides additional Device Status information");
  EXPECT_EQ(state["ClassFlags"], Json::array({7, 9, 10}));
  EXPECT_EQ(state["Handling"], (Json{{"Write", false}, {"Read", true}}));
  const Json& type = state["Type"];
  EXPECT_EQ(type["TypeCode"], 5);
  EXPECT_EQ(type["Size"], 1);
  EXPECT_EQ(type["LargestBitMask"], 4);

  struct Bit {
    int mask;
    const char* description;
    int statusClass;
  };
  const Bit bits[] = {{1, "Maintenance required", 0}, {2, "Device variable alert", 1}, {4, "Critical Power Failure", 0}};
  ASSERT_EQ(type["BitEnumValues"].size(), std::size(bits));
  for (size_t i = 0; i < std::size(bits); ++i) {
    const Json& b = type["BitEnumValues"][i];
    EXPECT_EQ(b["Mask"], bits[i].mask);
    EXPECT_EQ(b["Description"], bits[i].description);
    EXPECT_EQ(b["Help"], "");
    EXPECT_TRUE(b["Reference"].is_null());
    EXPECT_TRUE(b["ClassFlags"].is_null());
    EXPECT_EQ(b["StatusClasses"]["Flags"], Json::array({bits[i].statusClass}));
    EXPECT_EQ(b["StatusClasses"]["OutputClasses"], Json::array());
  }

  // One lookup per bit, each by its mask.
  EXPECT_EQ(support::Only(k_.Trace(), {"IVarType.EnumValue"}),
            (Lines{"IVarType.EnumValue(I4 1)", "IVarType.EnumValue(I4 2)", "IVarType.EnumValue(I4 4)"}));
}

TEST_F(Hart7Status, HartSevenTwinHasEqualContent) {
  ASSERT_EQ(k_.BuildVar(u"extended_fld_device_status"), S_OK);
  ASSERT_EQ(k_.BuildVar(u"extended_fld_device_status_H7"), S_OK);
  EXPECT_EQ(k_.Describe(u"extended_fld_device_status_H7"), k_.Describe(u"extended_fld_device_status"));
}

// The bit texts are those the code table holds when the build runs.
TEST_F(Hart7Status, ExtendedStatusFollowsTheCodeTable) {
  ASSERT_EQ(k_.BuildVar(u"extended_fld_device_status"), S_OK);
  ASSERT_TRUE(k_.env().SetEnumDescription(u"extended_device_status_codes", 2, u"Variable alert|de|Variablenalarm"));
  k_.ClearTrace();
  ASSERT_EQ(k_.BuildVar(u"extended_fld_device_status"), S_OK);
  EXPECT_EQ(support::Only(k_.Trace(), {"IKernel.GetVarAttrs"}).size(), 3u);
  const Json bits = k_.Describe(u"extended_fld_device_status")["Type"]["BitEnumValues"];
  EXPECT_EQ(bits[0]["Description"], "Maintenance required");
  EXPECT_EQ(bits[1]["Description"], "Variable alert|de|Variablenalarm");
}

// ---- failures while copying

struct CopyFault {
  const char* name;
  const char* member;
  int nth;
  standin::FaultMode mode;
  size_t valuesLeft;  // values of loop_current_mode added before the failure
};

void PrintTo(const CopyFault& c, std::ostream* os) { *os << c.name; }

class LoopCurrentModeFault : public Hart7Status, public ::testing::WithParamInterface<CopyFault> {};

TEST_P(LoopCurrentModeFault, EndsTheBuildAndKeepsWhatWasAdded) {
  const CopyFault& c = GetParam();
  k_.Rec().Inject({c.nth, c.member, E_FAIL, c.mode});

  com::Ptr<IVarAttrs> result;
  EXPECT_TRUE(FAILED(k_.BuildVar(u"loop_current_mode", &result)));
  EXPECT_FALSE(result);
  const Json state = k_.Describe(u"loop_current_mode");
  const Json values = state["Type"].value("EnumValues", Json::array());
  ASSERT_EQ(values.size(), c.valuesLeft);
  if (c.valuesLeft) {
    EXPECT_EQ(values[0]["Description"], "Disabled");
  }
  EXPECT_EQ(support::Only(k_.Trace(), {"IEnumValue.Description("}).size(), c.valuesLeft);
}

INSTANTIATE_TEST_SUITE_P(
    All, LoopCurrentModeFault,
    ::testing::Values(CopyFault{"FirstLookupFails", "IKernel.GetVarAttrs", 1, standin::FaultMode::kStatus, 0},
                      CopyFault{"SecondLookupFails", "IKernel.GetVarAttrs", 2, standin::FaultMode::kStatus, 1},
                      CopyFault{"KernelAnswersNothing", "IKernel.GetVarAttrs", 2, standin::FaultMode::kNoObject, 1},
                      CopyFault{"KernelAnswersForeignObject", "IKernel.GetVarAttrs", 1, standin::FaultMode::kForeign, 0},
                      CopyFault{"EntryMissing", "IVarType.EnumValue", 2, standin::FaultMode::kNoObject, 1},
                      CopyFault{"NestedTableBuildFails", "IVarType.AddEnumValue", 1, standin::FaultMode::kStatus, 0}),
    [](const ::testing::TestParamInfo<CopyFault>& info) { return std::string(info.param.name); });

}  // namespace
