// The floating-point environment of the component's own arithmetic.
//
// Some frame applications run with the invalid-operation, division-by-zero
// and overflow exceptions unmasked, and a HART device reports a value it
// does not have as NaN, so a number the kernel hands over may trap the
// moment it is compared or converted. Others run with another rounding
// mode, or with subnormal numbers flushed to zero, which would change the
// answer. A FloatScope holds the caller's environment for the length of one
// such computation and sets its own: the flags cleared, every exception
// masked (non-stop), rounding to nearest (ties to even), and subnormal
// numbers kept (neither flush-to-zero nor denormals-are-zero); on the way
// out it gives the caller its environment, control and flags, exactly as it
// was. So a computation gives one answer in any environment of its caller.
//
// Both units of an x86 processor are held: the x87 unit through <cfenv>,
// and the SSE unit's control and status register, in which the component's
// arithmetic is made (on 32-bit Windows too: -mfpmath=sse), by hand. The
// C library of mingw-w64 holds and restores only the x87 unit in
// feholdexcept and fesetenv (glibc holds both), and only SSE has
// flush-to-zero and denormals-are-zero.
//
// A scope spans the computation only, never a call into the kernel, whose
// own code runs in its own environment.
#pragma once

#include <cfenv>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace com {

class FloatScope {
 public:
  FloatScope() noexcept {
#if defined(__SSE__)
    csr_ = _mm_getcsr();
#endif
    std::feholdexcept(&saved_);
    std::fesetround(FE_TONEAREST);
#if defined(__SSE__)
    _mm_setcsr((csr_ | kSseMasks) & ~(kSseFlags | kSseRounding | kFlushToZero | kDenormalsAreZero));
#endif
  }
  ~FloatScope() {
    std::fesetenv(&saved_);
#if defined(__SSE__)
    _mm_setcsr(csr_);
#endif
  }
  FloatScope(const FloatScope&) = delete;
  FloatScope& operator=(const FloatScope&) = delete;

 private:
  std::fenv_t saved_;
#if defined(__SSE__)
  // The six exceptions' mask bits (7 to 12) and flags (0 to 5); the
  // rounding control (bits 13 and 14, 0 to nearest), flush-to-zero (bit 15)
  // and denormals-are-zero (bit 6).
  static constexpr unsigned kSseMasks = 0x1F80u, kSseFlags = 0x3Fu, kSseRounding = 0x6000u,
                            kFlushToZero = 0x8000u, kDenormalsAreZero = 0x40u;
  unsigned csr_;
#endif
};

}  // namespace com
