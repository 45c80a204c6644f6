// The boundary of every entry point that the kernel or the module loader
// calls: no exception crosses it. A body that throws (a standard container
// out of memory, say) ends its call with a failing status instead, and the
// references and texts it holds are released on the way out.
//
//   HRESULT STDMETHODCALLTYPE Thing::Operation(...) {
//     return com::Boundary([&] { ...; return S_OK; });
//   }
#pragma once

#include <new>
#include <utility>

#include "com/com.h"

namespace com {

// Which side of the component's interfaces the running code is on: the
// component's own code, or the kernel's (the stand-in kernel in tests). Only
// allocations on the component's side take part in allocation faults.
enum class Side : int { kKernel = 0, kComponent = 1 };

COM_CORE_API Side CurrentSide();
COM_CORE_API void SetSide(Side side);

// Marks the code that runs until the end of the scope as one side's.
class SideScope {
 public:
  explicit SideScope(Side side) : saved_(CurrentSide()) { SetSide(side); }
  ~SideScope() { SetSide(saved_); }
  SideScope(const SideScope&) = delete;
  SideScope& operator=(const SideScope&) = delete;

 private:
  Side saved_;
};

// Allocation faults for tests: after FailAllocation(n), the nth allocation of
// a text, an object or (in a test program that routes them here) a container
// block made on the component's side fails; 0 makes none fail. Counting
// starts anew with every call.
COM_CORE_API void FailAllocation(long nth);
// The allocations on the component's side counted since then.
COM_CORE_API long CountedAllocations();
// Counts one allocation; true when it is the one to fail.
COM_CORE_API bool AllocationFails();

// The status a caught exception stands for: E_OUTOFMEMORY for an allocation
// failure, E_UNEXPECTED for anything else. Call inside a catch block.
inline HRESULT StatusOfCaughtException() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// Runs an entry point's body on the component's side and turns any exception
// into its status.
template <class Body>
HRESULT Boundary(Body&& body) noexcept {
  SideScope side(Side::kComponent);
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return StatusOfCaughtException();
  }
}

}  // namespace com
