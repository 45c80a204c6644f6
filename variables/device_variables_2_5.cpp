// Device variables 2 to 5, the average flow velocity, the average sound
// velocity, the molar mass and the mass rate: four records of the
// device-variable family template, whose members are labelled with the
// family's name. Their units value is copied from units_code. Device
// variables 2 and 3 also carry the range values, whose builders are those of
// the primary variable's range values (variables/loop_dynamic.cpp).
#include "shell/builders.h"
#include "variables/family.h"

namespace palomet {

using namespace vars;
using namespace vars::family;

namespace {

constexpr Family kAverageFlowVelocity = {
    .labelPrefix = u"Average flow velocity",
    .unitsValue = CopiedUnits(21),
    .classification = ClassificationCode(67),
};

// Device variable 2 but for its labels.
constexpr Family kAverageSoundVelocity = {
    .labelPrefix = u"Average sound velocity",
    .unitsValue = CopiedUnits(21),
    .classification = ClassificationCode(67),
};

// The units value 250 is "Not used".
constexpr Family kMolarMass = {
    .labelPrefix = u"Molar mass",
    .unitsValue = CopiedUnits(250),
    .classification = ClassificationCode(0),
};

constexpr Family kMassRate = {
    .labelPrefix = u"Mass rate",
    .unitsValue = CopiedUnits(75),
    .classification = ClassificationCode(72),
};

}  // namespace

PALOMET_DEVICE_FAMILY(2, kAverageFlowVelocity)
PALOMET_DEVICE_FAMILY(3, kAverageSoundVelocity)
PALOMET_DEVICE_FAMILY(4, kMolarMass)
PALOMET_DEVICE_FAMILY(5, kMassRate)

}  // namespace palomet
