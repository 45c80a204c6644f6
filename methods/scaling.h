// The arithmetic of the scaled DAC trim: the span test of the scale and the
// conversion of a meter reading from the user's scale into milliamperes,
// both in double precision from the Single locals, in the order the DD
// writes them. An invalid operation or a division by zero in that arithmetic
// fails the run like a failing kernel call. It is made in the environment
// of a com::FloatScope, exceptions masked, rounding to nearest and
// subnormal numbers kept, so it gives one answer in any floating-point
// environment of its caller, and leaves that environment as it was.
//
// No step can overflow, so there is no overflow to test for. A finite
// Single is below 2^128 in magnitude and a multiple of 2^-149, so a
// difference of two is below 2^129 and, unless 0, at least 2^-149; then
// |16 / d| <= 2^153, |q * r| <= 2^153 * 2^129 = 2^282 and |p + 4| stays near
// that, all far below the double limit of 2^1024. An infinite operand gives
// an infinity or an invalid operation, never the overflow flag.
#pragma once

#include "com/ptr.h"

namespace palomet::methods {

// The statuses of a floating-point fault (the system's own float statuses,
// as HRESULTs), tested in this order.
inline constexpr HRESULT kFloatInvalid = static_cast<HRESULT>(0xD0000090u);     // invalid operation
inline constexpr HRESULT kFloatDivideByZero = static_cast<HRESULT>(0xD000008Eu);

// Whether high - low, computed in double, is 0; a difference that is not a
// number counts as 0.
HRESULT SpanIsZero(float low, float high, bool* zero);

// Single(((reading - low) * (16 / (high - low))) + 4): d = high - low,
// q = 16 / d, r = reading - low, p = q * r, s = p + 4, each in double; the
// faults of these five steps tested; then s rounded once to Single (to
// nearest, ties to even), a value past the Single range becoming an
// infinity.
HRESULT ScaleReading(float reading, float low, float high, float* value);

// The Single nearest a double (ties to even): past the Single range an
// infinity of its sign, a NaN stays a NaN. Never fails, and signals nothing
// for a quiet NaN; a value it did not make is rounded inside a
// com::FloatScope, which keeps a signalling NaN, and the flags of the
// rounding, from the caller.
float RoundToSingle(double value);

}  // namespace palomet::methods
