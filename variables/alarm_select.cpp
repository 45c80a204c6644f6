// The alarm selection of the analog output, and its two twins that the
// collections of device variables 0 and 1 name as their ALARM_CODE: the same
// calls with the same data.
#include "shell/builders.h"
#include "variables/record.h"
#include "variables/shared_texts.h"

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
    Help(kAlarmTypeHelp),
    Handle(Handling::kReadWrite),
    Enumerated(1, 1, kAlarmSelections))

PALOMET_VARIABLE_AS(alarm_select_code_var0, alarm_select_code)
PALOMET_VARIABLE_AS(alarm_select_code_var1, alarm_select_code)

}  // namespace palomet
