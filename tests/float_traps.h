// The floating-point exceptions that some frame applications run with
// unmasked: invalid operation, division by zero and overflow. Arithmetic
// that raises one of them then traps (SIGFPE) instead of going on with a NaN
// or an infinity.
#pragma once

#include <fenv.h>

namespace floattraps {

inline constexpr int kTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Unmasks the three for the length of the scope and masks them again on the
// way out. The flags are cleared first (and last), since a flag already
// raised would trap at the next operation.
class Unmasked {
 public:
  Unmasked() {
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(kTraps);
  }
  ~Unmasked() {
    fedisableexcept(kTraps);
    feclearexcept(FE_ALL_EXCEPT);
  }
  Unmasked(const Unmasked&) = delete;
  Unmasked& operator=(const Unmasked&) = delete;
};

}  // namespace floattraps
