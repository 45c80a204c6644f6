/*
 * Resets a variable's class and handling flags to false; each reset stops at the first failing put
 * and returns its HRESULT, leaving earlier flags already cleared.
 */
#include "shell/flags.h"

namespace palomet {

HRESULT ClearClassFlags(IVarClassFlags** Flags) {
  if (!Flags || !*Flags) return E_POINTER;
  for (LONG index = 0; index < kernel::kVarClassCount; ++index) {
    // put_Flag takes a non-const pointer, so it gets a copy and cannot move the loop counter.
    LONG i = index;
    RETURN_IF_FAILED((*Flags)->put_Flag(&i, VARIANT_FALSE));
  }
  return S_OK;
}

HRESULT ClearHandlingFlags(IVarAttrs** Obj) {
  if (!Obj || !*Obj) return E_POINTER;
  LONG write = kernel::kWrite;
  RETURN_IF_FAILED((*Obj)->put_Handling(&write, VARIANT_FALSE));
  LONG read = kernel::kRead;
  return (*Obj)->put_Handling(&read, VARIANT_FALSE);
}

}  // namespace palomet
