// DDDataModel: the class through which the kernel registers the items of the
// description, has their attributes built and runs their methods.
#pragma once

#include "com/module_lock.h"
#include "com/object.h"
#include "kernel/interfaces.h"
#include "shell/identity.h"

namespace palomet {

// Final, and every method below overrides a member of the interfaces it implements, so each
// signature, calling convention included, must match IDDDataModel exactly.
class DDDataModel final : public com::Object<DDDataModel, IDDDataModel> {
 public:
  void* QueryExtra(REFIID riid);

  // As a COM out-parameter, the collection written to result belongs to the caller, who releases
  // it.
  HRESULT STDMETHODCALLTYPE GetCompilerAttrs(IKeyedCollection** result) override;
  // The eight Init methods share one signature: the component model that receives the items, then
  // two item reference lists. There is one method per item kind: variables, commands, collections,
  // menus, edit displays, methods, relations and arrays.
  HRESULT STDMETHODCALLTYPE InitVariables(IComponentModel* ComponentModel, IItemRefList* CommandList,
                                          IItemRefList* RelationList) override;
  HRESULT STDMETHODCALLTYPE InitCommands(IComponentModel* ComponentModel, IItemRefList* CommandList,
                                         IItemRefList* RelationList) override;
  HRESULT STDMETHODCALLTYPE InitCollections(IComponentModel* ComponentModel, IItemRefList* CommandList,
                                            IItemRefList* RelationList) override;
  HRESULT STDMETHODCALLTYPE InitMenus(IComponentModel* ComponentModel, IItemRefList* CommandList,
                                      IItemRefList* RelationList) override;
  HRESULT STDMETHODCALLTYPE InitEditDisplays(IComponentModel* ComponentModel, IItemRefList* CommandList,
                                             IItemRefList* RelationList) override;
  HRESULT STDMETHODCALLTYPE InitMethods(IComponentModel* ComponentModel, IItemRefList* CommandList,
                                        IItemRefList* RelationList) override;
  HRESULT STDMETHODCALLTYPE InitRelations(IComponentModel* ComponentModel, IItemRefList* CommandList,
                                          IItemRefList* RelationList) override;
  HRESULT STDMETHODCALLTYPE InitArrays(IComponentModel* ComponentModel, IItemRefList* CommandList,
                                       IItemRefList* RelationList) override;
  // Name, Obj and result are all passed by pointer, so any of them can arrive null and must be
  // checked before it is dereferenced.
  HRESULT STDMETHODCALLTYPE ComputeArrayAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                              IArrayAttrs** Obj, IArrayAttrs** result) override;
  HRESULT STDMETHODCALLTYPE ComputeCmdAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                            ICmdAttrs** Obj, ICmdAttrs** result) override;
  HRESULT STDMETHODCALLTYPE ComputeCollectionAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                                   ICollectionAttrs** Obj, ICollectionAttrs** result) override;
  HRESULT STDMETHODCALLTYPE ComputeEditDisplayAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                                    IEditDisplayAttrs** Obj, IEditDisplayAttrs** result) override;
  HRESULT STDMETHODCALLTYPE ComputeMenuAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                             IMenuAttrs** Obj, IMenuAttrs** result) override;
  HRESULT STDMETHODCALLTYPE ComputeMethodAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                               IMethodAttrs** Obj, IMethodAttrs** result) override;
  // The three specifier methods have the same shape as the attribute methods, each taking and
  // returning its own specifier interface.
  HRESULT STDMETHODCALLTYPE ComputeRefreshSpecifier(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                                    IRefreshSpecifier** Obj, IRefreshSpecifier** result) override;
  HRESULT STDMETHODCALLTYPE ComputeUnitSpecifier(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                                 IUnitSpecifier** Obj, IUnitSpecifier** result) override;
  HRESULT STDMETHODCALLTYPE ComputeVarAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                            IVarAttrs** Obj, IVarAttrs** result) override;
  HRESULT STDMETHODCALLTYPE ComputeWriteAsOneSpecifier(IKernel* Kernel, IComponentModel* ComponentModel,
                                                       BSTR* Name, IWriteAsOneSpecifier** Obj,
                                                       IWriteAsOneSpecifier** result) override;
  // Unlike the Compute methods, this one hands back no object: it runs on the IItem reached
  // through Obj, and InAbort points to a VARIANT_BOOL flag.
  HRESULT STDMETHODCALLTYPE ExecuteMethodBody(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                              IItem** Obj, VARIANT_BOOL* InAbort) override;
  // Answers through a VARIANT_BOOL, so result holds VARIANT_TRUE (-1) or VARIANT_FALSE (0), not a
  // C++ bool; ComputeVarValidity answers the same way.
  HRESULT STDMETHODCALLTYPE ComputeMethodValidity(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                                  IMethodAttrs** Obj, VARIANT_BOOL* result) override;
  // Same shape as ComputeVarAttrs: it takes and returns IVarAttrs rather than a type object of its
  // own.
  HRESULT STDMETHODCALLTYPE ComputeVarType(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                           IVarAttrs** Obj, IVarAttrs** result) override;
  HRESULT STDMETHODCALLTYPE ComputeVarValidity(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                               IVarAttrs** Obj, VARIANT_BOOL* result) override;

 private:
  // Held by value, so it lives exactly as long as the object; the core counts it toward what keeps
  // the module loaded.
  com::ModuleLock lock_;
};

}  // namespace palomet
