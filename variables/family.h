// The device-variable family template. Device variable n is described by 22
// variables, <stem>_var<n> (Value_var0, Units_var0, ...), whose steps, step
// order, classes and types are the same in every family; a family gives
// only what differs between families. Its builders are records on the
// variable engine, laid out at compile time from the template and the
// family's record.
//
// How a family is written: one Family record, then PALOMET_DEVICE_FAMILY with
// its number, which defines the 22 builders ComputeVar_<stem>_var<n>.
//
//   constexpr Family kMassRate = {
//       .labelPrefix = u"Mass rate",
//       .unitsValue = CopiedUnits(75),           // or Value(19, u"m3/h", u"Cubic meters per hour")
//       .classification = ClassificationCode(72),
//       // only the members that differ from the template, in member order:
//       .DampingValue = {LabelText(u"Pres damp" u"|fr|Amort press"), kDampingHelp, Handling::kRead},
//   };
//   PALOMET_DEVICE_FAMILY(5, kMassRate)
//
// A member is {label, help, handling}. Its label is Prefixed() (the prefix, a
// blank and the member's word: "Mass rate Class"; the word alone when the
// prefix is empty), KindWord() (the word alone), LabelText(text) (a text of
// its own) or NoLabel(); its help is a text ("" too is put) or kNoHelp. The
// template's members, as device variable 0 has them, are the defaults below.
#pragma once

#include <array>
#include <cstddef>

#include "variables/record.h"
#include "variables/shared_texts.h"

