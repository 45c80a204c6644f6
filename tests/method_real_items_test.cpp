// Each body's main path on the path fixture and on the description's own
// arrays and collections, which the component builds when the run asks for
// them (about ten times the kernel calls): the builtins see the same run,
// call for call, and the error report is the same.
#include <algorithm>

#include "scripted_runs.h"

namespace {

using runs::Items;
using runs::ScriptedRun;

class RealItems : public ::testing::TestWithParam<ScriptedRun> {};

INSTANTIATE_TEST_SUITE_P(, RealItems, ::testing::ValuesIn(runs::kScriptedRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RealItems, TheMainPathRunsAsOnThePathFixture) {
  const ScriptedRun& run = GetParam();
  std::vector<std::string> logs[2], errors[2];
  for (Items items : {Items::kFixture, Items::kReal}) {
    const auto r = runs::SetUp(run, items);
    ASSERT_EQ(r->Run(run.method, run.inAbort), S_OK) << runs::Named(items);
    const int i = static_cast<int>(items);
    for (const standin::Json& line : r->script().log) logs[i].push_back(line.dump());
    errors[i] = r->k.env().Errors();
  }
  ASSERT_FALSE(logs[0].empty());
  for (size_t i = 0; i < std::max(logs[0].size(), logs[1].size()); ++i) {
    const std::string fixture = i < logs[0].size() ? logs[0][i] : "(none)";
    const std::string real = i < logs[1].size() ? logs[1][i] : "(none)";
    if (fixture != real) {
      ADD_FAILURE() << "builtin call " << i + 1 << ": on the fixture " << fixture << "\n on the real items " << real;
      break;
    }
  }
  EXPECT_EQ(errors[1], errors[0]);
}

}  // namespace
