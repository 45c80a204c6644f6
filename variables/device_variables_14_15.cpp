// Device variables 14 and 15, the mass positive and negative counters: two
// records of the device-variable family template, labelled in short. The
// positive counter writes its units value, 19 "m3/h", itself; the negative
// counter copies 75 from units_code.
#include "shell/builders.h"
#include "variables/short_labels.h"

namespace palomet {

using namespace vars;
using namespace vars::family;

namespace {

constexpr Family kMassPositiveCounter =
    ShortLabelled(u"Mass positive counter", Value(19, u"m3/h", u"Cubic meters per hour"), ClassificationCode(0));

// Device variable 14 but for its value's label and its units.
constexpr Family kMassNegativeCounter = ShortLabelled(u"Mass negative counter", CopiedUnits(75), ClassificationCode(0));

}  // namespace

PALOMET_DEVICE_FAMILY(14, kMassPositiveCounter)
PALOMET_DEVICE_FAMILY(15, kMassNegativeCounter)

}  // namespace palomet
