// The 4-20 mA loop and the dynamic variables: the loop current, the percent
// of range, the transfer function, the alarm type, the channel flags, the
// range values and the values of PV, SV, TV and QV; the analog-output
// variables of device variables 0 and 1, which make the calls of their
// namesakes; and the response preambles, the element of the range-value
// arrays.
#include "shell/builders.h"
#include "variables/record.h"

namespace palomet {

using namespace vars;

namespace {
constexpr signed char kAnalogOutput = kernel::kClassAnalogOutput;
constexpr signed char kDynamic = kernel::kClassDynamic;
}  // namespace

PALOMET_VARIABLE(response_preambles,
    Help(u"Number of Response Preambles- Number of Preambles to be sent in the response message from the Field "
         u"Device to the Host."
         u"|fr|Nombre de pr?ambules de r?ponse- Nombre de pr?ambules dans la r?ponse transmise ? l'h?te par "
         u"l'instrument."
         u"|de|Anzahl der Antwort-Einleitungen- Notwendige Anzahl der Einleitungen, die das Feldger?t in Antwort "
         u"auf die Anforderung vom Abfragemedium senden mu?."
         u"|kt|puriannburusuu - hosutono youkyuunitaisi fwi-rudodebaisuga taioudekiru puriannburuno kazudesu."),
    Label(u"Num resp preams" u"|fr|Nbre pr?amb req" u"|de|Anz.Antw.Einl." u"|kt|puriannburusuu"),
    Class(7),
    Unsigned(1),
    Handle(Handling::kReadWrite))

// ---- the loop (the analog output of the primary variable)

constexpr NumericAttr kLoopCurrentFormat[] = {DisplayFormat(u"5.2f")};
// No handling step at all: the handling flags stay as the kernel holds them.
PALOMET_VARIABLE(loop_current,
    Class(kAnalogOutput, kDynamic),
    Label(u"Loop current"),
    Help(u"Analog Output Value- Value that tracks the Digital Value representation, under normal operating modes."
         u"|fr|Valeur de sortie analogique- Valeur qui suit la repr?sentation num?rique dans les modes de "
         u"fonctionnement normaux."
         u"|de|Wert Analogausgang- Wert der direkt der digitalen Variable folgt, unter normalen "
         u"Betriebsbedingungen."
         u"|kt|.b.AO (.e.anarogusyuturyokuti) - no-maru opere-thinngu mo-dodeno dezitarutide hyouzisimasu."),
    Float(kLoopCurrentFormat),
    Unit(u"mA" u"|kt|.b.mA.e."))
PALOMET_VARIABLE_AS(loop_current_var0, loop_current)
PALOMET_VARIABLE_AS(loop_current_var1, loop_current)

constexpr NumericAttr kThreeDecimals[] = {DisplayFormat(u".3f")};
PALOMET_VARIABLE(percentRange,
    Label(u"PV % rnge" u"|fr|% ?chelle VP" u"|de|PV % Me?spanne" u"|kt|.b.PV %.e.rennzi"),
    Help(u"Percent of Range- Variable that tracks the Digital Value representation with respect to the range "
         u"defined by the Lower Range Value and Upper Range Value, for normal operating modes. The units of this "
         u"variable are always in percent."
         u"|fr|Pourcentage d'?chelle- Variable qui, dans les modes de fonctionnement normaux, suit la "
         u"repr?sentation num?rique sur l'?tendue de mesure d?finie par les valeurs haute et basse de l'?chelle. "
         u"Cette variable est toujours exprim?e en pourcentage."
         u"|de|Prozent Me?spanne- Variable, die den dig. Wert darstellt mit Bezug zur Me?spanne, die durch "
         u"Me?anfang und Me?ende bestimmt ist. F?r normale Betriebsbedinungen. Die Einheit ist immer Prozent."
         u"|kt|%rennzi - no-maru opere-thinngu mo-dodeno .b.Lower/Upper .e.rennzitiniyoru dezitaruti "
         u"hyouzidesu. tanniha tuneni pa-senntodesu."),
    Class(2, kDynamic),
    Handle(Handling::kRead),
    Float(kThreeDecimals),
    Unit(u"%" u"|kt|%"))
PALOMET_VARIABLE_AS(percentRange_var0, percentRange)
PALOMET_VARIABLE_AS(percentRange_var1, percentRange)

// The transfer functions offer 0 and 1 of the code table's thirteen values.
#define TRANSFER_FUNCTION_HELP                                                                                   \
  u"Transfer Function- Defines the transformation function that will be applied from the Field Device "        \
  u"Variable to the Analog Output, and Percent Range. The Transfer Function does not affect the Digital Value " \
  u"representation."                                                                                             \
  u"|fr|Fonction de transfert- Relation entre la variable d'instrument et la sortie analogique ou le "          \
  u"pourcentage de l'?chelle. La fonction de transfert est sans effet sur la repr?sentation num?rique."          \
  u"|de|Uebertragungsfunktion- bestimmt die Umrechnungsfunktion im Feldger?t zum analogen Ausgang und "         \
  u"Prozentwert der Me?spanne. Die Uebertragungsfunktion beeinflu?t den digitalen Wert nicht."                  \
  u"|kt|dennsou taipu - fwi-rudodebaisuno anarogusyuturyokuto pa-senntorennzino dennsou taipuwo teigisimasu. "  \
  u"koreha dezitaruti hyouziniha eikyousimasenn."
constexpr EnumEntry kTransferFunctions[] = {CopiedValue(0), CopiedValue(1)};
PALOMET_VARIABLE(transfer_function,
    Label(u"PV Transfer function"),
    Help(TRANSFER_FUNCTION_HELP),
    Class(2),
    Handle(Handling::kRead),
    Enumerated(1, 1, kTransferFunctions, u"transfer_function_code"))
// The transfer function of device variables 0 and 1: the same but for the label.
PALOMET_VARIABLE(transfer_function_var0,
    Label(u"Xfer fnctn" u"|fr|Fonct tr" u"|de|Uebertr.funkt." u"|kt|dennsou taipu"),
    Help(TRANSFER_FUNCTION_HELP),
    Class(2),
    Handle(Handling::kRead),
    Enumerated(1, 1, kTransferFunctions, u"transfer_function_code"))
PALOMET_VARIABLE_AS(transfer_function_var1, transfer_function_var0)
#undef TRANSFER_FUNCTION_HELP

// Three of the alarm selection codes: high, low and hold last value.
constexpr EnumEntry kLoopAlarms[] = {CopiedValue(0), CopiedValue(1), CopiedValue(239)};
PALOMET_VARIABLE(loop_alarm_code,
    Label(u"AO Alrm typ" u"|fr|Type al SA" u"|de|An.ausg.Alarmtyp" u"|kt|.b.AO .e.ara-mutaipu"),
    Help(u"Analog Output Alarm Type- Defines how the Analog Output will respond when the Field Device detects "
         u"that the Analog Output may not be tracking the associated Field Device Variable. NOTE- The Digital "
         u"Value representation may not be determinate."
         u"|fr|Type d'alarme de sortie analogique- D?finit la fa?on dont se comporte la sortie analogique quand "
         u"l'instrument d?tecte qu'il n'est pas certain que la sortie analogique suive la variable d'instrument "
         u"correspondante. NOTA- La repr?sentation num?rique peut ?tre ind?termin?e."
         u"|de|Analogausgang Alarmart- bestimmt das Verhalten des Analogausgangs, wenn das Feldger?t "
         u"feststellt, da? der Analogausgang m?glicherweise nicht mehr in Uebereinstimmung mit der Variablen "
         u"des Feldger?ts ist. ANMERKUNG- Der digitale Wert kann unbestimmt sein."
         u"|kt|.b.AO .e.ara-mutaipu (anarogusyuturyoku ara-mutaipu) - anarogusyuturyokuga fwi-rudodebaisu "
         u"bariaburuni tuizyuudekinaitokini anarogusyuturyokuwo dousuruka teigisimasu. .b.Note - "
         u".e.dezitaruti hyouziniha eikyousimasenn."),
    Class(kAnalogOutput),
    Handle(Handling::kReadWrite),
    Enumerated(1, 239, kLoopAlarms, u"alarm_selection_code"))

// One bit, with no status-class set.
constexpr BitEntry kLoopFlags[] = {Bit(0x01, kCopied)};
PALOMET_VARIABLE(loop_flags,
    Label(u"Channel flags"),
    Help(u"Analog Channel Flags- Defines the characteristics of the Analog Channel."),
    Class(kAnalogOutput),
    Handle(Handling::kRead),
    BitEnumerated(1, 0x01, kLoopFlags, u"analog_channel_flags"))

// ---- the range values of the primary variable (no handling step)

constexpr NumericAttr kRangeFormats[] = {DisplayFormat(u".3f"), EditFormat(u"8.3f")};
PALOMET_VARIABLE(upperRange_value,
    Label(u"PV URV" u"|fr|VHE VP" u"|de|PV Me?ende" u"|kt|.b.PV URL.e."),
    Help(u"Upper Range Value- Defines the operational endpoint from which the Analog Value, and the 100% point "
         u"of the Percent Range are derived. In addition, the Upper Range Value defines an operational endpoint "
         u"which the alarms associated with the Analog Value, and the alarms associated with the Digital Value "
         u"representation are derived."
         u"|fr|Valeur haute ?chelle- Valeur extr?me par rapport ? laquelle la valeur analogique, le point 100% "
         u"de l'?chelle et les alarmes correspondantes sont d?finis."
         u"|de|Me?ende- bestimmt den Endpunkt f?r das analoge Ausgangssignal und den 100% Punkt des "
         u"entsprechenden Prozentbereiches. Zus?tzlich bestimmt das Me?ende einen Arbeits-Endpunkt von dem die "
         u"Alarme f?r den Analogausgang, als auch f?r den entsprechenden digitalen Wert erlangt werden."
         u"|kt|.b.URV (.e.altupa- rennzi baryu-) - anarogusyuturyokunitaisuru opere-syonnzyouno "
         u"enndopoinntonokotode pa-sennto rennzino 100%ni soutousimasu."),
    Class(2),
    Float(kRangeFormats))
PALOMET_VARIABLE_AS(upperRange_value_var0, upperRange_value)
PALOMET_VARIABLE_AS(upperRange_value_var1, upperRange_value)
// Device variables 2 and 3 carry the same range values, labels included.
PALOMET_VARIABLE_AS(upperRange_value_var2, upperRange_value)
PALOMET_VARIABLE_AS(upperRange_value_var3, upperRange_value)

PALOMET_VARIABLE(lowerRange_value,
    Label(u"PV LRV" u"|fr|VBE VP" u"|de|PV Me?anfang" u"|kt|.b.PV LRV.e."),
    Help(u"Lower Range Value- Defines the operational endpoint from which the Analog Value, and the 0% point of "
         u"the Percent Range are derived. In addition, the Lower Range Value defines an operational endpoint "
         u"which the alarms associated with the Analog Value, and the alarms associated with the Digital Value "
         u"representation are derived."
         u"|fr|Valeur basse ?chelle- Valeur extr?me par rapport ? laquelle la valeur analogique, le point 0% de "
         u"l'?chelle et les alarmes correspondantes sont d?finis."
         u"|de|Me?anfang- bestimmt den Anfangspunkt f?r das analoge Ausgangssignal und den 0% Punkt des "
         u"entsprechenden Prozentbereiches. Zus?tzlich bestimmt der Me?anfang einen Arbeits-Endpunkt von dem "
         u"die Alarme f?r den Analogausgang, als auch f?r den entsprechenden digitalen Wert erlangt werden."
         u"|kt|.b.LRV (.e.roua- rennzi baryu-) - anarogusyuturyokunitaisuru opere-syonnzyouno "
         u"enndopoinntonokotode pa-sennto rennzino 0%ni soutousimasu."),
    Class(2),
    Float(kRangeFormats))
PALOMET_VARIABLE_AS(lowerRange_value_var0, lowerRange_value)
PALOMET_VARIABLE_AS(lowerRange_value_var1, lowerRange_value)
PALOMET_VARIABLE_AS(lowerRange_value_var2, lowerRange_value)
PALOMET_VARIABLE_AS(lowerRange_value_var3, lowerRange_value)

// ---- the values of the dynamic variables

#define DYNAMIC_VALUE(name, label) \
  PALOMET_VARIABLE(name, Label(label), Class(kDynamic), Handle(Handling::kRead), Float(kThreeDecimals))
DYNAMIC_VALUE(PV_Value, u"PV")
DYNAMIC_VALUE(SV_Value, u"SV")
DYNAMIC_VALUE(TV_Value, u"TV")
DYNAMIC_VALUE(QV_Value, u"QV")
#undef DYNAMIC_VALUE

}  // namespace palomet
