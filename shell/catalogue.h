// The item catalogue as tables, one per kind (the three relation kinds share
// one, in their common order). Registration walks them front to back;
// dispatch searches them front to back.
#pragma once

#include <span>
#include <string_view>

#include "shell/builders.h"

namespace palomet {

template <class Attr>
struct AttrEntry {
  std::u16string_view name;
  LONG kind;
  AttrBuilder<Attr> build;
};

struct MethodEntry {
  std::u16string_view name;
  LONG kind;
  AttrBuilder<IMethodAttrs> build;
  MethodBody body;
};

struct RelationEntry {
  std::u16string_view name;
  LONG kind;  // RefreshRelation, UnitRelation or WriteAsOneRelation
  AttrBuilder<IRefreshSpecifier> refresh;
  AttrBuilder<IUnitSpecifier> unit;
  AttrBuilder<IWriteAsOneSpecifier> writeAsOne;
};

struct Catalogue {
  std::span<const AttrEntry<IVarAttrs>> variables;
  std::span<const AttrEntry<ICmdAttrs>> commands;
  std::span<const AttrEntry<IMenuAttrs>> menus;
  std::span<const AttrEntry<IEditDisplayAttrs>> editDisplays;
  std::span<const MethodEntry> methods;
  std::span<const RelationEntry> relations;
  std::span<const AttrEntry<IArrayAttrs>> arrays;
  std::span<const AttrEntry<ICollectionAttrs>> collections;
};

const Catalogue& TheCatalogue();

}  // namespace palomet
