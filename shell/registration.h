// Registration of every item of the catalogue with the kernel.
#pragma once

#include "kernel/interfaces.h"

namespace palomet {

// These share the signature of DDDataModel's Init methods, one function per item kind; each
// returns the first failing HRESULT of its steps.
HRESULT RegisterVariables(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList);
HRESULT RegisterCommands(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList);
HRESULT RegisterCollections(IComponentModel* ComponentModel, IItemRefList* CommandList,
                            IItemRefList* RelationList);
HRESULT RegisterMenus(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList);
HRESULT RegisterEditDisplays(IComponentModel* ComponentModel, IItemRefList* CommandList,
                             IItemRefList* RelationList);
HRESULT RegisterMethods(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList);
// RegisterRelations requires RelationList and RegisterCommands requires CommandList; every other
// function here ignores both lists, so either may be null.
HRESULT RegisterRelations(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList);
HRESULT RegisterArrays(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList);

// Registers one variable.
HRESULT RegisterVariable(IComponentModel* ComponentModel, BSTR Name);

}  // namespace palomet
