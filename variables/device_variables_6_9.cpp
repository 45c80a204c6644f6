// Device variables 6 to 9, the uncorrected and the corrected density, the
// temperature and the pressure: four records of the device-variable family
// template, whose members are labelled with the family's name. The two
// densities write their units value themselves and never consult units_code
// (whose 92 reads otherwise); the temperature and the pressure copy theirs.
#include "shell/builders.h"
#include "variables/family.h"

namespace palomet {

using namespace vars;
using namespace vars::family;

namespace {

constexpr EnumEntry kKilogramPerCubeMeter = Value(92, u"kg/m3", u"Kilogram per cube meter");

constexpr Family kUncorrectedDensity = {
    .labelPrefix = u"Uncorrected density",
    .unitsValue = kKilogramPerCubeMeter,
    .classification = ClassificationCode(0),
};

// Device variable 6 but for its labels.
constexpr Family kCorrectedDensity = {
    .labelPrefix = u"Corrected density",
    .unitsValue = kKilogramPerCubeMeter,
    .classification = ClassificationCode(0),
};

constexpr Family kTemperature = {
    .labelPrefix = u"Temperature",
    .unitsValue = CopiedUnits(32),
    .classification = ClassificationCode(64),
};

constexpr Family kPressure = {
    .labelPrefix = u"Pressure",
    .unitsValue = CopiedUnits(7),
    .classification = ClassificationCode(65),
};

}  // namespace

PALOMET_DEVICE_FAMILY(6, kUncorrectedDensity)
PALOMET_DEVICE_FAMILY(7, kCorrectedDensity)
PALOMET_DEVICE_FAMILY(8, kTemperature)
PALOMET_DEVICE_FAMILY(9, kPressure)

}  // namespace palomet
