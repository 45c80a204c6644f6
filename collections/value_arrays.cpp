// The ten value arrays from which the DD's reference paths start: the five
// range-value arrays, the device variables (all sixteen, and the first ten
// three times over), and the dynamic variables, whose four elements follow
// the current values of the four dynamic-variable codes.
#include "collections/array_record.h"
#include "shell/builders.h"

namespace palomet {

using arrays::Element;
using arrays::kNoHelp;

namespace {

constexpr refs::Target DeviceVariable(const char16_t* collection) {
  return refs::Item(collection, kernel::kCollection);
}

// The element of transmitter_variables that a code variable's current value
// selects, as the DD writes it at that position.
constexpr refs::Target SelectedBy(const char16_t* codeVariable, paths::Position at) {
  return refs::Via(
      paths::Path(paths::kValueArray, u"transmitter_variables", paths::IndexVariable(codeVariable), nullptr, at));
}

}  // namespace

// ---- the range values: one element, nothing refers to these arrays

constexpr Element kRangeValue[] = {{0, refs::Variable(u"response_preambles"), u""}};

PALOMET_ARRAY(dp_range_values, kNoHelp, kRangeValue)
PALOMET_ARRAY(sp_range_values, kNoHelp, kRangeValue)
PALOMET_ARRAY(pt_range_values, kNoHelp, kRangeValue)
PALOMET_ARRAY(flow_range_values, kNoHelp, kRangeValue)
PALOMET_ARRAY(total_range_values, kNoHelp, kRangeValue)

// ---- the device variables

constexpr Element kDeviceVariables[] = {
    {0, DeviceVariable(u"device_variable_0"), u"Uncorrected flow rate"},
    {1, DeviceVariable(u"device_variable_1"), u"Corrected flow rate"},
    {2, DeviceVariable(u"device_variable_2"), u"Average flow velocity"},
    {3, DeviceVariable(u"device_variable_3"), u"Average sound velocity"},
    {4, DeviceVariable(u"device_variable_4"), u"Molar mass"},
    {5, DeviceVariable(u"device_variable_5"), u"Mass rate"},
    {6, DeviceVariable(u"device_variable_6"), u"Uncorrected density"},
    {7, DeviceVariable(u"device_variable_7"), u"Corrected density"},
    {8, DeviceVariable(u"device_variable_8"), u"Temperature"},
    {9, DeviceVariable(u"device_variable_9"), u"Pressure"},
    {10, DeviceVariable(u"device_variable_10"), u"Uncorrected flow rate positive counter"},
    {11, DeviceVariable(u"device_variable_11"), u"Uncorrected flow rate negative counter"},
    {12, DeviceVariable(u"device_variable_12"), u"Corrected flow rate positive counter"},
    {13, DeviceVariable(u"device_variable_13"), u"Corrected flow rate negative counter"},
    {14, DeviceVariable(u"device_variable_14"), u"Mass positive counter"},
    {15, DeviceVariable(u"device_variable_15"), u"Mass negative counter"},
};
// The device variables without the six counters.
constexpr auto kMeasuredVariables = std::span(kDeviceVariables).first(10);

PALOMET_ARRAY(transmitter_variables,
    u"Field Device Variable- Digital measurement that changes with respect to time without user intervention."
    u"|fr|Variable d'instrument- Mesure num?rique qui varie dans le temps sans intervention de l'utilisateur."
    u"|de|Feldger?te Variable- digitaler Me?wert der ohne Zutun des Bedieners zeitweise seinen Wert ?ndern "
    u"kann."
    u"|kt|fwi-rudodebaisu bariaburu - dezitarutiha zikannni ookikukannkeisi yu-za-no kannsyouniha "
    u"eikyousaremasenn.",
    kDeviceVariables)
PALOMET_ARRAY(trimDeviceVariables, kNoHelp, kMeasuredVariables)
PALOMET_ARRAY(dynamicVariables_PV_SV, kNoHelp, kMeasuredVariables)
PALOMET_ARRAY(dynamicVariables_TV_QV, kNoHelp, kMeasuredVariables)

// ---- the dynamic variables, numbered 0 to 3 (PV, SV, TV, QV)

constexpr Element kDynamicVariables[] = {
    {0, SelectedBy(u"primary_variable_code", {410, 32}), u"PV" u"|fr|VP" u"|de|PV" u"|kt|.b.PV.e."},
    {1, SelectedBy(u"secondary_variable_code", {411, 32}), u"SV" u"|fr|SV" u"|de|SV" u"|kt|.b.SV.e."},
    {2, SelectedBy(u"tertiary_variable_code", {412, 32}), u"TV" u"|fr|TV" u"|de|TV" u"|kt|.b.TV.e."},
    {3, SelectedBy(u"fourth_variable_code", {413, 36}), u"4V" u"|fr|Var 4" u"|kt|4.b.V.e."},
};

PALOMET_ARRAY(dynamic_variables,
    u"Dynamic Variable- Digital measurement that changes with respect to time without user intervention."
    u"|fr|Variable dynamique- Mesure num?rique qui varie dans le temps sans intervention de l'utilisateur."
    u"|de|Dynamische Variable- digitaler Me?wert der ohne Zutun des Bedieners zeitweise seinen Wert ?ndern "
    u"kann."
    u"|kt|dainamiltuku bariaburu - dezitarutiha zikannni ookikukannkeisi yu-za-no kannsyouniha "
    u"eikyousaremasenn.",
    kDynamicVariables)

}  // namespace palomet