namespace palomet::vars::family {

inline constexpr const char16_t* kNoHelp = nullptr;

struct MemberLabel {
  enum Form : std::uint8_t { kNone, kPrefixed, kWord, kText };
  Form form = kPrefixed;
  const char16_t* text = nullptr;  // kText
};
constexpr MemberLabel Prefixed() { return {MemberLabel::kPrefixed}; }
constexpr MemberLabel KindWord() { return {MemberLabel::kWord}; }
constexpr MemberLabel LabelText(const char16_t* text) { return {MemberLabel::kText, text}; }
constexpr MemberLabel NoLabel() { return {MemberLabel::kNone}; }

struct Member {
  MemberLabel label;
  const char16_t* help = kNoHelp;
  Handling handling = Handling::kRead;
};

// The units member's one value: written in the family, or copied from units_code.
constexpr EnumEntry CopiedUnits(LONG code) { return CopiedValue(code); }
// The classification member's one value, copied from the classification codes.
constexpr EnumEntry ClassificationCode(LONG code) { return CopiedValue(code); }

// The damping help as the DD stores it, in six pieces.
inline constexpr const char16_t* kDampingHelp =
    u"Damping Value- Damping time constant applied to both the Digital Value representation and Analog Value "
    u"of the respective Analog Output. The units of this variable are always in seconds. Pressure- Pressure "
    u"of the process measured with respect to a"
    u" reference pressure."
    u"|fr|Amortissement- Constante de temps d'amortissement appliqu?e ? la repr?sentation num?rique et ? la "
    u"valeur analogique de la sortie analogique correspondante. Cette variable est toujours exprim?e en "
    u"secondes. Pression- Pression du proc?d? mesur?e par"
    u" rapport ? une pression de r?f?rence."
    u"|de|D?mpfungswert- D?mpfungszeit, die auf den digitalen Ausgangswert als auch auf den entsprechenden "
    u"analogen Ausgang wirkt. Die Angabe erfolgt immer in Sekunden.Druck- Gemessener Proze?druck in Relation "
    u"zu einem Bezugsdruck."
    u"|kt|dannpinngu - dannpinngu taimuha dezitaruhyouzito anarogusyuturyokunikannkeisuru anarogutino  "
    u"ryouhouni sayousimasu. tannihatuneni byoude arawasimasu.";

struct Family {
  const char16_t* labelPrefix = u"";
  EnumEntry unitsValue;
  EnumEntry classification;
  // The members, in the DD's order, with the template's defaults.
  Member Value;
  Member Units = {Prefixed(), kNoHelp, Handling::kReadWrite};
  Member Family = {Prefixed(), kDeviceFamilyHelp};
  Member Classification = {Prefixed(), kClassificationHelp};
  Member PDQ = {Prefixed(), kDataQualityHelp};
  Member LS = {Prefixed(), kLimitStatusHelp};
  Member Status = {Prefixed(), kFamilyStatusHelp};
  Member USL;
  Member LSL;
  Member MinimumSpan;
  Member DampingValue = {Prefixed(), kDampingHelp, Handling::kReadWrite};
  Member UpdatePeriod_int = {NoLabel()};
  Member SerialNumber;
  Member LowerTrimPoint;
  Member UpperTrimPoint;
  Member TrimSupport;
  Member MinimumLTP;
  Member MaximumLTP;
  Member MinimumUTP;
  Member MaximumUTP;
  Member MinimumTrimDiff;
  Member Simulated = {LabelText(u"Simulate"), u"", Handling::kWrite};
};

// ---- the template

enum class Stem : std::uint8_t {
  kValue, kUnits, kFamily, kClassification, kPDQ, kLS, kStatus, kUSL, kLSL, kMinimumSpan, kDampingValue,
  kUpdatePeriod_int, kSerialNumber, kLowerTrimPoint, kUpperTrimPoint, kTrimSupport, kMinimumLTP, kMaximumLTP,
  kMinimumUTP, kMaximumUTP, kMinimumTrimDiff, kSimulated,
};

inline constexpr NumericAttr kValueFormat[] = {DisplayFormat(u".3f")};
inline constexpr NumericAttr kDampingFormats[] = {DisplayFormat(u".3f"), EditFormat(u"8.3f")};
inline constexpr NumericAttr kUpdatePeriodScale[] = {ScalingFactor(3.125E-05)};  // 1/32000
inline constexpr NumericAttr kSerialNumberFormat[] = {DisplayFormat(u"7d")};
inline constexpr EnumEntry kNotUsed[] = {CopiedValue(250)};
inline constexpr EnumEntry kQualities[] = {CopiedValue(0), CopiedValue(1), CopiedValue(2), CopiedValue(3)};
inline constexpr EnumEntry kTrimPoints[] = {CopiedValue(1), CopiedValue(2), CopiedValue(3)};
inline constexpr EnumEntry kSimulation[] = {CopiedValue(0), CopiedValue(1)};
inline constexpr BitEntry kMoreStatus[] = {StatusBit(0x08, kCopied, 13)};

// What a member is in every family: its class, whether its label and help
// come before its class, the word its prefixed label ends in, its type and
// its constant unit.
struct Layout {
  signed char cls;
  bool textsFirst;
  const char16_t* word;  // with its leading blank; none: the member has no word to label it with
  Step type;
  const char16_t* unit = nullptr;
};

constexpr Layout LayoutOf(const Family& f, Stem stem) {
  constexpr signed char kDynamic = kernel::kClassDynamic;
  switch (stem) {
    case Stem::kValue: return {kDynamic, true, u" Value", Float(kValueFormat)};
    case Stem::kUnits:
      return {8, false, u" Digital Units",
              Enumerated(1, f.unitsValue.value, std::span(&f.unitsValue, 1), u"units_code")};
    case Stem::kFamily:
      return {8, false, u" Dev fmly", Enumerated(1, 250, kNotUsed, u"device_variable_family_codes")};
    case Stem::kClassification:
      return {8, false, u" Class",
              Enumerated(1, f.classification.value, std::span(&f.classification, 1),
                         u"device_variable_classification_codes")};
    case Stem::kPDQ: return {kDynamic, true, u" PDQ", Enumerated(1, 3, kQualities, u"process_data_status")};
    case Stem::kLS: return {kDynamic, true, u" LS", Enumerated(1, 3, kQualities, u"limit_status")};
    case Stem::kStatus:
      return {kDynamic, true, u" Fmly stat", BitEnumerated(1, 0x08, kMoreStatus, u"device_family_status")};
    case Stem::kUSL: return {8, false, u" Upper Sensor Limit", Float(kValueFormat)};
    case Stem::kLSL: return {8, false, u" Lower Sensor Limit", Float(kValueFormat)};
    case Stem::kMinimumSpan: return {8, false, u" Minimum Span", Float(kValueFormat)};
    case Stem::kDampingValue: return {8, false, u" Damping Value", Float(kDampingFormats), u"s" u"|kt|.b.s.e."};
    case Stem::kUpdatePeriod_int: return {8, false, nullptr, Unsigned(4, kUpdatePeriodScale), u"s"};
    case Stem::kSerialNumber: return {8, false, u" Sensor s/n", Unsigned(3, kSerialNumberFormat)};
    case Stem::kLowerTrimPoint: return {8, false, u" Lower trim", Float(kValueFormat)};
    case Stem::kUpperTrimPoint: return {8, false, u" Upper trim", Float(kValueFormat)};
    case Stem::kTrimSupport: return {8, false, u" Trim support", Enumerated(1, 3, kTrimPoints, u"trim_point_codes")};
    case Stem::kMinimumLTP: return {8, false, u" Min lower trim", Float(kValueFormat)};
    case Stem::kMaximumLTP: return {8, false, u" Max lower trim", Float(kValueFormat)};
    case Stem::kMinimumUTP: return {8, false, u" Min upper trim", Float(kValueFormat)};
    case Stem::kMaximumUTP: return {8, false, u" Max upper trim", Float(kValueFormat)};
    case Stem::kMinimumTrimDiff: return {8, false, u" Min trim diff", Float(kValueFormat)};
    case Stem::kSimulated:
      return {8, false, u" Simulate", Enumerated(1, 1, kSimulation, u"write_device_variable_codes")};
  }
  return {};
}

constexpr const Member& MemberOf(const Family& f, Stem stem) {
  const Member* members[] = {&f.Value,          &f.Units,          &f.Family,         &f.Classification,
                             &f.PDQ,            &f.LS,             &f.Status,         &f.USL,
                             &f.LSL,            &f.MinimumSpan,    &f.DampingValue,   &f.UpdatePeriod_int,
                             &f.SerialNumber,   &f.LowerTrimPoint, &f.UpperTrimPoint, &f.TrimSupport,
                             &f.MinimumLTP,     &f.MaximumLTP,     &f.MinimumUTP,     &f.MaximumUTP,
                             &f.MinimumTrimDiff, &f.Simulated};
  return *members[static_cast<std::size_t>(stem)];
}

// One member's record: its steps in the order the template gives.
struct MemberRecord {
  std::array<Step, 7> steps{};
  std::size_t count = 0;

