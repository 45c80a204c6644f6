// The floating-point environments a caller may run the component in, set
// directly in both units of an x86 processor (the x87 control word and the
// SSE control and status register), and the scalings of the scaled DAC trim
// and numbers of the kernel that answer differently in them unless the
// component computes in its own.
// Shared by the Linux tests and the Windows conformance program.
//
// <cfenv> cannot set them all: it has no flush-to-zero or
// denormals-are-zero (only SSE has them), and on x86-64 glibc it sets a
// rounding mode, mask or flag in both units at once (fesetround,
// feenableexcept, fesetexceptflag), or, in feraiseexcept, in one unit
// chosen by the exception (invalid operation and division by zero in the
// SSE register, overflow, underflow and inexact in the x87 unit only).
#pragma once

#include <xmmintrin.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <limits>

#include "com/float_scope.h"
#include "methods/scaling.h"

namespace callerenv {

// The rounding control of the x87 control word (bits 10 and 11, as <cfenv>
// names its modes); the SSE register holds the same two bits at 13 and 14.
inline constexpr unsigned kX87Rounding = 0xC00u, kSseRoundingShift = 3;
static_assert(FE_TONEAREST == 0 && FE_DOWNWARD == 0x400 && FE_UPWARD == 0x800 && FE_TOWARDZERO == 0xC00);

// Fields of the SSE register: the six exception flags (bits 0 to 5), the
// flags of invalid operation and division by zero, their masks (bits 7 to
// 12), of invalid operation, division by zero and overflow, and the
// flush-to-zero (bit 15) and denormals-are-zero (bit 6) modes.
inline constexpr unsigned kSseFlags = 0x3Fu, kSseInvalid = 0x1u, kSseDivideByZero = 0x4u;
inline constexpr unsigned kSseTrapMasks = (0x1u | 0x4u | 0x8u) << 7;
inline constexpr unsigned kFlushToZero = 0x8000u, kDenormalsAreZero = 0x40u;
// The same three in the x87 control word (bits 0, 2 and 3), and all six
// masks there (bits 0 to 5), in the order of the flags of both units.
inline constexpr unsigned kX87TrapMasks = 0x1u | 0x4u | 0x8u, kX87Masks = 0x3Fu;

// A caller's control of both units.
struct Control {
  unsigned short x87;
  unsigned sse;
  bool operator==(const Control&) const = default;
};

inline Control ReadControl() {
  Control c{};
  __asm__ volatile("fnstcw %0" : "=m"(c.x87));
  c.sse = _mm_getcsr();
  return c;
}

inline void WriteControl(const Control& c) {
  __asm__ volatile("fldcw %0" : : "m"(c.x87));
  _mm_setcsr(c.sse);
}

// The caller's control with invalid operation, division by zero and
// overflow unmasked in both units, as some frame applications run.
inline Control Unmasked(Control c) {
  return {static_cast<unsigned short>(c.x87 & ~kX87TrapMasks), c.sse & ~kSseTrapMasks};
}

// The control alone: the SSE register without its flags.
inline Control WithoutFlags(Control c) {
  c.sse &= ~kSseFlags;
  return c;
}

// The exception flags of both units (bits 0 to 5 of each).
struct Flags {
  unsigned x87, sse;
  bool operator==(const Flags&) const = default;
};

inline Flags ReadFlags() {
  std::uint16_t status = 0;
  __asm__ volatile("fnstsw %0" : "=m"(status));
  return {status & kSseFlags, _mm_getcsr() & kSseFlags};
}

// Sets the flags of both units; the x87 ones can be written only with its
// whole environment.
inline void WriteFlags(const Flags& f) {
  std::uint16_t env[14];  // control, status, tags, ... as fnstenv writes them
  __asm__ volatile("fnstenv %0" : "=m"(env));
  env[2] = static_cast<std::uint16_t>((env[2] & ~kSseFlags) | f.x87);
  __asm__ volatile("fldenv %0" : : "m"(env) : "memory");
  _mm_setcsr((_mm_getcsr() & ~kSseFlags) | f.sse);
}

// Flags a caller that unmasks those three may hold raised: denormal
// operand, underflow and inexact, whose exceptions it leaves masked.
inline constexpr Flags kMaskedFlags = {0x32u, 0x32u};

// What a caller with the control and flags given sees of a com::FloatScope:
// the control (without flags) and the flags inside it, what it counts as
// raised after an x87 load of a signalling NaN (which traps where the x87
// unit leaves invalid operation unmasked) and an SSE division by zero, and
// the control and flags the caller finds afterwards. The caller's own are
// put back last.
struct InScope {
  Control inside;
  Flags insideFlags;
  unsigned raised;
  Control after;
  Flags afterFlags;
};

inline InScope SeenFromCaller(const Control& control, const Flags& flags) {
  const Control own = ReadControl();
  const Flags ownFlags = ReadFlags();
  InScope seen{};
  WriteControl(control);
  WriteFlags(flags);
  {
    com::FloatScope scope;
    seen.inside = WithoutFlags(ReadControl());
    seen.insideFlags = ReadFlags();
    const double signalling = std::numeric_limits<double>::signaling_NaN();
    double loaded = 0;
    __asm__ volatile("fldl %1\n\tfstpl %0" : "=m"(loaded) : "m"(signalling) : "memory");
    volatile double zero = 0;
    volatile double quotient = 1 / zero;
    (void)quotient;
    seen.raised = scope.Raised();
  }
  seen.after = WithoutFlags(ReadControl());
  seen.afterFlags = ReadFlags();
  WriteFlags({});
  WriteControl(own);
  WriteFlags(ownFlags);
  return seen;
}

// An environment: a rounding mode in both units, and the SSE modes set.
struct Environment {
  const char* name;
  int rounding;
  unsigned sseModes;
};

inline constexpr Environment kEnvironments[] = {
    {"rounding down", FE_DOWNWARD, 0},
    {"rounding up", FE_UPWARD, 0},
    {"rounding towards zero", FE_TOWARDZERO, 0},
    {"flush-to-zero", FE_TONEAREST, kFlushToZero},
    {"denormals-are-zero", FE_TONEAREST, kDenormalsAreZero},
    {"rounding down with flush-to-zero and denormals-are-zero", FE_DOWNWARD, kFlushToZero | kDenormalsAreZero},
    {"rounding up with flush-to-zero and denormals-are-zero", FE_UPWARD, kFlushToZero | kDenormalsAreZero},
};

// The caller's control with env's modes in place of its own.
inline Control In(const Environment& env, Control c) {
  c.x87 = static_cast<unsigned short>((c.x87 & ~kX87Rounding) | static_cast<unsigned>(env.rounding));
  const unsigned modes = (kX87Rounding << kSseRoundingShift) | kFlushToZero | kDenormalsAreZero;
  c.sse = (c.sse & ~modes) | (static_cast<unsigned>(env.rounding) << kSseRoundingShift) | env.sseModes;
  return c;
}

// Runs in a caller's environment for the length of the scope.
class Caller {
 public:
  explicit Caller(const Environment& env) : saved_(ReadControl()) { WriteControl(In(env, saved_)); }
  ~Caller() { WriteControl(saved_); }
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;

