// What an entry of a list refers to: an item named directly (a variable, or
// a static item of any kind), an item reached through a reference path, or a
// constant that refers to nothing. Command data items, array elements,
// collection members, menu entries, display items and relation entries all
// name their item this way, and MakeRef turns it into the kernel's item
// reference at build time.
#pragma once

#include <cstdint>

#include "com/ptr.h"
#include "kernel/interfaces.h"
#include "refs/reference_path.h"

namespace palomet::refs {

struct Target {
  enum Form : std::uint8_t { kItem, kPath, kConstant };
  Form form = kItem;
  const char16_t* name = nullptr;  // kItem
  LONG kind = kernel::kVariable;   // kItem
  paths::ReferencePath path = {};  // kPath
  SHORT constant = 0;              // kConstant
};

// A variable named directly.
constexpr Target Variable(const char16_t* name) { return {Target::kItem, name, kernel::kVariable}; }
// A static item of any kind, named directly.
constexpr Target Item(const char16_t* name, LONG kind) { return {Target::kItem, name, kind}; }
// The item a reference path denotes when the entry is built.
constexpr Target Via(paths::ReferencePath path) { return {Target::kPath, nullptr, kernel::kVariable, path}; }
// A 16-bit constant.
constexpr Target Constant(SHORT value) { return {Target::kConstant, nullptr, kernel::kVariable, {}, value}; }

// The reference of a target's item: a new item reference for an item named
// directly; the resolution of a path, which leaves *ref null when the path
// does not resolve (its one report made). A constant refers to nothing.
HRESULT MakeRef(IKernel* Kernel, IComponentModel* ComponentModel, const Target& target, com::Ptr<IItemRef>* ref);

}  // namespace palomet::refs
