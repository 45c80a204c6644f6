// The arithmetic of the scaled DAC trim: the span test and the conversion,
// in double from the Single locals, rounded once to Single; a fault of the
// arithmetic fails with its own status; and one answer in any floating-point
// environment of the caller, which finds its environment as it left it.
#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "caller_environments.h"
#include "methods/scaling.h"

namespace {

using palomet::methods::kFloatDivideByZero;
using palomet::methods::kFloatInvalid;
using palomet::methods::ScaleReading;
using palomet::methods::SpanIsZero;

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Conversion {
  float reading, low, high;
  float expected;
};

TEST(ScaledTrimArithmetic, ConvertsReadingsFromTheUsersScale) {
  const Conversion cases[] = {
      // The unchanged scale gives the reading back.
      {4.02f, 4, 20, 4.02f},
      {20, 4, 20, 20},
      // 0 to 100: 0, 25, 50, 100 are 4, 8, 12, 20 mA.
      {0, 0, 100, 4},
      {25, 0, 100, 8},
      {50, 0, 100, 12},
      {100, 0, 100, 20},
      // A reversed scale.
      {20, 20, 4, 4},
      {4, 20, 4, 20},
  };
  for (const Conversion& c : cases) {
    float value = -1;
    ASSERT_EQ(ScaleReading(c.reading, c.low, c.high, &value), S_OK) << c.reading;
    EXPECT_EQ(value, c.expected) << c.reading << " in " << c.low << ".." << c.high;
  }
}

TEST(ScaledTrimArithmetic, RoundsOnceFromDouble) {
  // (1 - 0) * (16 / 3) + 4 in double, then once to Single.
  float value = 0;
  ASSERT_EQ(ScaleReading(1, 0, 3, &value), S_OK);
  EXPECT_EQ(value, static_cast<float>(16.0 / 3.0 + 4.0));
  // A value past the Single range rounds to an infinity and is passed on.
  ASSERT_EQ(ScaleReading(3e38f, 0, 1e-6f, &value), S_OK);
  EXPECT_EQ(value, kInf);
  ASSERT_EQ(ScaleReading(-3e38f, 0, 1e-6f, &value), S_OK);
  EXPECT_EQ(value, -kInf);
}

TEST(ScaledTrimArithmetic, EntriesThatAreNotFinite) {
  float value = 0;
  // An infinite reading converts to an infinity, without a fault.
  ASSERT_EQ(ScaleReading(kInf, 4, 20, &value), S_OK);
  EXPECT_EQ(value, kInf);
  ASSERT_EQ(ScaleReading(-kInf, 4, 20, &value), S_OK);
  EXPECT_EQ(value, -kInf);
  // A NaN reading passes through as NaN (a quiet NaN signals nothing).
  ASSERT_EQ(ScaleReading(kNaN, 4, 20, &value), S_OK);
  EXPECT_TRUE(std::isnan(value));
  // An infinite scale: 16 / inf is 0, and 0 times an infinite reading is invalid.
  EXPECT_EQ(ScaleReading(kInf, 0, kInf, &value), kFloatInvalid);
  ASSERT_EQ(ScaleReading(5, 0, kInf, &value), S_OK);
  EXPECT_EQ(value, 4);
  // inf - inf is invalid, in the conversion as in the span test.
  EXPECT_EQ(ScaleReading(1, kInf, kInf, &value), kFloatInvalid);
  // An equal scale divides by zero (the span test keeps it out of a run).
  EXPECT_EQ(ScaleReading(1, 5, 5, &value), kFloatDivideByZero);
}

TEST(ScaledTrimArithmetic, SpanTest) {
  struct Span {
    float low, high;
    HRESULT status;
    bool zero;
  };
  const Span cases[] = {
      {4, 20, S_OK, false},     {10, 10, S_OK, true},       {0, -0.0f, S_OK, true},
      {20, 4, S_OK, false},     {kNaN, 4, S_OK, true},      {4, kNaN, S_OK, true},
      {0, kInf, S_OK, false},   {kInf, kInf, kFloatInvalid, false},
      {-kInf, -kInf, kFloatInvalid, false},
      // Singles that differ differ in double: no underflow to zero.
      {1e-45f, 0, S_OK, false},
  };
  for (const Span& c : cases) {
    bool zero = !c.zero;
    EXPECT_EQ(SpanIsZero(c.low, c.high, &zero), c.status) << c.low << " " << c.high;
    if (c.status == S_OK) {
      EXPECT_EQ(zero, c.zero) << c.low << " " << c.high;
    }
  }
}

TEST(ScaledTrimArithmetic, LeavesTheCallersFlagsAlone) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_INEXACT);
  float value = 0;
  EXPECT_EQ(ScaleReading(1, kInf, kInf, &value), kFloatInvalid);
  ASSERT_EQ(ScaleReading(3e38f, 0, 1e-6f, &value), S_OK);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);
  std::feclearexcept(FE_ALL_EXCEPT);
}

