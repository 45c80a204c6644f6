// The floating-point environment of the component's own arithmetic.
//
// Some frame applications run with the invalid-operation, division-by-zero
// and overflow exceptions unmasked, and a HART device reports a value it
// does not have as NaN, so a number the kernel hands over may trap the
// moment it is compared or converted. A FloatScope holds the caller's
// environment for the length of one such computation: the flags cleared and
// every exception masked (non-stop), and on the way out the caller's
// environment, control and flags, exactly as it was.
//
// Both units of an x86 processor are held: the x87 unit through <cfenv>,
// and the SSE unit's control and status register, in which the component's
// arithmetic is made (on 32-bit Windows too: -mfpmath=sse), by hand. The
// C library of mingw-w64 holds and restores only the x87 unit in
// feholdexcept and fesetenv (glibc holds both).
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
#if defined(__SSE__)
    _mm_setcsr((csr_ | kSseMasks) & ~kSseFlags);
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
  // The six exceptions' mask bits (7 to 12) and flags (0 to 5).
  static constexpr unsigned kSseMasks = 0x1F80u, kSseFlags = 0x3Fu;
  unsigned csr_;
#endif
};

}  // namespace com
