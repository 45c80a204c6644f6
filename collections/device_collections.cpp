// The collections of device variables 0 and 1: thirty members each, the same
// rows in the same order, naming the variables of their own family.
#include "collections/device_members.h"
#include "shell/builders.h"

namespace palomet {

using namespace collections::members;

namespace {

// TRANSFER_FUNCTION names transfer_function_var1 in device variable 1 as it
// names transfer_function_var0 in device variable 0.
constexpr auto kFlowRateMembers = Rows(std::array{
    &ANALOG_VALUE,
    &PERCENT_RANGE,
    &UPPER_RANGE_VALUE,
    &LOWER_RANGE_VALUE,
    &RANGE_UNITS,
    &ALARM_CODE,
    &TRANSFER_FUNCTION,
    &SENSOR_SERIAL_NUMBER,
});

}  // namespace

PALOMET_COLLECTION(device_variable_0, u"Uncorrected flow rate", 0, kFlowRateMembers)
PALOMET_COLLECTION(device_variable_1, u"Corrected flow rate", 1, kFlowRateMembers)

}  // namespace palomet
