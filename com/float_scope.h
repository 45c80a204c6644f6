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
// Both units of an x86 processor are set: the SSE unit's control and status
// register, in which the component's arithmetic is made (on 32-bit Windows
// too: -mfpmath=sse), and the x87 unit's control and status words, since on
// 32-bit x86 a float or double result still passes through the x87 stack,
// where a signalling NaN traps as it is loaded unless that unit masks it.
// The scope does it all with the processor's own instructions and calls no
// function of the C library, so it behaves alike under any of them.
//
// A scope spans the computation only, never a call into the kernel, whose
// own code runs in its own environment.
#pragma once

#if !(defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__)))
#error "com::FloatScope sets the x86 floating-point units with GCC's or Clang's inline assembly"
#endif

#include <cstdint>

#include <xmmintrin.h>

namespace com {

class FloatScope {
 public:
  // The exceptions as both units number their flags and masks.
  static constexpr unsigned kInvalid = 0x01u, kDivideByZero = 0x04u, kAllExceptions = 0x3Fu;

  FloatScope() noexcept {
    __asm__ volatile("fnstcw %0" : "=m"(x87Control_));
    __asm__ volatile("fnstsw %0" : "=m"(x87Status_));
    const std::uint16_t own = static_cast<std::uint16_t>((x87Control_ | kAllExceptions) & ~kX87Rounding);
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(own) : "memory");
    csr_ = _mm_getcsr();
    _mm_setcsr((csr_ | kSseMasks) & ~(kAllExceptions | kSseRounding | kFlushToZero | kDenormalsAreZero));
  }

  // The x87 flags can be written only with a whole environment: the one in
  // force is read, so that the stack's tags stay as they are, and given the
  // caller's control and flags.
  ~FloatScope() {
    X87Environment env;
    __asm__ volatile("fnstenv %0" : "=m"(env));
    env.control = x87Control_;
    env.status = static_cast<std::uint16_t>((env.status & ~kX87Flags) | (x87Status_ & kX87Flags));
    __asm__ volatile("fldenv %0" : : "m"(env) : "memory");
    _mm_setcsr(csr_);
  }

  FloatScope(const FloatScope&) = delete;
  FloatScope& operator=(const FloatScope&) = delete;

  // The exceptions the computation has raised so far, in either unit.
  unsigned Raised() const noexcept {
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=m"(status) : : "memory");
    return (status | _mm_getcsr()) & kAllExceptions;
  }

 private:
  // What fnstenv writes and fldenv reads (28 bytes, in either mode).
  struct X87Environment {
    std::uint16_t control, unused0, status, unused1, tags, unused2;
    std::uint32_t instruction;
    std::uint16_t instructionSegment, opcode;
    std::uint32_t operand;
    std::uint16_t operandSegment, unused3;
  };
  static_assert(sizeof(X87Environment) == 28);

  // The x87 rounding control (bits 10 and 11, 0 to nearest); in its status
  // word, the six flags, stack fault and error summary (bits 0 to 7). The
  // SSE register's six masks (bits 7 to 12), rounding control (bits 13 and
  // 14), flush-to-zero (bit 15) and denormals-are-zero (bit 6); its flags
  // are bits 0 to 5.
  static constexpr unsigned kX87Rounding = 0xC00u, kX87Flags = 0xFFu;
  static constexpr unsigned kSseMasks = 0x1F80u, kSseRounding = 0x6000u, kFlushToZero = 0x8000u,
                            kDenormalsAreZero = 0x40u;

  std::uint16_t x87Control_;
  std::uint16_t x87Status_;
  unsigned csr_;
};

}  // namespace com
