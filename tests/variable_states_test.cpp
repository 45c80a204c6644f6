// The final state of every variable of the value arrays, the index
// variables, the loop, the dynamic variables and device variables 0 and 1,
// from one table; each variable of device variable 1 against its twin of
// device variable 0.
#include <optional>
#include <string>
#include <vector>

#include "device_texts.h"
#include "path_fixture.h"

namespace {

using fixture::U;
using standin::Json;
using std::nullopt;
using std::optional;
using std::string;

// Takes read first but stores Write first; kRead, kReadWrite and kWrite name the three
// combinations the tables use.
Json Handling(bool read, bool write) { return {{"Write", write}, {"Read", read}}; }
const Json kRead = Handling(true, false);
const Json kReadWrite = Handling(true, true);
const Json kWrite = Handling(false, true);

// A type of code 0 with the numeric defaults; only the display format is required, and the edit
// format stays "%G" unless given.
Json Float(const string& display, const string& edit = "%G") {
  return {{"TypeCode", 0}, {"ScalingFactor", 1}, {"DisplayFormat", display}, {"EditFormat", edit}, {"NumericFlag", 0}};
}
// A type of code 3 with its size and scaling, e.g. Unsigned(4, 3.125E-05) for the update period.
Json Unsigned(int size, double scale = 1, const string& display = "%G") {
  return {{"TypeCode", 3},      {"Size", size},    {"ScalingFactor", scale}, {"DisplayFormat", display},
          {"EditFormat", "%G"}, {"NumericFlag", 0}};
}
// Entries of the tables mostly leave the help empty.
Json Entry(int value, const string& description, const string& help = "") {
  return {{"Value", value}, {"Description", description}, {"Help", help}};
}
// The largest value is given, not computed from the values, e.g. Units_var0 lists only 19 with
// largest 19, and Family_var0 only 250.
Json Enumerated(int largest, std::vector<Json> values) {
  return {{"TypeCode", 4}, {"Size", 1}, {"LargestEnumValue", largest}, {"EnumValues", values}};
}

// A variable's state in the order the kernel shows it; what is absent was never put.
Json Var(optional<string> label, optional<string> help, std::vector<int> classes, optional<Json> handling, Json type,
         optional<string> unit = nullopt) {
  // An empty optional leaves its key out, so nullopt means the attribute was never put, while an
  // empty string, as Simulated_var0's help, means it was put empty.
  Json j = Json::object();
  if (label) j["Label"] = *label;
  if (help) j["Help"] = *help;
  // ClassFlags and Type are always present in the expected state.
  j["ClassFlags"] = classes;
  if (handling) j["Handling"] = *handling;
  j["Type"] = type;
  if (unit) j["ConstantUnit"] = *unit;
  return j;
}

const string kNotUsed = "Not used|fr|Non utilis?|de|Nicht verwendet|kt|siyousinai";
const string kFamilyHelp =
    "Device Family- Indicates the family (i.e, pressure, temperature, flow, etc.) that the device variable belongs.";
const string kClassificationHelp =
    "Classification- Indicates the unit code expansion table used for a particular dynamic or device variable.";
const string kPdqHelp =
    "Process Data Quality- Indicates the overall process data quality of the device variable value.";
const string kLsHelp =
    "Limit Status- Indicates whether the device variable is limited (i.e., not responding to a process).";
const string kStatusHelp =
    "Device Family Status- Indicates additional status information on a device variable for a specific device "
    "family.";

// An index variable: no handling; the array by its reference, its element indices 0 to n-1.
Json IndexVar(optional<string> label, optional<string> help, int cls, const string& array, int n, bool warningMessage) {
  // Index values run 0 to n-1, e.g. n = 16 gives 0 to 15.
  Json values = Json::array();
  for (int i = 0; i < n; ++i) values.push_back(i);
  // Index variables get type code 6, size 1, and the array referenced by its name and kind.
  Json j = Var(
      label, help, {cls}, nullopt,
      {{"TypeCode", 6}, {"Size", 1}, {"IndexedArray", {{"Name", array}, {"Kind", "Array"}}}, {"IndexValues", values}});
  // Only the four dynamic variable codes pass true and get an Actions list naming warning_message.
  if (warningMessage) j["Actions"] = {{{"Name", "warning_message"}, {"Kind", "Method"}}};
  return j;
}

// A variable name with the state expected after building it.
struct Row {
  string name;
  Json state;
};

// Device variable 0; its labels begin with the prefix.
std::vector<Row> FamilyZero(const string& p) {
  // Shared by every float row that has the display format ".3f" and no edit format of its own.
  const Json threeDecimals = Float(".3f");
  // Every label but those of UpdatePeriod_int_var0 and Simulated_var0 begins with p, and each name
  // ends in "_var0"; the device variable 1 test relies on both.
  return {
      {"Value_var0", Var(p + " Value", nullopt, {9}, kRead, threeDecimals)},
      {"Units_var0", Var(p + " Digital Units", nullopt, {8}, kReadWrite,
                         Enumerated(19, {Entry(19, "m3/h", "Cubic meters per hour")}))},
      {"Family_var0", Var(p + " Dev fmly", kFamilyHelp, {8}, kRead, Enumerated(250, {Entry(250, kNotUsed)}))},
      {"Classification_var0", Var(p + " Class", kClassificationHelp, {8}, kRead,
                                  Enumerated(66, {Entry(66, "Volumetric flow|de|Volumenfluss")}))},
      {"PDQ_var0",
       Var(p + " PDQ", kPdqHelp, {9}, kRead,
           Enumerated(3, {Entry(0, "Bad"), Entry(1, "Poor accuracy"), Entry(2, "Manual / Fixed"), Entry(3, "Good")}))},
      {"LS_var0", Var(p + " LS", kLsHelp, {9}, kRead,
                      Enumerated(3, {Entry(0, "Not limited"), Entry(1, "Low limited"), Entry(2, "High limited"),
                                     Entry(3, "Constant")}))},
      {"Status_var0", Var(p + " Fmly stat", kStatusHelp, {9}, kRead,
                          {{"TypeCode", 5},
                           {"Size", 1},
                           {"LargestBitMask", 8},
                           {"BitEnumValues",
                            {{{"Mask", 8},
                              {"Description", "More device family status available"},
                              {"Help", ""},
                              {"Reference", nullptr},
                              {"ClassFlags", nullptr},
                              {"StatusClasses", {{"Flags", {13}}, {"OutputClasses", Json::array()}}}}}}})},
      {"USL_var0", Var(p + " Upper Sensor Limit", nullopt, {8}, kRead, threeDecimals)},
      {"LSL_var0", Var(p + " Lower Sensor Limit", nullopt, {8}, kRead, threeDecimals)},
      {"MinimumSpan_var0", Var(p + " Minimum Span", nullopt, {8}, kRead, threeDecimals)},
      {"DampingValue_var0",
       Var(p + " Damping Value", texts::kDampingHelp, {8}, kReadWrite, Float(".3f", "8.3f"), "s|kt|.b.s.e.")},
      {"UpdatePeriod_int_var0", Var(nullopt, nullopt, {8}, kRead, Unsigned(4, 3.125E-05), "s")},
      {"SerialNumber_var0", Var(p + " Sensor s/n", nullopt, {8}, kRead, Unsigned(3, 1, "7d"))},
      {"LowerTrimPoint_var0", Var(p + " Lower trim", nullopt, {8}, kRead, threeDecimals)},
      {"UpperTrimPoint_var0", Var(p + " Upper trim", nullopt, {8}, kRead, threeDecimals)},
      {"TrimSupport_var0",
       Var(p + " Trim support", nullopt, {8}, kRead,
           Enumerated(3, {Entry(1, "Lower trim point supported"), Entry(2, "Upper trim point supported"),
                          Entry(3, "Lower and Upper trim point supported")}))},
      {"MinimumLTP_var0", Var(p + " Min lower trim", nullopt, {8}, kRead, threeDecimals)},
      {"MaximumLTP_var0", Var(p + " Max lower trim", nullopt, {8}, kRead, threeDecimals)},
      {"MinimumUTP_var0", Var(p + " Min upper trim", nullopt, {8}, kRead, threeDecimals)},
      {"MaximumUTP_var0", Var(p + " Max upper trim", nullopt, {8}, kRead, threeDecimals)},
      {"MinimumTrimDiff_var0", Var(p + " Min trim diff", nullopt, {8}, kRead, threeDecimals)},
      {"Simulated_var0",
       Var("Simulate", "", {8}, kWrite, Enumerated(1, {Entry(0, "Normal"), Entry(1, "Fixed value")}))},
  };
}

// Seventeen rows: nine named codes, then eight selectors added by the loop.
std::vector<Row> IndexVariables() {
  using texts::kCodeLabels;
  using texts::kIndexHelps;
  std::vector<Row> rows = {
      {"transmitter_variable_code_1", IndexVar(nullopt, kIndexHelps[0], 12, "transmitter_variables", 16, false)},
      {"transmitter_variable_code_2", IndexVar(nullopt, kIndexHelps[1], 12, "transmitter_variables", 16, false)},
      {"transmitter_variable_code_3", IndexVar(nullopt, kIndexHelps[2], 12, "transmitter_variables", 16, false)},
      {"transmitter_variable_code_4", IndexVar(nullopt, kIndexHelps[3], 12, "transmitter_variables", 16, false)},
      {"primary_variable_code", IndexVar(kCodeLabels[0], kIndexHelps[4], 7, "dynamicVariables_PV_SV", 10, true)},
      {"secondary_variable_code", IndexVar(kCodeLabels[1], kIndexHelps[5], 7, "dynamicVariables_PV_SV", 10, true)},
      {"tertiary_variable_code", IndexVar(kCodeLabels[2], kIndexHelps[6], 7, "dynamicVariables_TV_QV", 10, true)},
      {"fourth_variable_code", IndexVar(kCodeLabels[3], kIndexHelps[7], 7, "dynamicVariables_TV_QV", 10, true)},
      {"transmitter_variable_code", IndexVar(nullopt, kIndexHelps[8], 12, "transmitter_variables", 16, false)},
  };
  // The selectors of command 9: no label, no help.
  for (int n = 1; n <= 8; ++n)
    rows.push_back({"device_variable_code_" + std::to_string(n),
                    IndexVar(nullopt, nullopt, 12, "transmitter_variables", 16, false)});
  return rows;
}

std::vector<Row> LoopAndDynamic() {
  // One enumeration shared by transfer_function and transfer_function_var0.
  const Json transfer = Enumerated(1, {Entry(0, "Linear|fr|Lin?aire|de|Linear|kt|rinia"),
                                       Entry(1, "Sq root|fr|Racine carr?e|de|Radiziert|kt|sukuwhea ru-to")});
  return {
      {"response_preambles",
       Var(texts::kResponsePreamblesLabel, texts::kResponsePreamblesHelp, {7}, kReadWrite, Unsigned(1))},
      {"loop_current", Var("Loop current", texts::kLoopCurrentHelp, {4, 9}, nullopt, Float("5.2f"), "mA|kt|.b.mA.e.")},
      {"percentRange", Var(texts::kPercentRangeLabel, texts::kPercentRangeHelp, {2, 9}, kRead, Float(".3f"), "%|kt|%")},
      {"transfer_function", Var("PV Transfer function", texts::kTransferFunctionHelp, {2}, kRead, transfer)},
      {"transfer_function_var0",
       Var(texts::kTransferFunctionVarLabel, texts::kTransferFunctionHelp, {2}, kRead, transfer)},
      {"loop_alarm_code",
       Var(texts::kLoopAlarmLabel, texts::kLoopAlarmHelp, {4}, kReadWrite,
           Enumerated(239, {Entry(0, "Hi|fr|Haut|de|Hoch"), Entry(1, "Lo|fr|Bas|de|Tief"),
                            Entry(239,
                                  "Hold last out valu|fr|Figer der val sortie|de|L.Wert Ausg.geh.|kt|saisinn "
                                  "ho-rudoti")}))},
      {"loop_flags",
       Var("Channel flags", "Analog Channel Flags- Defines the characteristics of the Analog Channel.", {4}, kRead,
           {{"TypeCode", 5},
            {"Size", 1},
            {"LargestBitMask", 1},
            {"BitEnumValues",
             {{{"Mask", 1},
               {"Description", "Analog Output Channel"},
               {"Help", ""},
               {"Reference", nullptr},
               {"ClassFlags", nullptr},
               {"StatusClasses", nullptr}}}}})},
      {"upperRange_value", Var(texts::kUpperRangeLabel, texts::kUpperRangeHelp, {2}, nullopt, Float(".3f", "8.3f"))},
      {"lowerRange_value", Var(texts::kLowerRangeLabel, texts::kLowerRangeHelp, {2}, nullopt, Float(".3f", "8.3f"))},
      {"PV_Value", Var("PV", nullopt, {9}, kRead, Float(".3f"))},
      {"SV_Value", Var("SV", nullopt, {9}, kRead, Float(".3f"))},
      {"TV_Value", Var("TV", nullopt, {9}, kRead, Float(".3f"))},
      {"QV_Value", Var("QV", nullopt, {9}, kRead, Float(".3f"))},
  };
}

// Each test gets its own kernel, with tracing off and everything registered before the test runs.
class VariableStates : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.Rec().SetTracing(false);
    k_.RegisterAll();
  }
  // EXPECT rather than ASSERT, so a failed build is reported and its state is still compared; some
  // tests build the same name twice, so a second build must give the same state as the first.
  Json Built(const string& name) {
    EXPECT_EQ(k_.BuildVar(U(name)), S_OK) << name;
    return k_.Describe(U(name));
  }
  support::Kernel k_;
};

