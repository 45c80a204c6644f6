// What keeps the module that holds the component's code loaded: every live
// object whose code (or data) is the module's, and every server lock a
// client takes through IClassFactory::LockServer. DllCanUnloadNow answers
// S_OK only while the count is 0.
//
// The count lives in the COM core, so that the objects the core makes for
// the component (the keyed collections it hands the kernel, the icon
// pictures) hold the module as the component's own classes do: on Windows
// the core is linked into the module, and a frame that frees unused
// libraries would otherwise unmap the code of a collection the kernel still
// holds. Here the core is one shared library of the process, so the count
// is one per process: every object the core makes takes part, whoever asked
// for it, the keyed collections that the stand-in kernel makes for its own
// builtins included.
#pragma once

#include "com/com.h"

namespace com {

COM_CORE_API void LockModule();
COM_CORE_API void UnlockModule();
// The live objects and server locks.
COM_CORE_API long ModuleLocks();

// Held by every object of the module for as long as it lives.
class ModuleLock {
 public:
  ModuleLock() { LockModule(); }
  ~ModuleLock() { UnlockModule(); }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;
};

}  // namespace com
