// The arithmetic of the scaled DAC trim: the span test and the conversion,
// in double from the Single locals, rounded once to Single; a fault of the
// arithmetic fails with its own status and leaves the caller's floating-point
// flags as they were.
#include <cfenv>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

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

}  // namespace
