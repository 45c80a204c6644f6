// The component in a caller's floating-point environment that unmasks the
// invalid-operation, division-by-zero and overflow exceptions, as some
// frame applications run: no arithmetic of the component traps, on NaN and
// infinities from the kernel and from the user too; every run and the whole
// description come out as they do with the exceptions masked; and the
// caller's environment, control and flags, is left as it was.
//
// A trap ends the test program with SIGFPE, which fails the test.
#include <cfloat>
#include <cmath>
#include <limits>

#include "float_traps.h"
#include "host/session.h"
#include "methods/scaling.h"
#include "scripted_runs.h"

namespace {

using floattraps::kTraps;
using floattraps::Unmasked;
using Lines = std::vector<std::string>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kQuietNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSignallingNaN = std::numeric_limits<double>::signaling_NaN();

// What a run gave: its status and its log, in full.
struct Outcome {
  HRESULT status = E_FAIL;
  Lines log;
};

Outcome Ran(runs::Runs& r, const std::u16string& method, VARIANT_BOOL inAbort = VARIANT_FALSE) {
  Outcome o;
  o.status = r.Run(method, inAbort);
  for (const standin::Json& line : r.script().log) o.log.push_back(line.dump());
  return o;
}

// Runs `run` with the exceptions masked, then unmasked: it must give the
// same, and leave the caller's exception mask as it found it.
template <class Run>
void ExpectAlikeUnmasked(Run run) {
  const Outcome masked = run();
  Outcome unmasked;
  {
    Unmasked traps;
    unmasked = run();
    EXPECT_EQ(fegetexcept(), kTraps) << "the caller's exception mask was changed";
  }
  EXPECT_EQ(unmasked.status, masked.status);
  EXPECT_EQ(unmasked.log, masked.log);
}

// ---- the scripted runs

class TrapsUnmasked : public ::testing::TestWithParam<runs::ScriptedRun> {};

INSTANTIATE_TEST_SUITE_P(, TrapsUnmasked, ::testing::ValuesIn(runs::kScriptedRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TrapsUnmasked, TheScriptedRunGoesAsWithTheExceptionsMasked) {
  const runs::ScriptedRun& run = GetParam();
  for (runs::Items items : {runs::Items::kFixture, runs::Items::kReal}) {
    SCOPED_TRACE(runs::Named(items));
    ExpectAlikeUnmasked([&] {
      const auto r = runs::SetUp(run, items);
      return Ran(*r, run.method, run.inAbort);
    });
  }
}

// ---- numbers that are not finite

// A number the kernel holds for a trim point or one of its limits, which
// the device-variable trims read with GetDoubleValue and round to a Single.
TEST(TrapsUnmaskedAnswers, TheKernelsDoublesAreRoundedWithoutATrap) {
  const char16_t* const variables[] = {u"LowerTrimPoint_var0", u"MinimumLTP_var0", u"MaximumLTP_var0",
                                       u"UpperTrimPoint_var0", u"MinimumUTP_var0", u"MaximumUTP_var0"};
  const double values[] = {kQuietNaN, -kQuietNaN, kSignallingNaN, kInf,    -kInf,
                           1e300,     -1e300,     0x1.fffffefp127, 1e-50, DBL_TRUE_MIN};
  for (const char16_t* variable : variables) {
    for (const double value : values) {
      SCOPED_TRACE(com::ToUtf8(variable) + " holds " + std::to_string(value));
      ExpectAlikeUnmasked([&] {
        runs::Runs r;
        trimfix::Prepare(r);
        fixture::SetValue(r.k, variable, com::Variant::R8(value));
        r.Script(runs::Find("device_variable_trim")->script);
        return Ran(r, u"device_variable_trim");
      });
    }
  }
  // A Single NaN, as the kernel holds a value a HART device reports as
  // unavailable, answered as a double.
  ExpectAlikeUnmasked([&] {
    runs::Runs r;
    trimfix::Prepare(r);
    fixture::SetValue(r.k, u"LowerTrimPoint_var0", trimfix::Single(std::numeric_limits<float>::quiet_NaN()));
    r.Script({"value 0", "select 1"});
    return Ran(r, u"device_variable_trim_reset");
  });
}

// Values entered at the prompts: the scales and readings of the scaled DAC
// trim, which its own arithmetic converts (failing the run on an invalid
// operation), and the values the other methods hand on to the device.
TEST(TrapsUnmaskedAnswers, TheUsersEntriesAreTakenWithoutATrap) {
  struct Case {
    const char16_t* method;
    Lines script;
  };
  const Case cases[] = {
      {u"scaled_dac_trim", {"select 1", "value nan", "value 20", "value 4", "value 20", "select 0", "value 4",
                            "select 0", "value 20", "select 0"}},
      {u"scaled_dac_trim", {"select 0", "value inf", "select 0", "value -inf", "select 0"}},
      {u"scaled_dac_trim", {"select 0", "value nan", "select 0", "value nan", "select 0"}},
      {u"scaled_dac_trim", {"select 1", "value -inf", "value inf", "value 1e38", "select 0", "value 3e38", "select 0"}},
      {u"scaled_dac_trim", {"select 1", "value inf", "value inf"}},
      {u"scaled_dac_trim", {"select 1", "value 0", "value inf", "select 0", "value inf"}},
      {u"scaled_dac_trim", {"select 1", "value 1e-45", "value 2e-45", "value 3e38", "select 0", "value -3e38"}},
      {u"dac_trim", {"value nan", "select 0", "value inf", "select 0"}},
      {u"transmitter_dac_trim", {"value -inf", "select 0", "value nan", "select 0"}},
      {u"loop_test", {"select 5", "value nan", "select 5", "value -inf", "select 6"}},
      {u"device_variable_trim", {"value 0", "value nan", "select 0", "value inf", "select 0", "select 1"}},
      {u"device_variable_trim", {"value nan", "value -inf", "select 0", "select 1"}},
      {u"device_variable_trim_reset", {"value nan", "select 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(com::ToUtf8(c.method) + ": " + testing::PrintToString(c.script));
    ExpectAlikeUnmasked([&] {
      runs::Runs r;
      trimfix::Prepare(r);
      r.Script(c.script);
      return Ran(r, c.method);
    });
  }
}

// ---- the description

// Every item built, as ddhost dump builds it from the module, with the
// index variables holding nothing, integers, or numbers that are not finite.
TEST(TrapsUnmaskedAnswers, TheWholeDescriptionBuildsAlike) {
  host::Module module;
  std::string error;
  ASSERT_TRUE(module.Load(PALOMET_MODULE_PATH, &error)) << error;
  const char16_t* const codes[] = {u"primary_variable_code", u"secondary_variable_code", u"tertiary_variable_code",
                                   u"fourth_variable_code"};
  // What the four codes hold: nothing, integers, or Singles.
  struct Held {
    const char* what;
    std::vector<SHORT> integers;
    std::vector<float> singles;
  };
  constexpr float kSingleInf = std::numeric_limits<float>::infinity();
  const Held held[] = {
      {"nothing", {}, {}},
      {"integers", {0, 1, 2, 3}, {}},
      {"Singles that are not finite", {}, {std::numeric_limits<float>::quiet_NaN(), kSingleInf, -kSingleInf, 2.5f}},
  };
  for (const Held& h : held) {
    SCOPED_TRACE(h.what);
    auto dump = [&] {
      standin::Json json;
      host::Session session(module);
      EXPECT_EQ(session.Open(), S_OK);
      EXPECT_EQ(session.RegisterAll(), S_OK);
      session.env().rec().SetTracing(false);
      for (size_t i = 0; i < h.integers.size(); ++i)
        EXPECT_TRUE(session.env().SetValue(codes[i], *com::Variant::I2(h.integers[i])));
      for (size_t i = 0; i < h.singles.size(); ++i)
        EXPECT_TRUE(session.env().SetValue(codes[i], *trimfix::Single(h.singles[i])));
      EXPECT_EQ(session.Dump(&json), S_OK);
      return json.dump();
    };
    const std::string masked = dump();
    Unmasked traps;
    EXPECT_EQ(dump(), masked);
  }
}

// ---- the rounding, and the caller's environment

// The rounding of a double to a Single compares quietly: a quiet NaN, an
// infinity and a number past the Single range pass it without a trap.
TEST(TrapsUnmaskedAnswers, RoundingToASingleSignalsNothingForAQuietNaN) {
  Unmasked traps;
  EXPECT_TRUE(std::isnan(palomet::methods::RoundToSingle(kQuietNaN)));
  EXPECT_EQ(palomet::methods::RoundToSingle(kInf), std::numeric_limits<float>::infinity());
  EXPECT_EQ(palomet::methods::RoundToSingle(-1e300), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(palomet::methods::RoundToSingle(0x1.fffffefp127), FLT_MAX);
}

// The flags the rounding of the kernel's answer raises (underflow and
// inexact for a number below the Single range) stay in the component: the
// caller finds its own flags, and only those.
TEST(TrapsUnmaskedAnswers, ARunLeavesTheCallersFlagsAsItFoundThem) {
  runs::Runs r;
  trimfix::Prepare(r);
  fixture::SetValue(r.k, u"LowerTrimPoint_var0", com::Variant::R8(1e-50));
  r.Script({"value 0", "select 1"});
  Unmasked traps;
  feraiseexcept(FE_INEXACT);
  ASSERT_EQ(r.Run(u"device_variable_trim_reset"), S_OK);
  EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);
  EXPECT_EQ(fegetexcept(), kTraps);
}

}  // namespace
