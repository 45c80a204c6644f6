// The builders of the items: one per item, two per method (its attributes
// and its body), each named after its kind and its item, declared here from
// the catalogue. Every file that defines builders includes this header, and
// the component is compiled with -Werror=missing-declarations: a builder
// whose item the catalogue does not list has no declaration and fails to
// compile, and a catalogue line whose builder is not defined fails to link.
#pragma once

#include "kernel/interfaces.h"

namespace palomet {

// Fills *Obj, the attribute object of one item, and hands it back with one
// reference added.
template <class Attr>
using AttrBuilder = HRESULT (*)(IKernel* Kernel, IComponentModel* ComponentModel, Attr** Obj, Attr** result);

// Runs the body of one method.
using MethodBody = HRESULT (*)(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj,
                               VARIANT_BOOL* InAbort);

#define PALOMET_DECLARE_BUILDER(prefix, Attr, name) \
  HRESULT prefix##name(IKernel* Kernel, IComponentModel* ComponentModel, Attr** Obj, Attr** result);

#define CATALOGUE_VARIABLE(name) PALOMET_DECLARE_BUILDER(ComputeVar_, IVarAttrs, name)
#define CATALOGUE_COMMAND(name) PALOMET_DECLARE_BUILDER(ComputeCmd_, ICmdAttrs, name)
#define CATALOGUE_MENU(name) PALOMET_DECLARE_BUILDER(ComputeMenu_, IMenuAttrs, name)
#define CATALOGUE_EDIT_DISPLAY(name) PALOMET_DECLARE_BUILDER(ComputeEditDisplay_, IEditDisplayAttrs, name)
#define CATALOGUE_METHOD(name)                                  \
  PALOMET_DECLARE_BUILDER(ComputeMethod_, IMethodAttrs, name)          \
  HRESULT ExecuteMethod_##name(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj, \
                               VARIANT_BOOL* InAbort);
#define CATALOGUE_REFRESH(name) PALOMET_DECLARE_BUILDER(ComputeRefresh_, IRefreshSpecifier, name)
#define CATALOGUE_UNIT(name) PALOMET_DECLARE_BUILDER(ComputeUnit_, IUnitSpecifier, name)
#define CATALOGUE_WRITE_AS_ONE(name) PALOMET_DECLARE_BUILDER(ComputeWriteAsOne_, IWriteAsOneSpecifier, name)
#define CATALOGUE_ARRAY(name) PALOMET_DECLARE_BUILDER(ComputeArray_, IArrayAttrs, name)
#define CATALOGUE_COLLECTION(name) PALOMET_DECLARE_BUILDER(ComputeCollection_, ICollectionAttrs, name)
#include "shell/catalogue.inc"
#undef PALOMET_DECLARE_BUILDER

}  // namespace palomet
