/*
 * Implements the data model's COM operations, most of them run inside com::Boundary while holding
 * references to the object itself and to the objects it was handed, so none is released during the
 * call. Init operations hand their lists to the registration procedures, Compute operations clear
 * the result and hand everything to their Dispatch functions, and ExecuteMethodBody hands the
 * method's call to DispatchMethodBody. Both validity checks answer true, and ComputeVarType
 * answers with the class's own ComputeVarAttrs.
 */
#include "shell/data_model.h"

#include "shell/dispatch.h"
#include "shell/registration.h"

namespace palomet {

// Casting through IDDDataModel picks that interface's IDispatch base, so the pointer is
// unambiguous; any other IID gets null here.
void* DDDataModel::QueryExtra(REFIID riid) {
  // The class's default interface has no members: its face is the dispatch one.
  return riid == IID__DDDataModel ? static_cast<IDispatch*>(static_cast<IDDDataModel*>(this)) : nullptr;
}

HRESULT DDDataModel::GetCompilerAttrs(IKeyedCollection** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  // The self reference keeps this object alive for the call, as in every operation below; the
  // collection itself comes from com::CreateKeyedCollection.
  return com::Boundary([&] {
    com::Ptr<DDDataModel> self(this);
    return com::CreateKeyedCollection(result);
  });
}

// Each Init operation holds what it is handed for the length of the call and
// passes all three objects on to its registration procedure.
#define PALOMET_INIT(Operation, Procedure)                                                        \
  HRESULT DDDataModel::Operation(IComponentModel* ComponentModel, IItemRefList* CommandList,      \
                                 IItemRefList* RelationList) {                                    \
    return com::Boundary([&] {                                                                    \
      com::Ptr<DDDataModel> self(this);                                                           \
      com::Ptr<IComponentModel> model(ComponentModel);                                            \
      com::Ptr<IItemRefList> commands(CommandList), relations(RelationList);                      \
      return Procedure(model.get(), commands.get(), relations.get());                             \
    });                                                                                           \
  }

// The procedure's status, through com::Boundary, is the operation's result; no out value is set
// here.
PALOMET_INIT(InitVariables, RegisterVariables)
PALOMET_INIT(InitCommands, RegisterCommands)
PALOMET_INIT(InitCollections, RegisterCollections)
PALOMET_INIT(InitMenus, RegisterMenus)
PALOMET_INIT(InitEditDisplays, RegisterEditDisplays)
PALOMET_INIT(InitMethods, RegisterMethods)
PALOMET_INIT(InitRelations, RegisterRelations)
PALOMET_INIT(InitArrays, RegisterArrays)

// Each Compute operation clears its result first, then lets its dispatcher
// fill it; on a failure the result stays empty.
#define PALOMET_COMPUTE(Operation, Attr, Dispatcher)                                                      \
  HRESULT DDDataModel::Operation(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, Attr** Obj, \
                                 Attr** result) {                                                         \
    if (!result) return E_POINTER;                                                                        \
    *result = nullptr;                                                                                    \
    return com::Boundary([&] {                                                                            \
      com::Ptr<DDDataModel> self(this);                                                                   \
      com::Ptr<IKernel> kernel(Kernel);                                                                   \
      com::Ptr<IComponentModel> model(ComponentModel);                                                    \
      return Dispatcher(kernel.get(), model.get(), Name, Obj, result);                                    \
    });                                                                                                   \
  }

PALOMET_COMPUTE(ComputeArrayAttrs, IArrayAttrs, DispatchArrayAttrs)
PALOMET_COMPUTE(ComputeCmdAttrs, ICmdAttrs, DispatchCmdAttrs)
PALOMET_COMPUTE(ComputeCollectionAttrs, ICollectionAttrs, DispatchCollectionAttrs)
PALOMET_COMPUTE(ComputeEditDisplayAttrs, IEditDisplayAttrs, DispatchEditDisplayAttrs)
PALOMET_COMPUTE(ComputeMenuAttrs, IMenuAttrs, DispatchMenuAttrs)
PALOMET_COMPUTE(ComputeMethodAttrs, IMethodAttrs, DispatchMethodAttrs)
PALOMET_COMPUTE(ComputeRefreshSpecifier, IRefreshSpecifier, DispatchRefreshSpecifier)
PALOMET_COMPUTE(ComputeUnitSpecifier, IUnitSpecifier, DispatchUnitSpecifier)
PALOMET_COMPUTE(ComputeVarAttrs, IVarAttrs, DispatchVarAttrs)
PALOMET_COMPUTE(ComputeWriteAsOneSpecifier, IWriteAsOneSpecifier, DispatchWriteAsOneSpecifier)

HRESULT DDDataModel::ExecuteMethodBody(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj,
                                       VARIANT_BOOL* InAbort) {
  // No out value is cleared here: Name, Obj and InAbort go to DispatchMethodBody as handed.
  return com::Boundary([&] {
    com::Ptr<DDDataModel> self(this);
    com::Ptr<IKernel> kernel(Kernel);
    com::Ptr<IComponentModel> model(ComponentModel);
    return DispatchMethodBody(kernel.get(), model.get(), Name, Obj, InAbort);
  });
}

// The component evaluates no validity: every method and variable is valid.
HRESULT DDDataModel::ComputeMethodValidity(IKernel*, IComponentModel*, BSTR*, IMethodAttrs**, VARIANT_BOOL* result) {
  // Not wrapped in com::Boundary: only a null result pointer fails, with E_POINTER, and every
  // argument but result is ignored.
  if (!result) return E_POINTER;
  *result = VARIANT_TRUE;
  return S_OK;
}

// Same as ComputeMethodValidity, for variables.
HRESULT DDDataModel::ComputeVarValidity(IKernel*, IComponentModel*, BSTR*, IVarAttrs**, VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_TRUE;
  return S_OK;
}

// The variable's full attribute object, built by the class's own
// ComputeVarAttrs.
HRESULT DDDataModel::ComputeVarType(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IVarAttrs** Obj,
                                    IVarAttrs** result) {
  // Cleared here before the call, and ComputeVarAttrs clears it again before its own dispatch.
  if (!result) return E_POINTER;
  *result = nullptr;
  return com::Boundary([&] {
    com::Ptr<DDDataModel> self(this);
    com::Ptr<IKernel> kernel(Kernel);
    com::Ptr<IComponentModel> model(ComponentModel);
    // ComputeVarAttrs opens its own com::Boundary and references inside this one; Obj is passed
    // through, so the type comes from the same dispatcher as the full attributes.
    return ComputeVarAttrs(kernel.get(), model.get(), Name, Obj, result);
  });
}

}  // namespace palomet
