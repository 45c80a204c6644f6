// The families of device variables 12 to 15, the corrected flow rate and the
// mass counters, label their members in short: the value with the family's
// text alone, the family, classification and the three status members with
// their word alone ("Dev fmly", "PDQ"), and the damping value, read only and
// with the damping help, as the pressure damping; the other thirteen members
// make no label call at all. Simulated and the update period are labelled as
// in every family.
#pragma once

#include "variables/family.h"

namespace palomet::vars::family {

inline constexpr const char16_t* kPressureDampingLabel =
    u"Pres damp"
    u"|fr|Amort press"
    u"|de|Druck D?mpfung"
    u"|kt|aturyoku dannpinngu";

// The record of a family labelled in short; its text is its name.
constexpr Family ShortLabelled(const char16_t* text, EnumEntry unitsValue, EnumEntry classification) {
  Family f = {.labelPrefix = text, .unitsValue = unitsValue, .classification = classification};
  f.Value.label = LabelText(text);
  for (Member* m : {&f.Family, &f.Classification, &f.PDQ, &f.LS, &f.Status}) m->label = KindWord();
  for (Member* m : {&f.Units, &f.USL, &f.LSL, &f.MinimumSpan, &f.SerialNumber, &f.LowerTrimPoint, &f.UpperTrimPoint,
                    &f.TrimSupport, &f.MinimumLTP, &f.MaximumLTP, &f.MinimumUTP, &f.MaximumUTP, &f.MinimumTrimDiff})
    m->label = NoLabel();
  f.DampingValue = {LabelText(kPressureDampingLabel), kDampingHelp, Handling::kRead};
  return f;
}

}  // namespace palomet::vars::family
