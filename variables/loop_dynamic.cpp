// The 4-20 mA loop and the dynamic variables: the loop current, the percent
// of range, the transfer function, the alarm type, the channel flags, the
// range values and the values of PV, SV, TV and QV; the analog-output
// variables of device variables 0 and 1, which make the calls of their
// namesakes; and the response preambles, the element of the range-value
// arrays.
#include "shell/builders.h"
#include "variables/record.h"
#include "variables/shared_texts.h"

namespace palomet {

using namespace vars;

namespace {
constexpr signed char kAnalogOutput = kernel::kClassAnalogOutput;
constexpr signed char kDynamic = kernel::kClassDynamic;
}  // namespace

PALOMET_VARIABLE(response_preambles,
    Help(kResponsePreamblesHelp),
    Label(kResponsePreamblesLabel),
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
    Help(kPercentRangeHelp),
    Class(2, kDynamic),
    Handle(Handling::kRead),
    Float(kThreeDecimals),
    Unit(u"%" u"|kt|%"))
PALOMET_VARIABLE_AS(percentRange_var0, percentRange)
PALOMET_VARIABLE_AS(percentRange_var1, percentRange)

// The transfer functions offer 0 and 1 of the code table's thirteen values.
constexpr EnumEntry kTransferFunctions[] = {CopiedValue(0), CopiedValue(1)};
PALOMET_VARIABLE(transfer_function,
    Label(u"PV Transfer function"),
    Help(kTransferFunctionHelp),
    Class(2),
    Handle(Handling::kRead),
    Enumerated(1, 1, kTransferFunctions, u"transfer_function_code"))
// The transfer function of device variables 0 and 1: the same but for the label.
PALOMET_VARIABLE(transfer_function_var0,
    Label(kTransferFunctionLabel),
    Help(kTransferFunctionHelp),
    Class(2),
    Handle(Handling::kRead),
    Enumerated(1, 1, kTransferFunctions, u"transfer_function_code"))
PALOMET_VARIABLE_AS(transfer_function_var1, transfer_function_var0)

// Three of the alarm selection codes: high, low and hold last value.
constexpr EnumEntry kLoopAlarms[] = {CopiedValue(0), CopiedValue(1), CopiedValue(239)};
PALOMET_VARIABLE(loop_alarm_code,
    Label(kAlarmTypeLabel),
    Help(kAlarmTypeHelp),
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
    Help(kUpperRangeValueHelp),
    Class(2),
    Float(kRangeFormats))
PALOMET_VARIABLE_AS(upperRange_value_var0, upperRange_value)
PALOMET_VARIABLE_AS(upperRange_value_var1, upperRange_value)
// Device variables 2 and 3 carry the same range values, labels included.
PALOMET_VARIABLE_AS(upperRange_value_var2, upperRange_value)
PALOMET_VARIABLE_AS(upperRange_value_var3, upperRange_value)

PALOMET_VARIABLE(lowerRange_value,
    Label(u"PV LRV" u"|fr|VBE VP" u"|de|PV Me?anfang" u"|kt|.b.PV LRV.e."),
    Help(kLowerRangeValueHelp),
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