// ---- the caller's floating-point environment

using callerenv::Answered;
using callerenv::Control;
using callerenv::InCaller;
using callerenv::ReadControl;
using callerenv::WriteControl;

std::string Named(const callerenv::Scaling& s) {
  return testing::PrintToString(s.reading) + " on " + testing::PrintToString(s.low) + ".." + testing::PrintToString(s.high);
}

// Every scaling answers in each environment as in the default one: the same
// statuses, span and Single. The caller finds its control, rounding and
// modes as it set them.
TEST(ScaledTrimArithmetic, AnswersAlikeInEveryCallersEnvironment) {
  for (const callerenv::Scaling& scaling : callerenv::kScalings) {
    const callerenv::Answer expected = Answered(scaling);
    for (const callerenv::Environment& env : callerenv::kEnvironments) {
      bool kept = false;
      const callerenv::Answer answer = InCaller(env, [&] { return Answered(scaling); }, &kept);
      EXPECT_EQ(answer, expected) << Named(scaling) << ", " << env.name;
      EXPECT_TRUE(kept) << Named(scaling) << ", " << env.name << ": the caller's control was changed";
    }
  }
}

// The kernel's numbers, rounded to Singles as the method frame rounds them,
// alike in each environment: neither a rounding mode nor flush-to-zero
// changes a Single.
TEST(ScaledTrimArithmetic, TheKernelsNumbersRoundAlikeInEveryCallersEnvironment) {
  for (const double value : callerenv::kKernelDoubles) {
    const std::uint32_t expected = callerenv::RoundedByTheFrame(value);
    for (const callerenv::Environment& env : callerenv::kEnvironments) {
      bool kept = false;
      const std::uint32_t bits = InCaller(env, [&] { return callerenv::RoundedByTheFrame(value); }, &kept);
      EXPECT_EQ(bits, expected) << testing::PrintToString(value) << ", " << env.name;
      EXPECT_TRUE(kept) << testing::PrintToString(value) << ", " << env.name << ": the caller's control was changed";
    }
  }
}

// A caller whose SSE register holds flags already raised, set in that
// register alone: the arithmetic on finite numbers is not failed by them,
// and the caller finds them raised still, and nothing more.
TEST(ScaledTrimArithmetic, KeepsTheCallersSseFlagsOutAndGivesThemBack) {
  const callerenv::Scaling finite = {1, 0, 3};
  const callerenv::Answer expected = Answered(finite);
  ASSERT_EQ(expected.status, S_OK);
  const Control caller = ReadControl();
  const unsigned clean = caller.sse & ~callerenv::kSseFlags;
  for (const unsigned flags : {callerenv::kSseInvalid, callerenv::kSseDivideByZero,
                               callerenv::kSseInvalid | callerenv::kSseDivideByZero}) {
    _mm_setcsr(clean | flags);
    const callerenv::Answer answer = Answered(finite);
    const unsigned after = _mm_getcsr();
    WriteControl(caller);
    EXPECT_EQ(answer, expected) << "flags 0x" << std::hex << flags;
    EXPECT_EQ(after, clean | flags) << "flags 0x" << std::hex << flags;
  }
}

// A caller that unmasks invalid operation, division by zero and overflow in
// the SSE register alone: a fault of the arithmetic is a status, not a trap,
// and the caller finds them unmasked afterwards.
TEST(ScaledTrimArithmetic, KeepsTheCallersSseExceptionsUnmasked) {
  const callerenv::Answer finite = Answered({1, 0, 3});
  const callerenv::Answer invalid = Answered({1, kInf, kInf});
  ASSERT_EQ(invalid.status, kFloatInvalid);
  const Control caller = ReadControl();
  const unsigned unmasked = caller.sse & ~(callerenv::kSseFlags | callerenv::kSseTrapMasks);
  _mm_setcsr(unmasked);
  const callerenv::Answer finiteUnmasked = Answered({1, 0, 3});
  const callerenv::Answer invalidUnmasked = Answered({1, kInf, kInf});
  const unsigned after = _mm_getcsr();
  WriteControl(caller);
  EXPECT_EQ(finiteUnmasked, finite);
  EXPECT_EQ(invalidUnmasked, invalid);
  EXPECT_EQ(after, unmasked);
}

}  // namespace
