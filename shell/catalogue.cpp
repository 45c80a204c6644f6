#include "shell/catalogue.h"

namespace palomet {
namespace {

#define PENDING_BUILDER(fn) nullptr
#define BUILT_BUILDER(fn) &fn
#define ENTRY(prefix, name, kind, state) {u"" #name, kernel::kind, state##_BUILDER(prefix##name)},

const AttrEntry<IVarAttrs> kVariables[] = {
#define CATALOGUE_VARIABLE(name, state) ENTRY(ComputeVar_, name, kVariable, state)
#include "shell/catalogue.inc"
};

const AttrEntry<ICmdAttrs> kCommands[] = {
#define CATALOGUE_COMMAND(name, state) ENTRY(ComputeCmd_, name, kCommand, state)
#include "shell/catalogue.inc"
};

const AttrEntry<IMenuAttrs> kMenus[] = {
#define CATALOGUE_MENU(name, state) ENTRY(ComputeMenu_, name, kMenu, state)
#include "shell/catalogue.inc"
};

const AttrEntry<IEditDisplayAttrs> kEditDisplays[] = {
#define CATALOGUE_EDIT_DISPLAY(name, state) ENTRY(ComputeEditDisplay_, name, kEditDisplay, state)
#include "shell/catalogue.inc"
};

const MethodEntry kMethods[] = {
#define CATALOGUE_METHOD(name, state) \
  {u"" #name, kernel::kMethod, state##_BUILDER(ComputeMethod_##name), state##_BUILDER(ExecuteMethod_##name)},
#include "shell/catalogue.inc"
};

const RelationEntry kRelations[] = {
#define CATALOGUE_REFRESH(name, state) \
  {u"" #name, kernel::kRefreshRelation, state##_BUILDER(ComputeRefresh_##name), nullptr, nullptr},
#define CATALOGUE_UNIT(name, state) \
  {u"" #name, kernel::kUnitRelation, nullptr, state##_BUILDER(ComputeUnit_##name), nullptr},
#define CATALOGUE_WRITE_AS_ONE(name, state) \
  {u"" #name, kernel::kWriteAsOneRelation, nullptr, nullptr, state##_BUILDER(ComputeWriteAsOne_##name)},
#include "shell/catalogue.inc"
};

const AttrEntry<IArrayAttrs> kArrays[] = {
#define CATALOGUE_ARRAY(name, state) ENTRY(ComputeArray_, name, kArray, state)
#include "shell/catalogue.inc"
};

const AttrEntry<ICollectionAttrs> kCollections[] = {
#define CATALOGUE_COLLECTION(name, state) ENTRY(ComputeCollection_, name, kCollection, state)
#include "shell/catalogue.inc"
};

const Catalogue kCatalogue = {kVariables, kCommands, kMenus, kEditDisplays,
                              kMethods,   kRelations, kArrays, kCollections};

}  // namespace

const Catalogue& TheCatalogue() { return kCatalogue; }

}  // namespace palomet
