#include "methods/scaling.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace palomet::methods {
namespace {

// Holds the caller's floating-point environment for the length of one
// computation: flags cleared, every exception masked (non-stop); the
// environment, flags and all, comes back on the way out.
class FloatScope {
 public:
  FloatScope() { std::feholdexcept(&saved_); }
  ~FloatScope() { std::fesetenv(&saved_); }
  FloatScope(const FloatScope&) = delete;
  FloatScope& operator=(const FloatScope&) = delete;

  // The fault the computation so far has signalled, if any.
  static HRESULT Status() {
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO);
    if (raised & FE_INVALID) return kFloatInvalid;
    if (raised & FE_DIVBYZERO) return kFloatDivideByZero;
    return S_OK;
  }

 private:
  std::fenv_t saved_;
};

// The halfway point between the largest Single and 2^128: from there on,
// rounding to nearest (ties to even) gives an infinity.
constexpr double kSingleOverflow = 0x1.ffffffp127;

}  // namespace

float RoundToSingle(double s) {
  if (s >= kSingleOverflow) return std::numeric_limits<float>::infinity();
  if (s <= -kSingleOverflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(s);  // within the range, or an infinity or NaN as it is
}

// The operands pass through volatile doubles so that every step is made
// after the flags are cleared and before they are read, in this order.
HRESULT SpanIsZero(float low, float high, bool* zero) {
  if (!zero) return E_POINTER;
  FloatScope scope;
  volatile double h = high, l = low;
  volatile double d = h - l;
  RETURN_IF_FAILED(FloatScope::Status());
  const double difference = d;
  *zero = difference == 0 || std::isnan(difference);  // a NaN difference counts as 0
  return S_OK;
}

HRESULT ScaleReading(float reading, float low, float high, float* value) {
  if (!value) return E_POINTER;
  FloatScope scope;
  volatile double t = reading, l = low, h = high;
  volatile double d = h - l;
  volatile double q = 16.0 / d;
  volatile double r = t - l;
  volatile double p = q * r;
  volatile double s = p + 4.0;
  RETURN_IF_FAILED(FloatScope::Status());
  *value = RoundToSingle(s);
  return S_OK;
}

}  // namespace palomet::methods