// All three tables are merged into one list and compared row by row, each row naming its variable
// on failure.
TEST_F(VariableStates, EveryVariableEndsAsTheTableSays) {
  std::vector<Row> rows = IndexVariables();
  for (Row& r : LoopAndDynamic()) rows.push_back(std::move(r));
  for (Row& r : FamilyZero("Uncorrected Flow Rate")) rows.push_back(std::move(r));
  for (const Row& r : rows) EXPECT_EQ(Built(r.name), r.state) << r.name;
}

// The same table is built with two prefixes, so the expected states of device variables 0 and 1
// differ only in their labels.
TEST_F(VariableStates, DeviceVariableOneIsDeviceVariableZeroWithItsOwnLabels) {
  const auto zero = FamilyZero("Uncorrected Flow Rate");
  const auto one = FamilyZero("Corrected flow rate");
  for (size_t i = 0; i < zero.size(); ++i) {
    string name = zero[i].name;
    // Every name in the table ends in "0", so changing the last character turns "_var0" into
    // "_var1".
    name.back() = '1';
    EXPECT_EQ(Built(name), one[i].state) << name;
    // Apart from the label, the twin of device variable 0.
    Json twin = Built(zero[i].name), own = Built(name);
    twin.erase("Label");
    own.erase("Label");
    EXPECT_EQ(own, twin) << name;
  }
}

// Each of the four stems with "_var0" and with "_var1" must equal the plain variable, e.g.
// "loop_current_var1" against "loop_current".
TEST_F(VariableStates, TheAnalogOutputVariablesOfDeviceVariablesZeroAndOneAreTheirNamesakes) {
  for (const char* stem : {"loop_current", "percentRange", "upperRange_value", "lowerRange_value"})
    for (const char* suffix : {"_var0", "_var1"})
      EXPECT_EQ(Built(string(stem) + suffix), Built(stem)) << stem << suffix;
  // transfer_function_var1 is compared with transfer_function_var0, not with transfer_function,
  // because those two have different labels.
  EXPECT_EQ(Built("transfer_function_var1"), Built("transfer_function_var0"));
}

}  // namespace