  constexpr void Add(const Step& step) { steps[count++] = step; }
  std::span<const Step> view() const { return {steps.data(), count}; }
};

// Not constant: a record that labels a member without a word with its word
// does not compile.
inline const char16_t* MemberWithoutWord() { return nullptr; }

constexpr MemberRecord Record(const Family& f, Stem stem) {
  const Layout layout = LayoutOf(f, stem);
  const Member& m = MemberOf(f, stem);
  MemberRecord r;
  auto texts = [&] {
    if ((m.label.form == MemberLabel::kPrefixed || m.label.form == MemberLabel::kWord) && !layout.word)
      r.Add(Label(MemberWithoutWord()));
    switch (m.label.form) {
      case MemberLabel::kNone: break;
      case MemberLabel::kPrefixed:
        if (f.labelPrefix[0] == u'\0')
          r.Add(Label(layout.word + 1));  // the word alone, without its blank
        else
          r.Add(Label(f.labelPrefix, layout.word));
        break;
      case MemberLabel::kWord: r.Add(Label(layout.word + 1)); break;
      case MemberLabel::kText: r.Add(Label(m.label.text)); break;
    }
    if (m.help) r.Add(Help(m.help));
  };
  if (layout.textsFirst) texts();
  r.Add(Class(layout.cls));
  if (!layout.textsFirst) texts();
  r.Add(Handle(m.handling));
  r.Add(layout.type);
  if (layout.unit) r.Add(Unit(layout.unit));
  return r;
}

}  // namespace palomet::vars::family

// Defines the builder of one member of a family. Use inside namespace palomet.
#define PALOMET_FAMILY_MEMBER(stem, number, record)                                                               \
  HRESULT ComputeVar_##stem##_var##number(IKernel* Kernel, IComponentModel* ComponentModel, IVarAttrs** Obj,     \
                                          IVarAttrs** result) {                                                  \
    static constexpr ::palomet::vars::family::MemberRecord kRecord =                                             \
        ::palomet::vars::family::Record(record, ::palomet::vars::family::Stem::k##stem);                         \
    return ::palomet::vars::BuildVariable(kRecord.view(), Kernel, ComponentModel, Obj, result);                  \
  }

// Defines the 22 builders of device variable `number` from its Family record.
#define PALOMET_DEVICE_FAMILY(number, record)              \
  PALOMET_FAMILY_MEMBER(Value, number, record)             \
  PALOMET_FAMILY_MEMBER(Units, number, record)             \
  PALOMET_FAMILY_MEMBER(Family, number, record)            \
  PALOMET_FAMILY_MEMBER(Classification, number, record)    \
  PALOMET_FAMILY_MEMBER(PDQ, number, record)               \
  PALOMET_FAMILY_MEMBER(LS, number, record)                \
  PALOMET_FAMILY_MEMBER(Status, number, record)            \
  PALOMET_FAMILY_MEMBER(USL, number, record)               \
  PALOMET_FAMILY_MEMBER(LSL, number, record)               \
  PALOMET_FAMILY_MEMBER(MinimumSpan, number, record)       \
  PALOMET_FAMILY_MEMBER(DampingValue, number, record)      \
  PALOMET_FAMILY_MEMBER(UpdatePeriod_int, number, record)  \
  PALOMET_FAMILY_MEMBER(SerialNumber, number, record)      \
  PALOMET_FAMILY_MEMBER(LowerTrimPoint, number, record)    \
  PALOMET_FAMILY_MEMBER(UpperTrimPoint, number, record)    \
  PALOMET_FAMILY_MEMBER(TrimSupport, number, record)       \
  PALOMET_FAMILY_MEMBER(MinimumLTP, number, record)        \
  PALOMET_FAMILY_MEMBER(MaximumLTP, number, record)        \
  PALOMET_FAMILY_MEMBER(MinimumUTP, number, record)        \
  PALOMET_FAMILY_MEMBER(MaximumUTP, number, record)        \
  PALOMET_FAMILY_MEMBER(MinimumTrimDiff, number, record)   \
  PALOMET_FAMILY_MEMBER(Simulated, number, record)
