// The collections of device variables 2 to 15: 25 members in device
// variables 2 and 3, 23 in the others, the same rows in the same order,
// naming the variables of their own family. The serial number stands before
// the range values and the trim members, not after the analog-output members
// as in device variables 0 and 1, which these collections do not have.
#include "collections/device_members.h"
#include "shell/builders.h"

namespace palomet {

using namespace collections::members;

namespace {

// Device variables 2 and 3: with their range values.
constexpr auto kWithRangeValues = Rows(std::array{&SENSOR_SERIAL_NUMBER, &UPPER_RANGE_VALUE, &LOWER_RANGE_VALUE});

// Device variables 4 to 15: the same without the range values.
constexpr auto kWithoutRangeValues = Rows(std::array{&SENSOR_SERIAL_NUMBER});

}  // namespace

// The DD labels device variable 2's collection in lower case.
PALOMET_COLLECTION(device_variable_2, u"average flow velocity", 2, kWithRangeValues)
PALOMET_COLLECTION(device_variable_3, u"Average sound velocity", 3, kWithRangeValues)
PALOMET_COLLECTION(device_variable_4, u"Molar mass", 4, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_5, u"Mass rate", 5, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_6, u"Uncorrected density", 6, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_7, u"Corrected density", 7, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_8, u"Temperature", 8, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_9, u"Pressure", 9, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_10, u"Uncorrected flow rate positive counter", 10, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_11, u"Uncorrected flow rate negative counter", 11, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_12, u"Corrected flow rate positive counter", 12, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_13, u"Corrected flow rate negative counter", 13, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_14, u"Mass positive counter", 14, kWithoutRangeValues)
PALOMET_COLLECTION(device_variable_15, u"Mass negative counter", 15, kWithoutRangeValues)

}  // namespace palomet
