// The alarm selection of the analog output, and its two twins that the
// collections of device variables 0 and 1 name as their ALARM_CODE: the same
// calls with the same data.
#include "shell/builders.h"
#include "variables/record.h"

namespace palomet {

using namespace vars;

namespace {

constexpr EnumEntry kAlarmSelections[] = {
    Value(0, u"Hi" u"|fr|Haut" u"|de|Hoch"),
    Value(1, u"Lo" u"|fr|Bas" u"|de|Tief"),
};

}  // namespace

PALOMET_VARIABLE(alarm_select_code,
    Label(u"PV Alarm type"),
    Class(kernel::kClassAnalogOutput),
    // The help as the DD stores it: five pieces, each begun on a line of its own.
    Help(u"Analog Output Alarm Type- Defines how the Analog Output will respond when the Field Device detects "
         u"that the Analog Output may not be tracking the associated Field Device Variable. NOTE- The Digital "
         u"Value representation may not be determinate."

         u"|fr|Type d'alarme de sortie analogique- D?finit la fa?on dont se comporte la sortie analogique "
         u"quand l'instrument d?tecte qu'il n'est pas certain que la sortie analogique suive la variable "
         u"d'instrument correspondante. NOTA- La repr?sentation num?rique peut"

         u" ?tre ind?termin?e."

         u"|de|Analogausgang Alarmart- bestimmt das Verhalten des Analogausgangs, wenn das Feldger?t "
         u"feststellt, da? der Analogausgang m?glicherweise nicht mehr in Uebereinstimmung mit der Variablen "
         u"des Feldger?ts ist. ANMERKUNG- Der digitale Wert kann unbestimmt sein."

         u"|kt|.b.AO .e.ara-mutaipu (anarogusyuturyoku ara-mutaipu) - anarogusyuturyokuga fwi-rudodebaisu "
         u"bariaburuni tuizyuudekinaitokini anarogusyuturyokuwo dousuruka teigisimasu. .b.Note - .e.dezitaruti "
         u"hyouziniha eikyousimasenn."),
    Handle(Handling::kReadWrite),
    Enumerated(1, 1, kAlarmSelections))

PALOMET_VARIABLE_AS(alarm_select_code_var0, alarm_select_code)
PALOMET_VARIABLE_AS(alarm_select_code_var1, alarm_select_code)

}  // namespace palomet
