// The record form of a collection builder. A device-variable collection is
// one constant record: its label, its device-variable number, and its
// members in order, each a row of the member vocabulary
// (collections/device_members.h): the member name, the stem of the variable
// it names ("Value" names Value_var<n>), its description and its help.
// BuildCollection replays a record as the kernel calls of the collection
// template: the label, a new member list, then per member a new member with
// its name, a new reference to its variable, its description and its help
// (both always put, the empty text too), appended to the list fetched back
// from the collection.
//
//   constexpr auto kCounterMembers = Rows(std::array{&SENSOR_SERIAL_NUMBER});  // opening, own rows, trim points
//   PALOMET_COLLECTION(device_variable_10, u"Uncorrected flow rate positive counter", 10, kCounterMembers)
//
// A collection looks nothing up: a member names its variable, whether built
// or not.
#pragma once

#include <span>

#include "kernel/interfaces.h"

namespace palomet::collections {

struct Member {
  const char16_t* name;
  const char16_t* stem;  // the variable named is <stem>_var<device variable>
  const char16_t* description;
  const char16_t* help;
};

struct Collection {
  const char16_t* label;
  int deviceVariable;
  std::span<const Member* const> members;
};

// Replays a record on *Obj and hands *Obj back with one reference added. A
// failing kernel call ends the build with its status; the label and the
// members appended before it stay.
HRESULT BuildCollection(const Collection& collection, ICollectionAttrs** Obj, ICollectionAttrs** result);

}  // namespace palomet::collections

// Defines the builder ComputeCollection_<name> from its record. Use inside
// namespace palomet. The builder makes no call on the kernel object or the
// component model.
#define PALOMET_COLLECTION(name, label, deviceVariable, members)                                           \
  namespace records {                                                                                     \
  constexpr ::palomet::collections::Collection name = {label, deviceVariable, members};                   \
  }                                                                                                       \
  HRESULT ComputeCollection_##name(IKernel*, IComponentModel*, ICollectionAttrs** Obj,                     \
                                   ICollectionAttrs** result) {                                           \
    return ::palomet::collections::BuildCollection(records::name, Obj, result);                            \
  }
