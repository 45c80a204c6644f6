// Fault injection: every kernel call a build or a registration makes, and
// every allocation of the component's own, is made to fail in turn. The
// operation must return exactly that status (E_OUTOFMEMORY for an
// allocation) with an empty result, keep the caller's object, and leave
// nothing alive once everything is released.
#include "com/boundary.h"
#include "method_runs.h"
#include "shell/catalogue.h"
#include "support.h"
#include "trim_fixture.h"

namespace {

HRESULT Injected(int n) { return MAKE_HR(0x80AA0000u | static_cast<unsigned>(n)); }

void Quiet(support::Kernel& k) {
  k.Rec().Reset();
  k.Rec().SetTracing(false);
}

// What fails in turn: each kernel call (with a status of its own), or each
// allocation the component makes (a text, an object, a container block).
enum class FaultKind { kCall, kAllocation };

const char* Named(FaultKind kind) { return kind == FaultKind::kCall ? "call" : "allocation"; }

// The fault points of one run of op: kernel calls, or allocations on the
// component's side, after op has run without faults.
int FaultPoints(FaultKind kind, support::Kernel& k) {
  return kind == FaultKind::kCall ? k.Rec().calls() : static_cast<int>(com::CountedAllocations());
}

// Arms the nth fault point for the next run; answers the status it must end with.
HRESULT Arm(FaultKind kind, support::Kernel& k, int n) {
  if (kind == FaultKind::kCall) {
    com::FailAllocation(0);
    k.Rec().Inject({n, "", Injected(n)});
    return Injected(n);
  }
  com::FailAllocation(n);
  return E_OUTOFMEMORY;
}

class Sweep : public ::testing::TestWithParam<FaultKind> {
 protected:
  void TearDown() override { com::FailAllocation(0); }
};

INSTANTIATE_TEST_SUITE_P(, Sweep, ::testing::Values(FaultKind::kCall, FaultKind::kAllocation),
                         [](const auto& info) { return std::string(info.param == FaultKind::kCall ? "KernelCalls"
                                                                                                  : "Allocations"); });

TEST_P(Sweep, EveryBuilderFailsCleanlyAtEveryPoint) {
  const FaultKind kind = GetParam();
  const long texts = com::LiveTexts();
  for (const support::ItemName& t : support::BuiltItems()) {
    const std::string name = com::ToUtf8(t.name);
    {
      support::Kernel k;
      Quiet(k);
      k.RegisterAll();
      Quiet(k);
      com::FailAllocation(0);
      ASSERT_EQ(k.Build(t.name, t.kind), S_OK) << name;
      ASSERT_GT(k.Rec().calls(), 0) << name << ": the request reached no builder";
      const int points = FaultPoints(kind, k);
      ASSERT_GT(points, 0) << name;
      for (int n = 1; n <= points; ++n) {
        // The kernel forgets what it built, so every run makes the calls of the first.
        k.env().MarkAllStale();
        Quiet(k);
        const com::Ptr<IDispatch> registered = k.Attrs(t.name, t.kind);
        com::Ptr<IUnknown> obj, result;
        const HRESULT expected = Arm(kind, k, n);
        ASSERT_EQ(k.Build(t.name, t.kind, &obj, &result), expected) << name << " " << Named(kind) << " " << n;
        com::FailAllocation(0);
        EXPECT_FALSE(result) << name << " " << Named(kind) << " " << n;
        com::Ptr<IUnknown> same;
        registered.query(same);
        EXPECT_EQ(obj.get(), same.get()) << name << " " << Named(kind) << " " << n;
        EXPECT_EQ(com::LiveTexts(), texts) << name << " " << Named(kind) << " " << n;
      }
    }
    EXPECT_EQ(standin::LiveObjects(), 0) << name;
  }
}

// Every method body on its scripted main path; leave_fixed_current_mode
// also as an abort method, and as the abort method that loop_test's run
// runs; trim_warning and return_to_normal as the abort methods of an
// aborted device-variable trim.
struct ScriptedRun {
  const char16_t* method;
  std::vector<std::string> script;
  VARIANT_BOOL inAbort = VARIANT_FALSE;
  void (*prepare)(runs::Runs&) = nullptr;  // more of the kernel's state before the run
};
const ScriptedRun kScriptedRuns[] = {
    {u"leave_fixed_current_mode", {"rc 40 5 0"}},
    {u"leave_fixed_current_mode", {"rc 40 5 0"}, VARIANT_TRUE},
    {u"applied_rerange", {"select 0", "select 1", "select 0", "select 1", "select 0", "select 2", "rc 37 6"}},
    {u"loop_test", {"select 1", "select 6"}},
    {u"dac_trim", {"value 4.01", "select 0", "value 19.99", "select 0"}},
    {u"scaled_dac_trim", {"select 1", "value 0", "value 100", "select 0", "value 25", "select 0", "value 100",
                          "select 0"}},
    {u"return_to_normal", {}},
    {u"warning_message", {"abort Acknowledge"}, VARIANT_TRUE},
    {u"trim_warning", {}},
    {u"transmitter_dac_trim", {"value 4.01", "select 0", "value 19.99", "select 0"}},
    {u"device_variable_trim", {"value 0", "value 4.02", "select 0", "value 19.97", "select 0", "select 1"},
     VARIANT_FALSE, trimfix::Prepare},
    {u"device_variable_trim", {"value 0", "value 4.02", "abort SelectFromList"}, VARIANT_FALSE, trimfix::Prepare},
    {u"device_variable_trim_reset", {"value 0", "select 0"}, VARIANT_FALSE, trimfix::Prepare},
    {u"zero_trim", {"rc 43 9", "select 0"}},
    {u"Self_Test_Method", {"rc 41 16", "rc 48 32 6"}},
};

TEST_P(Sweep, EveryMethodRunFailsCleanlyAtEveryPoint) {
  const FaultKind kind = GetParam();
  const long texts = com::LiveTexts();
  for (const ScriptedRun& run : kScriptedRuns) {
    const std::string name = com::ToUtf8(run.method) + (run.inAbort ? " (in abort)" : "");
    int points = 0;
    {
      runs::Runs r;
      if (run.prepare) run.prepare(r);
      r.Script(run.script);
      ASSERT_EQ(r.Run(run.method, run.inAbort, {}, 0), S_OK) << name;
      points = FaultPoints(kind, r.k);
      com::FailAllocation(0);
    }
    ASSERT_GT(points, 0) << name;
    for (int n = 1; n <= points; ++n) {
      {
        runs::Runs r;
        if (run.prepare) run.prepare(r);
        r.Script(run.script);
        const bool call = kind == FaultKind::kCall;
        const HRESULT expected = call ? Injected(n) : E_OUTOFMEMORY;
        ASSERT_EQ(r.Run(run.method, run.inAbort, call ? std::vector<standin::Fault>{{n, "", expected}}
                                                       : std::vector<standin::Fault>{},
                        call ? 0 : n),
                  expected)
            << name << " " << Named(kind) << " " << n;
        com::FailAllocation(0);
        // The run ended at the failing call: no call, builtin or other, after it.
        if (call) {
          EXPECT_EQ(r.k.Rec().calls(), n) << name << " call " << n;
        }
      }
      ASSERT_EQ(standin::LiveObjects(), 0) << name << " " << Named(kind) << " " << n;
      ASSERT_EQ(com::LiveTexts(), texts) << name << " " << Named(kind) << " " << n;
    }
  }
}

TEST_P(Sweep, RegistrationFailsCleanlyAtEveryPoint) {
  const FaultKind kind = GetParam();
  const long texts = com::LiveTexts();
  for (LONG registered : {kernel::kVariable, kernel::kCommand, kernel::kMenu, kernel::kEditDisplay, kernel::kMethod,
                          kernel::kRefreshRelation, kernel::kArray, kernel::kCollection}) {
    const std::string what = standin::KindName(registered);
    int points = 0;
    {
      support::Kernel k;
      Quiet(k);
      com::FailAllocation(0);
      ASSERT_EQ(k.Register(registered), S_OK);
      points = FaultPoints(kind, k);
    }
    for (int n = 1; n <= points; ++n) {
      {
        support::Kernel k;
        Quiet(k);
        const HRESULT expected = Arm(kind, k, n);
        ASSERT_EQ(k.Register(registered), expected) << what << " " << Named(kind) << " " << n;
        com::FailAllocation(0);
      }
      ASSERT_EQ(standin::LiveObjects(), 0) << what << " " << Named(kind) << " " << n;
      ASSERT_EQ(com::LiveTexts(), texts) << what << " " << Named(kind) << " " << n;
    }
  }
}

}  // namespace
