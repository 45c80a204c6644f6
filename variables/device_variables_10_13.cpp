// Device variables 10 to 13, the uncorrected and the corrected flow rate's
// positive and negative counters: four records of the device-variable family
// template. Every counter writes its units value, 19 "m3/h", itself and never
// consults units_code (whose 19 reads otherwise). Families 10 and 11 label
// their members with the family's name and have no damping help; families 12
// and 13 label them in short.
#include "shell/builders.h"
#include "variables/short_labels.h"

namespace palomet {

using namespace vars;
using namespace vars::family;

namespace {

constexpr EnumEntry kCubicMetersPerHour = Value(19, u"m3/h", u"Cubic meters per hour");

constexpr Family kUncorrectedPositiveCounter = {
    .labelPrefix = u"Uncorrected flow rate positive counter",
    .unitsValue = kCubicMetersPerHour,
    .classification = ClassificationCode(0),
    .DampingValue = {Prefixed(), kNoHelp, Handling::kReadWrite},
};

// Device variable 10 but for its labels.
constexpr Family kUncorrectedNegativeCounter = {
    .labelPrefix = u"Uncorrected flow rate negative counter",
    .unitsValue = kCubicMetersPerHour,
    .classification = ClassificationCode(0),
    .DampingValue = {Prefixed(), kNoHelp, Handling::kReadWrite},
};

constexpr Family kCorrectedPositiveCounter =
    ShortLabelled(u"Corrected flow rate positive counter", kCubicMetersPerHour, ClassificationCode(0));

// Device variable 12 but for its value's label.
constexpr Family kCorrectedNegativeCounter =
    ShortLabelled(u"Corrected flow rate negative counter", kCubicMetersPerHour, ClassificationCode(0));

}  // namespace

PALOMET_DEVICE_FAMILY(10, kUncorrectedPositiveCounter)
PALOMET_DEVICE_FAMILY(11, kUncorrectedNegativeCounter)
PALOMET_DEVICE_FAMILY(12, kCorrectedPositiveCounter)
PALOMET_DEVICE_FAMILY(13, kCorrectedNegativeCounter)

}  // namespace palomet
