// The resets every variable builder makes before it sets its own class and
// handling flags.
#pragma once

#include "kernel/interfaces.h"

namespace palomet {

// Sets class flags 0 to 12 of *Flags to false, in ascending order.
HRESULT ClearClassFlags(IVarClassFlags** Flags);

// Sets the handling flags Write, then Read, of *Obj to false.
HRESULT ClearHandlingFlags(IVarAttrs** Obj);

}  // namespace palomet
