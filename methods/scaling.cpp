#include "methods/scaling.h"

#include <cmath>
#include <limits>

#include "com/float_scope.h"

namespace palomet::methods {
namespace {

using com::FloatScope;

// The fault the computation of a scope has signalled so far, if any.
HRESULT Fault(const FloatScope& scope) {
  const unsigned raised = scope.Raised();
  if (raised & FloatScope::kInvalid) return kFloatInvalid;
  if (raised & FloatScope::kDivideByZero) return kFloatDivideByZero;
  return S_OK;
}

// The halfway point between the largest Single and 2^128: from there on,
// rounding to nearest (ties to even) gives an infinity.
constexpr double kSingleOverflow = 0x1.ffffffp127;

}  // namespace

// The comparisons are quiet ones: a quiet NaN compares unordered without
// signalling, where >= and <= would signal an invalid operation.
float RoundToSingle(double s) {
  if (std::isgreaterequal(s, kSingleOverflow)) return std::numeric_limits<float>::infinity();
  if (std::islessequal(s, -kSingleOverflow)) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(s);  // within the range, or an infinity or NaN as it is
}

// The operands pass through volatile doubles so that every step is made
// after the flags are cleared and before they are read, in this order.
HRESULT SpanIsZero(float low, float high, bool* zero) {
  if (!zero) return E_POINTER;
  FloatScope scope;
  volatile double h = high, l = low;
  volatile double d = h - l;
  RETURN_IF_FAILED(Fault(scope));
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
  RETURN_IF_FAILED(Fault(scope));
  *value = RoundToSingle(s);
  return S_OK;
}

}  // namespace palomet::methods
