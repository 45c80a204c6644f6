// The test program's allocation functions: every container block and object
// allocated with new takes part in the allocation faults of the COM core
// (com/boundary.h), so that a test can make the component's own
// allocations fail in turn, not only its texts and objects. Blocks come from
// malloc and go back to free, as the sanitizers expect of a replacement.
#include <cstdlib>
#include <new>

#include "com/boundary.h"

namespace {
void* Allocate(std::size_t size) {
  if (com::AllocationFails()) return nullptr;
  return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
