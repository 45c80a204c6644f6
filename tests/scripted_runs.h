// Every method body on its scripted main path, some on a second one (the
// rerange, the scaled trim, the zero trim and the self test each on other
// answers too); leave_fixed_current_mode also as an abort method, and as the
// abort method that loop_test's run runs; trim_warning and return_to_normal
// as the abort methods of an aborted device-variable trim. Each run can be
// set up on the path fixture or on the description's own arrays and
// collections, built by the component when the run asks for them, as ddhost
// run has them.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "method_runs.h"
#include "trim_fixture.h"

namespace runs {

struct ScriptedRun {
  const char* name;  // unique among the runs, as a test name shows it
  const char16_t* method;
  std::vector<std::string> script;
  VARIANT_BOOL inAbort = VARIANT_FALSE;
  bool trims = false;      // device variable 0 holds the trim values (trim_fixture.h)
  bool realSweep = false;  // the fault sweep runs it on the description's own items too
};

// Both DAC-trim bodies run one procedure, on one script: both points
// trimmed at the first reading.
inline const std::vector<std::string> kDacTrimScript = {"value 4.01", "select 0", "value 19.99", "select 0"};

inline const ScriptedRun kScriptedRuns[] = {
    {"leave_fixed_current_mode", u"leave_fixed_current_mode", {"rc 40 5 0"}, VARIANT_FALSE, false, true},
    {"leave_fixed_current_mode_in_abort", u"leave_fixed_current_mode", {"rc 40 5 0"}, VARIANT_TRUE},
    {"applied_rerange", u"applied_rerange",
     {"select 0", "select 1", "select 0", "select 1", "select 0", "select 2", "rc 37 6"}, VARIANT_FALSE, false, true},
    {"applied_rerange_both_points_set", u"applied_rerange",
     {"select 0", "select 1", "select 0", "select 1", "select 0", "select 2"}},
    {"loop_test", u"loop_test", {"select 1", "select 6"}},
    {"dac_trim", u"dac_trim", kDacTrimScript},
    {"scaled_dac_trim", u"scaled_dac_trim",
     {"select 1", "value 0", "value 100", "select 0", "value 25", "select 0", "value 100", "select 0"}},
    {"scaled_dac_trim_scale_kept", u"scaled_dac_trim", {"select 0", "value 4.02", "select 0", "value 20", "select 0"}},
    {"return_to_normal", u"return_to_normal", {}},
    {"warning_message_in_abort", u"warning_message", {"abort Acknowledge"}, VARIANT_TRUE},
    {"warning_message", u"warning_message", {}},
    {"trim_warning", u"trim_warning", {}},
    {"transmitter_dac_trim", u"transmitter_dac_trim", kDacTrimScript},
    {"device_variable_trim", u"device_variable_trim",
     {"value 0", "value 4.02", "select 0", "value 19.97", "select 0", "select 1"}, VARIANT_FALSE, true, true},
    {"device_variable_trim_aborted", u"device_variable_trim", {"value 0", "value 4.02", "abort SelectFromList"},
     VARIANT_FALSE, true},
    {"device_variable_trim_reset", u"device_variable_trim_reset", {"value 0", "select 0"}, VARIANT_FALSE, true},
    {"zero_trim", u"zero_trim", {"rc 43 9", "select 0"}},
    {"zero_trim_succeeding", u"zero_trim", {}},
    {"Self_Test_Method", u"Self_Test_Method", {"rc 41 16", "rc 48 32 6"}},
    {"Self_Test_Method_passing", u"Self_Test_Method", {"rc 48 32 0"}},
};

// The run of that name; nullptr if none has it.
inline const ScriptedRun* Find(std::string_view name) {
  for (const ScriptedRun& run : kScriptedRuns)
    if (name == run.name) return &run;
  return nullptr;
}

// A run as a test parameter shows its name.
inline void PrintTo(const ScriptedRun& run, std::ostream* out) { *out << run.name; }

// Where a run's paths lead: the path fixture's arrays and collections, held
// by the kernel, or the description's own.
enum class Items { kFixture, kReal };

inline const char* Named(Items items) { return items == Items::kFixture ? "Fixture" : "RealItems"; }

// A kernel ready for the run, its script read: dynamic_variables[1] reaches
// device variable 1.
inline std::unique_ptr<Runs> SetUp(const ScriptedRun& run, Items items) {
  auto r = items == Items::kFixture ? std::make_unique<Runs>(1) : std::make_unique<Runs>(Runs::RealArrays{0, 1});
  if (run.trims) {
    if (items == Items::kFixture)
      trimfix::Prepare(*r);
    else
      trimfix::TrimValues(*r);
  }
  r->Script(run.script);
  return r;
}

}  // namespace runs
