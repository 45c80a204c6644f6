// Code tables of HART protocol fields: burst mode control, operating mode,
// analog output numbers, write device variable, and the device-variable
// family and classification codes.
#include "shell/builders.h"
#include "variables/common_rows.h"
#include "variables/record.h"

namespace palomet {
using namespace vars;

// ---- burst mode control

constexpr EnumEntry kBurstModeControlCodes[] = {
    Value(0, u"Off" u"|fr|Arr?t" u"|de|Aus" u"|kt|.b.Off.e."),
    Value(1, u"On" u"|fr|Marche" u"|de|Ein" u"|kt|.b.On.e."),
    kRowNotUsed,
    kRowNone,
    kRowUnknown,
    kRowSpecial,
};
// Off and On are the only codes spelled out. The four shared rows kRowNotUsed, kRowNone,
// kRowUnknown and kRowSpecial come from common_rows.h. The bound of 253 is shared with
// operating_mode_code, which ends in the same four rows.
PALOMET_VARIABLE(burst_mode_control_code,
    Enumerated(1, 253, kBurstModeControlCodes),
    Class(12))

// ---- operating mode

constexpr EnumEntry kOperatingModeCodes[] = {
    Value(0, u"Normal" u"|fr|Normal" u"|kt|no-maru"),
    kRowNotUsed,
    kRowNone,
    kRowUnknown,
    kRowSpecial,
};
// Only Normal, code 0, is its own entry. The rest is the same four shared rows as
// burst_mode_control_code, in the same order and with the same bound of 253, so a change to a
// shared row reaches both tables. Normal has French and kt texts but no German part.
PALOMET_VARIABLE(operating_mode_code,
    Enumerated(1, 253, kOperatingModeCodes),
    Class(12))

// ---- analog output numbers

constexpr EnumEntry kAnalogOutputNumbersCodes[] = {
    Value(1,
          u"AO1" u"|fr|Sortie ana 1" u"|de|Analogausgang 1" u"|kt|.b.AO1.e.",
          u"Analog Output 1" u"|fr|Sortie analogique 1" u"|de|Analogausgang 1" u"|kt|anarogusyuturyoku 1"),
    Value(2,
          u"AO2" u"|fr|Sortie ana 2" u"|de|Analogausgang 2" u"|kt|.b.AO2.e.",
          u"Analog Output 2" u"|fr|Sortie analogique 2" u"|de|Analogausgang 2" u"|kt|anarogusyuturyoku 2"),
    Value(3,
          u"AO3" u"|fr|Sortie ana 3" u"|de|Analogausgang 3" u"|kt|.b.AO3.e.",
          u"Analog Output 3" u"|fr|Sortie analogique 3" u"|de|Analogausgang 3" u"|kt|anarogusyuturyoku 3"),
    Value(4,
          u"AO4" u"|fr|Sortie ana 4" u"|de|Analogausgang 4" u"|kt|.b.AO4.e.",
          u"Analog Output 4" u"|fr|Sortie analogique 4" u"|de|Analogausgang 4" u"|kt|anarogusyuturyoku 4"),
};
// Each entry passes two strings to Value: a short one such as AO1 and a long one such as Analog
// Output 1, each with French, German and kt parts. The other tables here pass one string per
// entry. Codes run from 1 to 4 with no 0, and the bound 4 is the largest.
PALOMET_VARIABLE(analog_output_numbers_code,
    Enumerated(1, 4, kAnalogOutputNumbersCodes),
    Class(12))

// ---- write device variable (read by Simulated_var0 to 15: 0, 1)

constexpr EnumEntry kWriteDeviceVariableCodes[] = {
    Value(0, u"Normal"),
    Value(1, u"Fixed value"),
};
// Two codes, 0 for Normal and 1 for Fixed value, both English only. The bound 1 is the largest
// code, so an added code above 1 would lie past it.
PALOMET_VARIABLE(write_device_variable_codes,
    Class(12),
    Enumerated(1, 1, kWriteDeviceVariableCodes))

// ---- device-variable families (read by Family_var0 to 15: 250)

constexpr EnumEntry kDeviceVariableFamilyCodes[] = {
    Value(4, u"Temperature"),
    Value(5, u"Pressure"),
    Value(6, u"Valve Actuator"),
    Value(7, u"Simple PID"),
    Value(8, u"pH"),
    Value(9, u"Conductivity"),
    Value(10, u"Totalizer"),
    Value(11, u"Level"),
    Value(12, u"Vortex flow"),
    Value(13, u"Mag flow"),
    Value(14, u"Coriolis flow"),
    kRowNotUsed,
};
// Codes 4 to 14 are English only and are followed by the shared kRowNotUsed row. The bound of 250
// lies above every spelled-out family, the largest of which is 14.
PALOMET_VARIABLE(device_variable_family_codes,
    Class(12),
    Enumerated(1, 250, kDeviceVariableFamilyCodes))

// ---- device-variable classifications: 0, then 64 to 96 (read by the
// Classification variables: 0, 64, 65, 66, 67, 72)

constexpr EnumEntry kDeviceVariableClassificationCodes[] = {
    Value(0, u"Device variable not classified" u"|de|Ger?tevariable nicht klassifiziert"),
    Value(64, u"Temperature" u"|fr|Temp?rature" u"|de|Temperatur"),
    Value(65, u"Pressure" u"|fr|Pression" u"|de|Druck"),
    Value(66, u"Volumetric flow" u"|de|Volumenfluss"),
    Value(67, u"Velocity" u"|fr|Vitesse" u"|de|Geschwindigkeit"),
    Value(68, u"Volume" u"|de|Volumen"),
    Value(69, u"Length" u"|de|L?nge"),
    Value(70, u"Time" u"|de|Zeit"),
    Value(71, u"Mass" u"|de|Masse"),
    Value(72, u"Mass flow" u"|de|Massenfluss"),
    Value(73, u"Mass per volume" u"|de|Masse pro Volumen"),
    Value(74, u"Viscosity" u"|de|Viskosit?t"),
    Value(75, u"Angular velocity" u"|de|Winkelgeschwindigkeit"),
    Value(76, u"Area" u"|de|Fl?che"),
    Value(77, u"Energy (work)" u"|de|Energie (Arbeit)"),
    Value(78, u"Force" u"|de|Kraft"),
    Value(79, u"Power" u"|de|Leistung"),
    Value(80, u"Frequency" u"|fr|Fr?quence" u"|de|Frequenz"),
    Value(81, u"Analytical"),
    Value(82, u"Capacitance" u"|de|Kapazit?t"),
    Value(83, u"Emf"),
    Value(84, u"Current"),
    Value(85, u"Resistance" u"|de|Widerstand"),
    Value(86, u"Angle" u"|de|Winkel"),
    Value(87, u"Conductance" u"|de|Leitf?higkeit"),
    Value(88, u"Volume per volume"),
    Value(89, u"Volume per mass"),
    Value(90, u"Concentration"),
    Value(91, u"Valve actuator"),
    Value(92, u"Level"),
    Value(93, u"Vortex flow"),
    Value(94, u"Mag flow"),
    Value(95, u"Coriolis flow"),
    Value(96, u"Acceleration"),
};
// Code 0, then every code from 64 to 96 with no gap, thirty-four entries in all; the bound 96 is
// Acceleration, the last entry. Texts vary: a few carry French and German, most carry only German,
// and Analytical, Emf, Current and codes 88 to 96 are English only.
PALOMET_VARIABLE(device_variable_classification_codes,
    Class(12),
    Enumerated(1, 96, kDeviceVariableClassificationCodes))

}  // namespace palomet
