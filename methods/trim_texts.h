// What the trim and self-test bodies share besides the texts of
// methods/texts.h: their own shared texts, the names they register or edit,
// and their paths into the device variables, all written in the common
// practice DD source file.
#pragma once

#include <string_view>

#include "methods/frame.h"
#include "methods/texts.h"

namespace palomet::methods {

namespace texts {

inline constexpr std::u16string_view kCalibrationWarning[] = {
    u"WARN-This will affect sensor calibration",
    u"|fr|ATTENTION- Cela va affecter l'?talonnage du capteur",
    u"|de|WARNUNG- dies beeinflu?t Sensoreinstellg",
    u"|kt|.b.WARN- .e.koreha sennsa-kyaribure-syonnni eikyousimasu",
};

inline constexpr std::u16string_view kSelectTrimVariable[] = {
    u"Select fld dev var sensor to trim",
    u"|fr|S?lectionner capt var instr ? ajuster",
    u"|de|Sensor Feldger. z. Abgleich w?hl.",
    u"|kt|torimuno fwi-rudodebaisu bariaburu sennsa-wo senntaku",
};

inline constexpr const char16_t* kTrimWarning = u"trim_warning";

}  // namespace texts

// The index variable that selects the device variable to trim.
inline constexpr const char16_t* kTrimCode = u"device_variable_trim_code";

// transmitter_variables[device_variable_trim_code].MEMBER at a line of the
// common practice DD.
constexpr Site TrimVariable(const char16_t* member, int line, int collectionColumn, int memberColumn) {
  return {paths::kCommonPracticeSource, u"transmitter_variables", paths::IndexVariable(kTrimCode), member, line,
          collectionColumn, memberColumn};
}

// dynamic_variables[1].ANALOG_VALUE at a line of the common practice DD.
constexpr Site LoopValue(int line, int collectionColumn, int memberColumn) {
  return {paths::kCommonPracticeSource, u"dynamic_variables", paths::Literal(1), u"ANALOG_VALUE", line,
          collectionColumn, memberColumn};
}

}  // namespace palomet::methods
