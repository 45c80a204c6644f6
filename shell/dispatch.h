// The eleven dispatchers: each compares a requested name with the names of
// its kind, in catalogue order, and runs the builder of the first equal one.
#pragma once

#include "kernel/interfaces.h"

namespace palomet {

HRESULT DispatchVarAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IVarAttrs** Obj,
                         IVarAttrs** result);
HRESULT DispatchCmdAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, ICmdAttrs** Obj,
                         ICmdAttrs** result);
HRESULT DispatchMenuAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IMenuAttrs** Obj,
                          IMenuAttrs** result);
HRESULT DispatchEditDisplayAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                 IEditDisplayAttrs** Obj, IEditDisplayAttrs** result);
HRESULT DispatchMethodAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IMethodAttrs** Obj,
                            IMethodAttrs** result);
HRESULT DispatchMethodBody(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj,
                           VARIANT_BOOL* InAbort);
HRESULT DispatchRefreshSpecifier(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                 IRefreshSpecifier** Obj, IRefreshSpecifier** result);
HRESULT DispatchUnitSpecifier(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IUnitSpecifier** Obj,
                              IUnitSpecifier** result);
HRESULT DispatchWriteAsOneSpecifier(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                    IWriteAsOneSpecifier** Obj, IWriteAsOneSpecifier** result);
HRESULT DispatchArrayAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IArrayAttrs** Obj,
                           IArrayAttrs** result);
HRESULT DispatchCollectionAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                ICollectionAttrs** Obj, ICollectionAttrs** result);

// Hands an attribute builder's object back to its caller: *Obj itself, with
// one reference added. A builder that runs on no object fails.
template <class Attr>
HRESULT ReturnObj(Attr** Obj, Attr** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!Obj || !*Obj) return E_POINTER;
  *result = com::AddRefed(*Obj);
  return S_OK;
}

}  // namespace palomet
