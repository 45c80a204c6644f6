// Device variables 0 and 1, the uncorrected and the corrected flow rate: two
// records of the device-variable family template.
#include "shell/builders.h"
#include "variables/family.h"

namespace palomet {

using namespace vars;
using namespace vars::family;

namespace {

constexpr Family kUncorrectedFlowRate = {
    .labelPrefix = u"Uncorrected Flow Rate",
    .unitsValue = Value(19, u"m3/h", u"Cubic meters per hour"),
    .classification = ClassificationCode(66),
};

constexpr Family kCorrectedFlowRate = {
    .labelPrefix = u"Corrected flow rate",
    .unitsValue = Value(19, u"m3/h", u"Cubic meters per hour"),
    .classification = ClassificationCode(66),
};

}  // namespace

PALOMET_DEVICE_FAMILY(0, kUncorrectedFlowRate)
PALOMET_DEVICE_FAMILY(1, kCorrectedFlowRate)

}  // namespace palomet
