// The reference paths of the universal commands, run once against the real
// value arrays, collections and family variables rather than fixtures: each
// path ends at the variable of the device variable its codes select, and
// only what the device lacks is reported.
#include <string>
#include <vector>

#include "path_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using fixture::U;
using standin::Json;

std::string Nothing(const std::string& position) {
  return R"(C:\\OSTREL_DTMv3\\import\\OSTREL_UNIV5_rev1.DDL:)" + position + ": reference evaluates to Nothing";
}

// The references of a command's reply items, in order: a variable's name, "-"
// for an empty reference, "#" for a constant.
Lines Replies(const Json& command, int transaction) {
  Lines out;
  for (const Json& item : command["Transactions"][static_cast<size_t>(transaction)]["Reply"])
    out.push_back(!item.contains("Reference")   ? "#"
                  : item["Reference"].is_null() ? "-"
                                                : item["Reference"]["Name"].get<std::string>());
  return out;
}

TEST(DevicePaths, TheUniversalCommandsReachTheRealFamilyVariables) {
  support::Kernel k;
  k.Rec().SetTracing(false);
  k.RegisterAll();
  // PV on device variable 0, SV on 1, TV on 0, QV on 1; command 9 asks for 0, 1, 1, 0.
  const std::pair<const char16_t*, SHORT> codes[] = {{u"primary_variable_code", 0},  {u"secondary_variable_code", 1},
                                                     {u"tertiary_variable_code", 0}, {u"fourth_variable_code", 1},
                                                     {u"device_variable_code_1", 0}, {u"device_variable_code_2", 1},
                                                     {u"device_variable_code_3", 1}, {u"device_variable_code_4", 0}};
  for (const auto& [name, value] : codes) fixture::SetValue(k, name, com::Variant::I2(value));

  struct Case {
    std::string command;
    int transaction;
    Lines reply;
    Lines reports;
  };
  const Case cases[] = {
      // dynamic_variables[1] is the SV element.
      {"read_pv", 0, {"response_code", "device_status", "Units_var1", "Value_var1"}, {}},
      {"read_pv", 1, {"response_code", "device_status", "Units_var1", "PV_Value"}, {}},
      // Index 4 reaches no element.
      {"read_dynamic_variables_and_pv_current",
       0,
       {"response_code", "device_status", "loop_current_var1", "Units_var1", "Value_var1", "Units_var0", "Value_var0",
        "Units_var1", "Value_var1", "-", "-"},
       {Nothing(" 863, 96"), Nothing(" 863, 57")}},
      // Two paths reach device variables 2 and 3 by literal index.
      {"read_dynamic_variable_classification",
       0,
       {"response_code", "device_status", "Classification_var0", "Classification_var1", "Classification_var2",
        "Classification_var3"},
       {}},
      {"read_device_variables_and_status",
       0,
       {"response_code",
        "device_status",
        "extended_fld_device_status",
        "device_variable_code_1",
        "Classification_var0",
        "Units_var0",
        "Value_var0",
        "PDQ_var0",
        "LS_var0",
        "Status_var0",
        "device_variable_code_2",
        "Classification_var1",
        "Units_var1",
        "Value_var1",
        "PDQ_var1",
        "LS_var1",
        "Status_var1",
        "device_variable_code_3",
        "Classification_var1",
        "Units_var1",
        "Value_var1",
        "PDQ_var1",
        "LS_var1",
        "Status_var1",
        "device_variable_code_4",
        "Classification_var0",
        "Units_var0",
        "Value_var0",
        "PDQ_var0",
        "LS_var0",
        "Status_var0"},
       {}},
      // No collection has SENSOR_UNITS.
      {"read_pv_sensor_info",
       0,
       {"response_code", "device_status", "SerialNumber_var1", "-", "USL_var1", "LSL_var1", "MinimumSpan_var1"},
       {Nothing("1270,109")}},
      {"read_pv_output_info",
       0,
       {"response_code", "device_status", "loop_alarm_code", "transfer_function", "Units_var1", "upperRange_value",
        "lowerRange_value", "DampingValue_var1", "write_protect", "#", "loop_flags"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " " + std::to_string(c.transaction));
    const size_t before = k.env().Errors().size();
    ASSERT_EQ(k.Build(U(c.command), kernel::kCommand), S_OK);
    const auto errors = k.env().Errors();
    EXPECT_EQ(Lines(errors.begin() + static_cast<long>(before), errors.end()), c.reports);
    EXPECT_EQ(Replies(k.Describe(U(c.command), kernel::kCommand), c.transaction), c.reply);
  }
}

// Device variables 2 to 15 through the same paths: the selected family's own
// variables, whichever collection the code selects.
TEST(DevicePaths, TheUniversalCommandsReachEveryFamily) {
  support::Kernel k;
  k.Rec().SetTracing(false);
  k.RegisterAll();
  const std::pair<const char16_t*, SHORT> codes[] = {{u"primary_variable_code", 2},  {u"secondary_variable_code", 8},
                                                     {u"tertiary_variable_code", 12}, {u"fourth_variable_code", 15},
                                                     {u"device_variable_code_1", 5}, {u"device_variable_code_2", 9},
                                                     {u"device_variable_code_3", 13}, {u"device_variable_code_4", 14}};
  for (const auto& [name, value] : codes) fixture::SetValue(k, name, com::Variant::I2(value));

  ASSERT_EQ(k.Build(u"read_pv", kernel::kCommand), S_OK);
  EXPECT_EQ(Replies(k.Describe(u"read_pv", kernel::kCommand), 0),
            (Lines{"response_code", "device_status", "Units_var8", "Value_var8"}));
  ASSERT_EQ(k.Build(u"read_device_variables_and_status", kernel::kCommand), S_OK);
  Lines expected = {"response_code", "device_status", "extended_fld_device_status"};
  for (int slot = 1; slot <= 4; ++slot) {
    const std::string n = std::to_string(codes[3 + slot].second);
    expected.push_back("device_variable_code_" + std::to_string(slot));
    for (const char* stem : {"Classification", "Units", "Value", "PDQ", "LS", "Status"})
      expected.push_back(std::string(stem) + "_var" + n);
  }
  EXPECT_EQ(Replies(k.Describe(u"read_device_variables_and_status", kernel::kCommand), 0), expected);
  EXPECT_EQ(k.env().Errors(), Lines{});
}

}  // namespace
