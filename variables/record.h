// The record form of a variable builder. A builder is a straight sequence of
// steps; its record lists them in the order the builder makes them, with
// their data, and BuildVariable replays them as kernel calls. A new variable
// is one record:
//
//   constexpr EnumEntry kManufacturerIds[] = {Value(17, u"Ostrel")};
//   PALOMET_VARIABLE(manufacturer_id,
//       Help(u"Manufacturer Identification Code- ..."),
//       Label(u"Manufacturer|fr|Fabricant|de|Hersteller|kt|me-ka-"),
//       Handle(Handling::kRead),
//       Class(7),
//       Enumerated(2, 17, kManufacturerIds))
//
// An index variable's type step is Index(array); the dynamic-variable codes
// end with Action(method).
//
// Texts are written as adjacent literals where the DD splits them into
// language sections; they reach the kernel joined, exactly as written.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "kernel/interfaces.h"

namespace palomet::vars {

// Marks a description that is copied, at build time, from the code table
// the type step names.
inline constexpr const char16_t* kCopied = nullptr;

// ---- numeric type attributes (floats and unsigned), after the defaults

struct NumericAttr {
  enum Kind : std::uint8_t { kScalingFactor, kDisplayFormat, kEditFormat, kMinValue, kMaxValue };
  Kind kind;
  VARTYPE vt = VT_EMPTY;        // scaling factor: VT_R8; limits: VT_I2 or VT_I4
  double number = 0;
  const char16_t* text = nullptr;  // formats
};

constexpr NumericAttr ScalingFactor(double factor) { return {NumericAttr::kScalingFactor, VT_R8, factor}; }
constexpr NumericAttr DisplayFormat(const char16_t* format) {
  return {NumericAttr::kDisplayFormat, VT_BSTR, 0, format};
}
constexpr NumericAttr EditFormat(const char16_t* format) { return {NumericAttr::kEditFormat, VT_BSTR, 0, format}; }
// Limits are 16-bit integers, or 32-bit ones where 16 bits do not hold them.
constexpr NumericAttr MinValue(long value) {
  return {NumericAttr::kMinValue, value >= -32768 && value <= 32767 ? VT_I2 : VT_I4, static_cast<double>(value)};
}
constexpr NumericAttr MaxValue(long value) {
  return {NumericAttr::kMaxValue, value >= -32768 && value <= 32767 ? VT_I2 : VT_I4, static_cast<double>(value)};
}

// ---- enumeration values

struct EnumEntry {
  LONG value;
  const char16_t* description;  // kCopied: from the type step's code table
  const char16_t* help;
};

constexpr EnumEntry Value(LONG value, const char16_t* description, const char16_t* help = u"") {
  return {value, description, help};
}
// A value whose description is copied; its help is always empty.
constexpr EnumEntry CopiedValue(LONG value) { return {value, kCopied, u""}; }

// ---- bits

struct BitEntry {
  enum Form : std::uint8_t {
    kNoSet,   // no status-class set
    kStatus,  // a set with one or two status classes and an empty output list
    kOutput,  // a set with no status class and exactly one output class
  };
  LONG mask;
  const char16_t* description;  // kCopied: from the type step's code table
  Form form;
  std::array<signed char, 2> statusClasses = {-1, -1};
  LONG outputKind = 0;
  bool fixed = false;
  bool outOfLimits = false;
};

constexpr BitEntry Bit(LONG mask, const char16_t* description) { return {mask, description, BitEntry::kNoSet}; }
constexpr BitEntry StatusBit(LONG mask, const char16_t* description, signed char c1, signed char c2 = -1) {
  return {mask, description, BitEntry::kStatus, {c1, c2}};
}
constexpr BitEntry OutputBit(LONG mask, const char16_t* description, LONG kind, bool fixed, bool outOfLimits) {
  return {mask, description, BitEntry::kOutput, {-1, -1}, kind, fixed, outOfLimits};
}

// ---- steps

enum class StepKind : std::uint8_t { kLabel, kHelp, kClass, kHandling, kType, kUnit, kIndex, kAction };

// The handling a variable gets after its flags are cleared (the kernel's own
// HandlingFlag indices are kernel::kWrite and kernel::kRead).
enum class Handling : std::uint8_t { kRead = 1, kWrite = 2, kReadWrite = 3 };
constexpr bool Includes(Handling set, Handling one) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

struct TypeStep {
  LONG code = 0;
  SHORT size = 0;                         // not put for floats
  std::span<const NumericAttr> numeric;   // floats and unsigned, after the defaults
  LONG largest = 0;                       // enumerated: largest value; bit-enumerated: largest mask
  std::span<const EnumEntry> values;
  std::span<const BitEntry> bits;
  const char16_t* copyFrom = nullptr;      // the code table of copied descriptions
};

struct Step {
  StepKind kind;
  const char16_t* text = nullptr;  // label, help, unit
  std::array<signed char, 3> classes = {-1, -1, -1};
  Handling handling = Handling::kRead;
  TypeStep type = {};
  const char16_t* more = nullptr;  // a second stored piece of the text, joined to it when put
  bool typeFirst = false;          // index step: the type fetched before the array's own face
};

constexpr Step Label(const char16_t* text) { return {StepKind::kLabel, text}; }
// A label stored in two pieces (a family's label prefix and a member's word).
constexpr Step Label(const char16_t* first, const char16_t* second) {
  return {StepKind::kLabel, first, {-1, -1, -1}, Handling::kRead, {}, second};
}
constexpr Step Help(const char16_t* text) { return {StepKind::kHelp, text}; }
constexpr Step Unit(const char16_t* text) { return {StepKind::kUnit, text}; }
constexpr Step Class(signed char c1, signed char c2 = -1, signed char c3 = -1) {
  return {StepKind::kClass, nullptr, {c1, c2, c3}};
}
constexpr Step Handle(Handling handling) { return {StepKind::kHandling, nullptr, {-1, -1, -1}, handling}; }

constexpr Step TypeOf(TypeStep type) { return {StepKind::kType, nullptr, {-1, -1, -1}, Handling::kRead, type}; }

// A float: a new type object, then the numeric defaults and attributes.
constexpr Step Float(std::span<const NumericAttr> numeric = {}) {
  return TypeOf({kernel::kFloat, 0, numeric});
}
constexpr Step Unsigned(SHORT size, std::span<const NumericAttr> numeric = {}) {
  return TypeOf({kernel::kUnsigned, size, numeric});
}
constexpr Step Enumerated(SHORT size, LONG largest, std::span<const EnumEntry> values,
                          const char16_t* copyFrom = nullptr) {
  return TypeOf({kernel::kEnumerated, size, {}, largest, values, {}, copyFrom});
}
constexpr Step BitEnumerated(SHORT size, LONG largestMask, std::span<const BitEntry> bits,
                             const char16_t* copyFrom = nullptr) {
  return TypeOf({kernel::kBitEnumerated, size, {}, largestMask, {}, bits, copyFrom});
}
// An index variable's type: code Index, size 1, the array it indexes as the
// kernel answers it, and a new list of the indices of that array's elements.
constexpr Step Index(const char16_t* array) { return {StepKind::kIndex, array}; }
// The same, but the variable's type is fetched for the IndexedArray put
// before the array's item is asked for its ArrayAttrs (the trim selection's
// order).
constexpr Step IndexTypeFirst(const char16_t* array) {
  return {StepKind::kIndex, array, {-1, -1, -1}, Handling::kRead, {}, nullptr, true};
}
// A new action list holding one method, put in front.
constexpr Step Action(const char16_t* method) { return {StepKind::kAction, method}; }

constexpr Step Ascii(SHORT size) { return TypeOf({kernel::kAscii, size}); }
constexpr Step PackedAscii(SHORT size) { return TypeOf({kernel::kPackedAscii, size}); }
constexpr Step Date(SHORT size) { return TypeOf({kernel::kDate, size}); }

// Replays a record on *Obj and hands *Obj back with one reference added.
HRESULT BuildVariable(std::span<const Step> record, IKernel* Kernel, IComponentModel* ComponentModel,
                      IVarAttrs** Obj, IVarAttrs** result);

// The description that a code table holds for a number, asked of the kernel
// anew on every call. A table or number that is not there fails.
HRESULT CopyEnumDescription(IKernel* Kernel, std::u16string_view codeTable, LONG number, BSTR* text);

}  // namespace palomet::vars

// Defines the builder ComputeVar_<name> from its record. Use inside
// namespace palomet.
#define PALOMET_VARIABLE(name, ...)                                                                        \
  namespace records {                                                                                      \
  constexpr ::palomet::vars::Step name[] = {__VA_ARGS__};                                                  \
  }                                                                                                        \
  HRESULT ComputeVar_##name(IKernel* Kernel, IComponentModel* ComponentModel, IVarAttrs** Obj,             \
                            IVarAttrs** result) {                                                          \
    return ::palomet::vars::BuildVariable(records::name, Kernel, ComponentModel, Obj, result);             \
  }

// Defines the builder of a variable whose record is that of another.
#define PALOMET_VARIABLE_AS(name, same)                                                                    \
  HRESULT ComputeVar_##name(IKernel* Kernel, IComponentModel* ComponentModel, IVarAttrs** Obj,             \
                            IVarAttrs** result) {                                                          \
    return ::palomet::vars::BuildVariable(records::same, Kernel, ComponentModel, Obj, result);             \
  }
