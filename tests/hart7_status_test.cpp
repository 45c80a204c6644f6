// The loop current mode, which copies its texts from its code table. (The
// code tables' shapes are in code_tables_test.cpp; the extended field device
// status byte and its HART 7 twin are rows of identity_status_test.cpp.)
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

}  // namespace
