/*
 * Fills one table per kind by including the catalogue list once for each, after defining that
 * kind's CATALOGUE_ macro, so entries keep the list's order and name the builders shell/builders.h
 * declares.
 */
#include "shell/catalogue.h"

namespace palomet {
namespace {

// #name gives the item's name as text and the u"" prefix makes it a char16_t literal; prefix##name
// names its builder, so Units_var12 gives u"Units_var12" and ComputeVar_Units_var12.
#define ENTRY(prefix, name, kind) {u"" #name, kernel::kind, &prefix##name},

const AttrEntry<IVarAttrs> kVariables[] = {
#define CATALOGUE_VARIABLE(name) ENTRY(ComputeVar_, name, kVariable)
#include "shell/catalogue.inc"
};

const AttrEntry<ICmdAttrs> kCommands[] = {
#define CATALOGUE_COMMAND(name) ENTRY(ComputeCmd_, name, kCommand)
#include "shell/catalogue.inc"
};

const AttrEntry<IMenuAttrs> kMenus[] = {
#define CATALOGUE_MENU(name) ENTRY(ComputeMenu_, name, kMenu)
#include "shell/catalogue.inc"
};

const AttrEntry<IEditDisplayAttrs> kEditDisplays[] = {
#define CATALOGUE_EDIT_DISPLAY(name) ENTRY(ComputeEditDisplay_, name, kEditDisplay)
#include "shell/catalogue.inc"
};

const MethodEntry kMethods[] = {
#define CATALOGUE_METHOD(name) \
  {u"" #name, kernel::kMethod, &ComputeMethod_##name, &ExecuteMethod_##name},
#include "shell/catalogue.inc"
};

// Each relation entry sets only the builder of its own kind and leaves the other two null.
const RelationEntry kRelations[] = {
#define CATALOGUE_REFRESH(name) \
  {u"" #name, kernel::kRefreshRelation, &ComputeRefresh_##name, nullptr, nullptr},
#define CATALOGUE_UNIT(name) \
  {u"" #name, kernel::kUnitRelation, nullptr, &ComputeUnit_##name, nullptr},
#define CATALOGUE_WRITE_AS_ONE(name) \
  {u"" #name, kernel::kWriteAsOneRelation, nullptr, nullptr, &ComputeWriteAsOne_##name},
#include "shell/catalogue.inc"
};

const AttrEntry<IArrayAttrs> kArrays[] = {
#define CATALOGUE_ARRAY(name) ENTRY(ComputeArray_, name, kArray)
#include "shell/catalogue.inc"
};

const AttrEntry<ICollectionAttrs> kCollections[] = {
#define CATALOGUE_COLLECTION(name) ENTRY(ComputeCollection_, name, kCollection)
#include "shell/catalogue.inc"
};

const Catalogue kCatalogue = {kVariables, kCommands, kMenus, kEditDisplays,
                              kMethods,   kRelations, kArrays, kCollections};

}  // namespace

// The tables are static, so the spans handed out stay valid.
const Catalogue& TheCatalogue() { return kCatalogue; }

}  // namespace palomet
