// The HART 7 status code tables' users: the extended field device status
// byte, its HART 7 twin and the loop current mode. (The code tables' shapes
// are in code_tables_test.cpp.)
#include <string>
#include <vector>

#include "calls.h"
#include "support.h"

namespace {

using calls::Lines;
using standin::Json;

class Hart7Status : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.RegisterVariables();
    k_.ClearTrace();
  }
  support::Kernel k_;
};

const std::vector<calls::ValueRow> kLoopCurrentModeRows = {{0, "Disabled", ""}, {1, "Enabled", ""}};

// Label, help, class 4 and no handling; each value copies its text, the
// first through a nested build of the code table.
TEST_F(Hart7Status, LoopCurrentModeTrace) {
  ASSERT_EQ(k_.BuildVar(u"loop_current_mode"), S_OK);
  const Lines table = calls::CodeTableBuild(true, 1, 1, calls::EnumValues(kLoopCurrentModeRows));
  Lines expected = calls::Concat({calls::Label("Loop current mode"),
                                  calls::Help("Loop Current Mode- Indicates whether the loop current is active or "
                                              "fixed (i.e., the device is in multi-drop)"),
                                  calls::ClassStep({4}), calls::EnumHead(1, 1)});
  for (const calls::ValueRow& r : kLoopCurrentModeRows)
    calls::Append(expected, calls::EnumValue(r.number, r.description, "",
                                             calls::Copy("loop_current_mode_codes", r.number,
                                                         r.number == 0 ? table : Lines{})));
  EXPECT_EQ(k_.Trace(), expected);

  const Json state = k_.Describe(u"loop_current_mode");
  EXPECT_FALSE(state.contains("Handling"));
  EXPECT_EQ(state["ClassFlags"], Json::array({4}));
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

}  // namespace
