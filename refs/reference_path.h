// DD reference paths, array[index] followed by none, one or two members, as
// the builders of commands, menus, the edit display, relations and the value
// array carry them, and their resolution through the kernel at build time.
//
// A path that does not resolve is not a failure: its first failing step is
// reported once to the component model's error report, as
// "<source file>:<line, 4 places>,<column, 3 places>: <message>", and the
// caller goes on with an empty reference.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "com/ptr.h"
#include "kernel/interfaces.h"

namespace palomet::paths {

// What a family of callers accepts, and where its paths are written.
struct Profile {
  const char16_t* sourceFile;   // the DD source path, as the reports carry it
  unsigned acceptedKinds;       // a set of ItemKind bits; 0: no kind test
  const char16_t* kindMessage;  // reported for a kind outside the set
};

constexpr unsigned Kinds(std::initializer_list<LONG> kinds) {
  unsigned set = 0;
  for (LONG k : kinds) set |= 1u << k;
  return set;
}

// The DD source files of the device description.
inline constexpr const char16_t* kUniversalSource = uR"(C:\\OSTREL_DTMv3\\import\\OSTREL_UNIV5_rev1.DDL)";
inline constexpr const char16_t* kCommonPracticeSource = uR"(C:\\OSTREL_DTMv3\\import\\OSTREL_COMMON7_rev1.DDL)";
inline constexpr const char16_t* kDeviceSource = uR"(C:\\OSTREL_DTMv3\\dd\\OSTREL_DTM_v1.ddl)";

// The callers of the system.
inline constexpr Profile kUniversalCommand = {kUniversalSource, Kinds({kernel::kVariable}),
                                              u"reference must evaluate to variable"};
inline constexpr Profile kCommonPracticeCommand = {kCommonPracticeSource, Kinds({kernel::kVariable}),
                                                   u"reference must evaluate to variable"};
inline constexpr Profile kMenu = {
    kDeviceSource, Kinds({kernel::kVariable, kernel::kMenu, kernel::kEditDisplay, kernel::kMethod}),
    u"reference must evaluate to variables, menus, edit displays, or methods "};
inline constexpr Profile kEditDisplay = {kDeviceSource, Kinds({kernel::kVariable}),
                                         u"reference must evaluate to variables"};
inline constexpr Profile kRelation = {kDeviceSource, Kinds({kernel::kVariable}),
                                      u"reference must evaluate to variables"};
inline constexpr Profile kValueArray = {kDeviceSource, 0, nullptr};

// A line and column of a DD source file.
struct Position {
  int line = 0;
  int column = 0;
};

// The index of a path: a literal, or the current value of an index variable.
struct Index {
  SHORT literal = 0;
  const char16_t* variable = nullptr;  // set: the index variable's name
};
constexpr Index Literal(SHORT value) { return {value, nullptr}; }
constexpr Index IndexVariable(const char16_t* name) { return {0, name}; }

struct ReferencePath {
  const char16_t* array = nullptr;
  Index index;
  std::array<const char16_t*, 2> members = {nullptr, nullptr};  // in path order; null: none
  Position element;  // reported when the element step fails
  Position member;   // reported when a member step fails or the kind is not accepted
  const Profile* profile = nullptr;
};

// array[index].member, both steps reported at one position.
constexpr ReferencePath Path(const Profile& profile, const char16_t* array, Index index, const char16_t* member,
                             Position at) {
  return {array, index, {member, nullptr}, at, at, &profile};
}

// The text of one report: "path:line,column: message", the line right-aligned
// in four places and the column in three.
std::u16string ErrorText(std::u16string_view sourceFile, Position at, std::u16string_view message);

// Resolves a path through the kernel. *result is the reference of the item
// the path denotes (the item's own IItem.ItemRef), or null when the path does
// not resolve (then one text has gone to the error report); *endItem, when
// asked for, is that item itself, or null with the reference. The kind test
// reads IItemRef.Kind once per accepted kind, in kind order, all before it
// decides. A failing kernel call fails with its status; a kernel that
// answers no array, no index variable or no reference of the item fails with
// E_POINTER, without a report. The component model is needed only for a
// report.
HRESULT ResolveReferencePath(IKernel* Kernel, IComponentModel* ComponentModel, const ReferencePath& path,
                             com::Ptr<IItemRef>* result, com::Ptr<IItem>* endItem = nullptr);

}  // namespace palomet::paths
