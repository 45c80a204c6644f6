// The record form of a value-array builder. An array is one constant record:
// its help (or none) and its elements in index order, each with the item it
// refers to and its description. BuildArray replays a record as the kernel
// calls of the array template: the help, a new element list, then per element
// a new element with its index, reference, description and empty help,
// appended to the list fetched back from the array.
//
//   constexpr Element kRangeValue[] = {{0, refs::Variable(u"response_preambles"), u""}};
//   PALOMET_ARRAY(dp_range_values, kNoHelp, kRangeValue)
//
// An element names its item directly (refs::Variable, refs::Item) or through
// a reference path (refs::Via); a path that does not resolve leaves the
// element without a reference, its one report made, and the build goes on.
#pragma once

#include <span>

#include "kernel/interfaces.h"
#include "refs/target.h"

namespace palomet::arrays {

struct Element {
  SHORT index;
  refs::Target target;
  const char16_t* description;  // every element's help is the empty text
};

struct Array {
  const char16_t* help;  // kNoHelp: the array puts no help
  std::span<const Element> elements;
};

inline constexpr const char16_t* kNoHelp = nullptr;

// Replays a record on *Obj and hands *Obj back with one reference added. A
// failing kernel call ends the build with its status; what was set before it
// stays set.
HRESULT BuildArray(const Array& array, IKernel* Kernel, IComponentModel* ComponentModel, IArrayAttrs** Obj,
                   IArrayAttrs** result);

}  // namespace palomet::arrays

// Defines the builder ComputeArray_<name> from its record. Use inside
// namespace palomet.
#define PALOMET_ARRAY(name, help, elements)                                                               \
  namespace records {                                                                                     \
  constexpr ::palomet::arrays::Array name = {help, elements};                                             \
  }                                                                                                       \
  HRESULT ComputeArray_##name(IKernel* Kernel, IComponentModel* ComponentModel, IArrayAttrs** Obj,         \
                              IArrayAttrs** result) {                                                     \
    return ::palomet::arrays::BuildArray(records::name, Kernel, ComponentModel, Obj, result);              \
  }