 private:
  Control saved_;
};

// What answer() gives in the caller's environment env; *kept tells whether
// the caller then finds its control as it set it.
template <class Answer>
auto InCaller(const Environment& env, Answer answer, bool* kept) {
  Control set{}, after{};
  decltype(answer()) got{};
  {
    Caller caller(env);
    set = ReadControl();
    got = answer();
    after = ReadControl();
  }
  *kept = after == set;
  return got;
}

// A meter reading on the user's scale.
struct Scaling {
  float reading, low, high;
};

// Readings whose conversion rounds (most of them), on scales of every size,
// with subnormal readings, bounds and differences among them, and a few
// past the Single range.
inline constexpr Scaling kScalings[] = {
    {12.345f, 1e-39f, 20},      {1e-40f, 0, 1e-38f},       {1, 0, 3},
    {2, 0, 3},                  {4.02f, 4, 20},            {19.97f, 4, 20},
    {7, 0, 9},                  {33.3f, 0, 100},           {-12.5f, -50, 150},
    {0.1f, 0, 0.3f},            {1e-3f, 0, 7},             {99.99f, 0.01f, 99.98f},
    {5, 20, 4},                 {17.5f, 20, 4},            {0.7f, 0.2f, 0.9f},
    {1e-45f, 0, 2e-45f},        {3e-44f, 0, 1e-43f},       {1e-40f, 1e-41f, 2e-40f},
    {5e-39f, 0, 1e-38f},        {1e-38f, 0, 1e-38f},       {-1e-40f, 0, 1e-38f},
    {1, 0, 1e-40f},             {1, 1e-45f, 2e-45f},       {2e-39f, 1e-39f, 3e-39f},
    {1e-39f, 0, 3e-39f},        {0, 1e-39f, 20},           {1e-44f, 2e-44f, -7e-44f},
    {3e38f, 0, 1e-6f},          {-3e38f, 0, 1e-6f},        {3.4e38f, 0, 16},
    {1.7e38f, -1.7e38f, 1.7e38f}, {1e30f, 0, 3e30f},       {123456.789f, 100000, 200000},
    {0.333333f, 0, 1},          {2.5f, 1, 4},              {1e-7f, 0, 1e-6f},
    {6.02e23f, 1e20f, 1e24f},   {4.0000005f, 4, 4.000001f}, {-0.0f, 0, 3},
    {9.99999f, 1e-30f, 10},
};

// Numbers the kernel may answer GetDoubleValue with, which the method frame
// rounds to a Single inside a com::FloatScope: numbers that round
// differently in each direction, subnormal Singles, numbers below the
// Single range and past it.
inline constexpr double kKernelDoubles[] = {
    0.1,     4.02,    -19.97, 1.0 / 3,        -2.0 / 3, 1e-40,  -1e-40,         1.5e-45, 8e-46,
    7.1e-46, 1e-50,   0x1p-1074, 1e-38,       3.4028235e38, 0x1.fffffefp127, -0x1.fffffefp127,
    1e300,   123456.78901,
};

// A number of the kernel rounded as the method frame rounds it; the Single's
// bits.
inline std::uint32_t RoundedByTheFrame(double value) {
  com::FloatScope scope;
  return std::bit_cast<std::uint32_t>(palomet::methods::RoundToSingle(value));
}

// What the span test and the conversion answer for one scaling: their
// statuses, the span test's answer and the converted Single's bits.
struct Answer {
  HRESULT spanStatus = E_FAIL;
  bool zero = false;
  HRESULT status = E_FAIL;
  std::uint32_t bits = 0;
  bool operator==(const Answer&) const = default;
};

inline Answer Answered(const Scaling& s) {
  Answer a;
  a.spanStatus = palomet::methods::SpanIsZero(s.low, s.high, &a.zero);
  float value = std::numeric_limits<float>::quiet_NaN();
  a.status = palomet::methods::ScaleReading(s.reading, s.low, s.high, &value);
  a.bits = std::bit_cast<std::uint32_t>(value);
  return a;
}

}  // namespace callerenv
