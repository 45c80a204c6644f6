// The trim selection: the index variable whose value names the device
// variable the trim methods work on. Its values are the indices of the
// elements of trimDeviceVariables, read from the array at each build: the
// first ten device variables. It has no handling of its own, and it fetches
// its type before the array's own face.
#include "shell/builders.h"
#include "variables/record.h"

namespace palomet {

using namespace vars;

PALOMET_VARIABLE(device_variable_trim_code,
    Label(u"Variable to trim"),
    Help(u"Device Variable Trim Code- An index that identifies a Field Device Variable that supports the trim "
         u"procedure."),
    Class(12),
    IndexTypeFirst(u"trimDeviceVariables"))

}  // namespace palomet
