// The rows 250 to 253 that several HART common tables share: the same texts
// in every table that carries them, each with an empty help.
#pragma once

#include "variables/record.h"

namespace palomet::vars {

inline constexpr const char16_t* kNotUsedText =
    u"Not used" u"|fr|Non utilis?" u"|de|Nicht verwendet" u"|kt|siyousinai";
inline constexpr const char16_t* kNoneText = u"None" u"|fr|N?ant" u"|de|Kein" u"|kt|nasi";
inline constexpr const char16_t* kUnknownText = u"Unknown" u"|fr|Inconnu" u"|de|Unbekannt" u"|kt|mikakuninn";
inline constexpr const char16_t* kSpecialText = u"Spcl" u"|fr|Sp?cial" u"|de|Sonder" u"|kt|supesyaru";

inline constexpr EnumEntry kRowNotUsed = Value(250, kNotUsedText);
inline constexpr EnumEntry kRowNone = Value(251, kNoneText);
inline constexpr EnumEntry kRowUnknown = Value(252, kUnknownText);
inline constexpr EnumEntry kRowSpecial = Value(253, kSpecialText);

}  // namespace palomet::vars
