// The code tables of the physical signaling codes, the field device flag
// assignments and the loop current modes.
#include "shell/builders.h"
#include "variables/record.h"

namespace palomet {
using namespace vars;

// ---- physical signaling codes: 0 to 3 and 6 (no 4 and 5)

constexpr EnumEntry kPhysicalSignalingCodes[] = {
    Value(0, u"Bell 202 current" u"|fr|Courant Bell 202" u"|de|Bell 202 Strom" u"|kt|.b.Bell 202 .e.dennryuu"),
    Value(1, u"Bell 202 voltage" u"|fr|Tension Bell 202" u"|de|Bell 202 Spannung" u"|kt|.b.Bell 202 .e.dennatu"),
    Value(2, u"RS-485" u"|fr|RS 485" u"|kt|.b.RS-485.e."),
    Value(3, u"RS-232" u"|fr|RS 232" u"|de|RS-232" u"|kt|.b.RS-232.e.",
          u"Standards designation." u"|fr|D?signation standard." u"|de|Standard Schnittstelle."
          u"|kt|hyouzyunn meisyou"),
    Value(6, u"Spcl" u"|fr|Sp?cial" u"|de|Sonder" u"|kt|supesyaru"),
};
PALOMET_VARIABLE(physical_signaling_codes,
    Enumerated(1, 6, kPhysicalSignalingCodes),
    Class(12))

// ---- field device flag assignments: an ordinary enumeration whose numbers
//      are the flag bits

constexpr EnumEntry kFlagAssignment[] = {
    Value(1, u"Multisnsr dev" u"|fr|App multicapteur" u"|de|Mehrsensorenger?t" u"|kt|marutisennsa- debaisu",
          u"Multi Sensor Field Device" u"|fr|Instrument multicapteur" u"|de|Mehrfachsensor Feldger?t"
          u"|kt|marutisennsa- fwi-rudodebaisu"),
    Value(2, u"Command #39, EEPROM cntrl, required" u"|fr|Cde 39, EEPROM req" u"|de|Befehl #39, EEPROM Steuerung ben?t."
             u"|kt|komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto"),
    Value(4, u"Protocol bridge dev" u"|fr|Conv protocole" u"|de|Ger.z.Protokollums." u"|kt|purotokoru buriltuzi debaisu"),
};
PALOMET_VARIABLE(flag_assignment,
    Enumerated(1, 4, kFlagAssignment),
    Class(12))

// ---- loop current modes

constexpr EnumEntry kLoopCurrentModeCodes[] = {
    Value(0, u"Disabled"),
    Value(1, u"Enabled"),
};
PALOMET_VARIABLE(loop_current_mode_codes,
    Class(12),
    Enumerated(1, 1, kLoopCurrentModeCodes))

}  // namespace palomet
