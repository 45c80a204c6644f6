// How long registration, dispatch, building and method runs take on the
// stand-in kernel (with its call trace switched off, so that the component's
// own work and the kernel objects dominate).
#include <benchmark/benchmark.h>

#include "host/hidden.h"
#include "method_runs.h"
#include "shell/catalogue.h"
#include "support.h"

namespace {

void Quiet(support::Kernel& k) {
  k.Rec().Reset();
  k.Rec().SetTracing(false);
}

void RegisterAllItems(benchmark::State& state) {
  for (auto _ : state) {
    support::Kernel k;
    Quiet(k);
    k.RegisterAll();
    benchmark::DoNotOptimize(k.env().Items().size());
  }
}
BENCHMARK(RegisterAllItems)->Unit(benchmark::kMillisecond);

// One Compute request per iteration: the first and the last name of a kind,
// and a name no item has (which compares every name of the kind).
void Dispatch(benchmark::State& state, LONG kind, std::u16string name) {
  support::Kernel k;
  Quiet(k);
  k.RegisterAll();
  const com::Ptr<IDispatch> attrs = k.Attrs(name, kind);
  const bool known = bool(attrs);
  for (auto _ : state) {
    Quiet(k);
    if (known) {
      benchmark::DoNotOptimize(k.BuildOn(attrs, name, kind));
    } else {
      com::Ptr<IVarAttrs> obj, result;
      com::Bstr n(name);
      benchmark::DoNotOptimize(
          k.model()->ComputeVarAttrs(k.env().kernel(), k.env().model(), n.addressof(), obj.addressof(), result.put()));
    }
  }
}

void RegisterDispatchBenchmarks() {
  const auto& cat = palomet::TheCatalogue();
  struct Kind {
    const char* name;
    LONG kind;
    std::u16string first, last;
  };
  const Kind kinds[] = {
      {"Variable", kernel::kVariable, std::u16string(cat.variables.front().name),
       std::u16string(cat.variables.back().name)},
      {"Command", kernel::kCommand, std::u16string(cat.commands.front().name), std::u16string(cat.commands.back().name)},
      {"Menu", kernel::kMenu, std::u16string(cat.menus.front().name), std::u16string(cat.menus.back().name)},
      {"Method", kernel::kMethod, std::u16string(cat.methods.front().name), std::u16string(cat.methods.back().name)},
      {"UnitRelation", kernel::kUnitRelation, u"device_variable_0_unit", u"qvUnitRelation"},
      {"Array", kernel::kArray, std::u16string(cat.arrays.front().name), std::u16string(cat.arrays.back().name)},
      {"Collection", kernel::kCollection, std::u16string(cat.collections.front().name),
       std::u16string(cat.collections.back().name)},
  };
  for (const auto& k : kinds) {
    benchmark::RegisterBenchmark((std::string("Dispatch/") + k.name + "/first").c_str(), Dispatch, k.kind, k.first);
    benchmark::RegisterBenchmark((std::string("Dispatch/") + k.name + "/last").c_str(), Dispatch, k.kind, k.last);
  }
  benchmark::RegisterBenchmark("Dispatch/Variable/unknown", Dispatch, kernel::kVariable, u"no_such_item");
}

void BuildEveryItemOnce(benchmark::State& state) {
  support::Kernel k;
  Quiet(k);
  k.RegisterAll();
  const auto items = k.env().Items();
  for (auto _ : state) {
    Quiet(k);
    k.env().MarkAllStale();
    for (const auto& item : items) benchmark::DoNotOptimize(k.BuildOn(item.attrs, item.name, item.kind));
  }
  state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BuildEveryItemOnce)->Unit(benchmark::kMillisecond);

// One run of a method body per iteration, on its main path; the user's and
// the device's answers are scripted anew before each run, outside the timing,
// beside `unusedAborts` abort lines that never fire.
void RunMethod(benchmark::State& state, std::u16string method, std::vector<std::string> script,
               int unusedAborts = 0) {
  runs::Runs r;
  com::Ptr<IItem> item;
  if (host::MethodItem(r.k.env(), method, &item) != S_OK) state.SkipWithError("no such method");
  com::Bstr name(method);
  std::vector<std::string> aborts;
  for (int i = 0; i < unusedAborts; ++i) aborts.push_back("abort Acknowledge " + std::to_string(1000000 + i));
  r.Script(aborts);
  for (auto _ : state) {
    state.PauseTiming();
    auto kept = std::move(r.k.env().script().aborts);
    r.k.env().script() = standin::Script{};
    r.k.env().script().aborts = std::move(kept);
    r.Script(script);
    Quiet(r.k);
    com::Ptr<IItem> obj = item;
    VARIANT_BOOL inAbort = VARIANT_FALSE;
    state.ResumeTiming();
    if (r.k.model()->ExecuteMethodBody(r.k.env().kernel(), r.k.env().model(), name.addressof(), obj.addressof(), &inAbort) != S_OK)
      state.SkipWithError("the run failed");
  }
}
BENCHMARK_CAPTURE(RunMethod, Self_Test_Method, u"Self_Test_Method", {"rc 41 16", "rc 48 32 6"});
BENCHMARK_CAPTURE(RunMethod, loop_test, u"loop_test", {"select 1", "select 6"});
BENCHMARK_CAPTURE(RunMethod, scaled_dac_trim, u"scaled_dac_trim",
                  {"select 1", "value 0", "value 100", "select 0", "value 25", "select 0", "value 100", "select 0"});
// A run's time stays with its calls, whatever its script holds: with abort
// lines by the thousand that never fire, loop_test's run takes as long.
BENCHMARK_CAPTURE(RunMethod, loop_test_beside_0_aborts, u"loop_test", {"select 1", "select 6"}, 0);
BENCHMARK_CAPTURE(RunMethod, loop_test_beside_1000_aborts, u"loop_test", {"select 1", "select 6"}, 1000);
BENCHMARK_CAPTURE(RunMethod, loop_test_beside_100000_aborts, u"loop_test", {"select 1", "select 6"}, 100000);

// Checking --hide given N times for one element: however often an array is
// named, it is built once (in a session of the check's own, registered
// anew each time), so N adds only a lookup per --hide, as N --value do.
void CheckHiddenElement(benchmark::State& state) {
  host::Module module;
  std::string error;
  if (!module.Load(PALOMET_MODULE_PATH, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  host::Session session(module);
  if (session.Open() != S_OK || session.RegisterAll() != S_OK) {
    state.SkipWithError("no session");
    return;
  }
  const std::vector<host::Hidden> hidden(static_cast<size_t>(state.range(0)),
                                         host::Hidden{"transmitter_variables", 7, ""});
  for (auto _ : state)
    if (!host::CheckHidden(session, hidden).wrong.empty()) state.SkipWithError("the element is not there");
  state.counters["hides"] = static_cast<double>(hidden.size());
}
BENCHMARK(CheckHiddenElement)->Arg(1)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RegisterDispatchBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
