// Fault injection: every kernel call a build, a registration or a method run
// makes, and every allocation of the component's own, is made to fail in
// turn. The operation must return exactly that status (E_OUTOFMEMORY for an
// allocation) with an empty result, keep the caller's object, and leave
// nothing alive once everything is released. Each sweep is split (per kind
// of item, per scripted run, per kind of fault) so that ctest runs the
// pieces side by side.
#include "com/boundary.h"
#include "host/session.h"
#include "scripted_runs.h"
#include "shell/catalogue.h"
#include "support.h"

namespace {

using standin::Json;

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

const char* TestName(FaultKind kind) { return kind == FaultKind::kCall ? "KernelCalls" : "Allocations"; }

void PrintTo(FaultKind kind, std::ostream* out) { *out << TestName(kind); }

class Sweep : public ::testing::TestWithParam<FaultKind> {
 protected:
  void TearDown() override { com::FailAllocation(0); }
};

INSTANTIATE_TEST_SUITE_P(, Sweep, ::testing::Values(FaultKind::kCall, FaultKind::kAllocation),
                         [](const auto& info) { return std::string(TestName(info.param)); });

// The builders of one kind of item, with kernel calls or allocations failing
// in turn.
class BuilderSweep : public ::testing::TestWithParam<std::tuple<LONG, FaultKind>> {
 protected:
  void TearDown() override { com::FailAllocation(0); }
};

INSTANTIATE_TEST_SUITE_P(, BuilderSweep,
                         ::testing::Combine(::testing::Values(kernel::kVariable, kernel::kCommand, kernel::kMenu,
                                                              kernel::kEditDisplay, kernel::kMethod,
                                                              kernel::kRefreshRelation, kernel::kUnitRelation,
                                                              kernel::kWriteAsOneRelation, kernel::kArray,
                                                              kernel::kCollection),
                                            ::testing::Values(FaultKind::kCall, FaultKind::kAllocation)),
                         [](const auto& info) {
                           return std::string(standin::KindName(std::get<0>(info.param))) + "_" +
                                  TestName(std::get<1>(info.param));
                         });

TEST_P(BuilderSweep, EveryBuilderFailsCleanlyAtEveryPoint) {
  const auto [itemKind, kind] = GetParam();
  const long texts = com::LiveTexts();
  int builders = 0;
  for (const support::ItemName& t : support::BuiltItems()) {
    if (t.kind != itemKind) continue;
    ++builders;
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
  EXPECT_GT(builders, 0);
}

// The method runs of the scripted table, each on the path fixture and a few
// on the description's own items too, with kernel calls or allocations
// failing in turn. The kernel is set up once for all the points of a run:
// between two points it is put back as it was (runs::Runs::Restore). Each
// point's run must take the clean run's way up to its failure, and a clean
// run after all the points must make the first one's calls, so every point
// runs as on a kernel of its own.
struct MethodSweep {
  const runs::ScriptedRun* run;
  runs::Items items;
  FaultKind kind;
};

std::vector<MethodSweep> MethodSweeps() {
  std::vector<MethodSweep> out;
  for (const runs::ScriptedRun& run : runs::kScriptedRuns)
    for (runs::Items items : {runs::Items::kFixture, runs::Items::kReal})
      if (items == runs::Items::kFixture || run.realSweep)
        for (FaultKind kind : {FaultKind::kCall, FaultKind::kAllocation}) out.push_back({&run, items, kind});
  return out;
}

void PrintTo(const MethodSweep& sweep, std::ostream* out) {
  *out << sweep.run->name << " on the " << (sweep.items == runs::Items::kFixture ? "fixture" : "real items")
       << ", failing " << Named(sweep.kind) << "s";
}

class MethodRunSweep : public ::testing::TestWithParam<MethodSweep> {
 protected:
  void TearDown() override { com::FailAllocation(0); }

  // The point's run: the nth call or allocation fails; answers the status
  // it must end with.
  static HRESULT RunFailing(runs::Runs& r, const MethodSweep& sweep, int n, HRESULT* status) {
    const bool call = sweep.kind == FaultKind::kCall;
    const HRESULT expected = call ? Injected(n) : E_OUTOFMEMORY;
    *status = r.Run(sweep.run->method, sweep.run->inAbort,
                    call ? std::vector<standin::Fault>{{n, "", expected}} : std::vector<standin::Fault>{}, call ? 0 : n);
    com::FailAllocation(0);
    return expected;
  }

  // The first point whose run, on a kernel of its own, leaves stand-in
  // objects alive once everything is released; 0 if none does.
  static int FirstPointLeavingObjects(const MethodSweep& sweep, int points) {
    for (int n = 1; n <= points; ++n) {
      const long before = standin::LiveObjects();
      {
        const auto r = runs::SetUp(*sweep.run, sweep.items);
        r->tracing = false;
        HRESULT status = S_OK;
        RunFailing(*r, sweep, n, &status);
      }
      if (standin::LiveObjects() != before) return n;
    }
    return 0;
  }
};

INSTANTIATE_TEST_SUITE_P(, MethodRunSweep, ::testing::ValuesIn(MethodSweeps()), [](const auto& info) {
  return std::string(info.param.run->name) + "_" + runs::Named(info.param.items) + "_" + TestName(info.param.kind);
});

// Whether a run that failed took the clean run's way up to its failure: the
// same builtin calls, the last one (which may have failed) with the same
// arguments.
testing::AssertionResult FollowsTheCleanRun(const std::vector<Json>& failed, const std::vector<Json>& clean) {
  if (failed.size() > clean.size()) return testing::AssertionFailure() << "more builtin calls than the clean run";
  for (size_t i = 0; i < failed.size(); ++i) {
    const bool last = i + 1 == failed.size();
    if (last ? failed[i]["op"] != clean[i]["op"] || failed[i]["args"] != clean[i]["args"] : failed[i] != clean[i])
      return testing::AssertionFailure() << "builtin call " << i + 1 << " " << failed[i].dump() << ", clean "
                                         << clean[i].dump();
  }
  return testing::AssertionSuccess();
}

TEST_P(MethodRunSweep, FailsCleanlyAtEveryPoint) {
  const MethodSweep& sweep = GetParam();
  const runs::ScriptedRun& run = *sweep.run;
  const long objects = standin::LiveObjects(), texts = com::LiveTexts();
  int points = 0;
  {
    const auto r = runs::SetUp(run, sweep.items);
    r->Keep();
    // The clean run, traced.
    ASSERT_EQ(r->Run(run.method, run.inAbort, {}, 0), S_OK);
    points = FaultPoints(sweep.kind, r->k);
    const int calls = r->k.Rec().calls();
    const long allocations = com::CountedAllocations();
    com::FailAllocation(0);
    const std::vector<std::string> trace = r->k.Trace();
    const std::vector<Json> log = r->script().log;
    ASSERT_GT(points, 0);
    r->tracing = false;
    for (int n = 1; n <= points; ++n) {
      r->Restore();
      HRESULT status = S_OK;
      const HRESULT expected = RunFailing(*r, sweep, n, &status);
      ASSERT_EQ(status, expected) << Named(sweep.kind) << " " << n;
      // The run ended at the failing call: no call, builtin or other, after it.
      if (sweep.kind == FaultKind::kCall) {
        EXPECT_EQ(r->k.Rec().calls(), n) << "call " << n;
      }
      ASSERT_TRUE(FollowsTheCleanRun(r->script().log, log)) << Named(sweep.kind) << " " << n;
      ASSERT_EQ(com::LiveTexts(), texts) << Named(sweep.kind) << " " << n;
    }
    // Put back after all the points, the kernel leads the run along the
    // first clean run's calls.
    r->tracing = true;
    r->Restore();
    ASSERT_EQ(r->Run(run.method, run.inAbort, {}, 0), S_OK);
    EXPECT_EQ(com::CountedAllocations(), allocations);
    com::FailAllocation(0);
    EXPECT_EQ(r->k.Rec().calls(), calls);
    EXPECT_EQ(r->k.Trace(), trace);
    EXPECT_EQ(r->script().log, log);
  }
  // Nothing is alive once everything is released; else the point that left
  // it is found on kernels of its own.
  if (const long alive = standin::LiveObjects() - objects) {
    const int n = FirstPointLeavingObjects(sweep, points);
    ADD_FAILURE() << alive << " stand-in objects alive after the points; "
                  << (n ? "the first point to leave one is " + std::string(Named(sweep.kind)) + " " + std::to_string(n)
                        : std::string("no point leaves one on a kernel of its own"));
  }
  EXPECT_EQ(com::LiveTexts(), texts);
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
