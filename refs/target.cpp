/*
 * Turns a target into the kernel's item reference; *ref is cleared first, so a constant leaves it
 * null.
 */
#include "refs/target.h"

namespace palomet::refs {

HRESULT MakeRef(IKernel* Kernel, IComponentModel* ComponentModel, const Target& target, com::Ptr<IItemRef>* ref) {
  if (!ref) return E_POINTER;
  *ref = nullptr;
  switch (target.form) {
    case Target::kItem: return kernel::NewItemRef(target.name, target.kind, *ref);
    case Target::kPath: return paths::ResolveReferencePath(Kernel, ComponentModel, target.path, ref);
    case Target::kConstant: return S_OK;
  }
  // A form outside the enumerators.
  return E_UNEXPECTED;
}

}  // namespace palomet::refs
