// The labels and helps of the trim and self-test methods, on the one method
// attribute engine. Texts that the DD keeps in one language have one section.
#include "methods/attributes.h"
#include "shell/builders.h"

namespace palomet {
namespace {

// The label of the return_to_normal abort method; like every multi-language array here, its
// English section comes first and the others open with a language tag.
constexpr std::u16string_view kReturnToNormalLabel[] = {
    u"Aborting return to normal",
    u"|fr|Abandon retour norm",
    u"|de|Abbruch R?ckk. zu normal",
    u"|kt|no-marumo-doni modosimasu",
};

// Labels warning_message, the method that has the user acknowledge the warning to take the loop
// out of automatic control before sending.
constexpr std::u16string_view kWarningMessageLabel[] = {
    u"Set loop to manual",
    u"|fr|Mettre bcle en man",
    u"|de|Kreis a.Hand nehm.",
    u"|kt|ru-puwo manyuarunisimasu",
};

// The label keeps one section while its help keeps four.
constexpr std::u16string_view kTransmitterDacTrimLabel[] = {u"Analog output trim"};
constexpr std::u16string_view kTransmitterDacTrimHelp[] = {
    u"Digital to Analog Trim- Allows the calibration of a selected Analog Output with an external reference at "
    u"the operating endpoints of the Analog Output.",
    u"|fr|Ajustage de sortie analogique- Permet l'?talonnage d'une sortie analogique s?lectionn?e par rapport ? "
    u"une r?f?rence externe aux limites de la plage de fonctionnement de la sortie analogique.",
    u"|de|Digital zu Analog Abgleich- erm?glicht die Einstellung eines gew?hlten Analogausgangs mit einem "
    u"Referenznormal an den Endpunkten des analogen Ausgangs.",
    u"|kt|.b.D/A .e.torimu (dezitaru/anarogu torimu) - opere-thinngu enndopoinntonitaisuru anarogusyuturyokuto "
    u"gaibusizikeitono kyaribure-syonnwo okonaimasu.",
};

// Both the label and the help of device_variable_trim keep a single section.
constexpr std::u16string_view kDeviceVariableTrimLabel[] = {u"Device variable trim"};
constexpr std::u16string_view kDeviceVariableTrimHelp[] = {
    u"Device Variable Trim- Allows for the calibration measurement of a device variable to be adjusted linearly. "
    u"The trim point that is sent to the device must represent the presently applied process variable value.",
};

// One section, like the help that follows.
constexpr std::u16string_view kDeviceVariableTrimResetLabel[] = {u"Device variable trim reset"};
constexpr std::u16string_view kDeviceVariableTrimResetHelp[] = {
    u"Device Variable Trim Reset- Allows for the device variable to be set to its default factory trim.",
};

constexpr std::u16string_view kZeroTrimLabel[] = {
    u"Zero trim",
    u"|fr|Ajustage z?ro",
    u"|de|Abgleich Me?anf.",
    u"|kt|zerotorimu",
};
constexpr std::u16string_view kZeroTrimHelp[] = {
    u"Zero trim- Make the sensor input the new zero input reference.",
    u"|fr|Ajustage de z?ro- Fait de l'information du capteur la nouvelle r?f?rence d'entr?e nulle.",
    u"|de|Me?anfangs-Abgleich- der Sensoreingang wird zum neuen Eingangs-Ref.wert.",
    u"|kt|zerotorimu - sennsa-ni kizyunnzerowo nyuuryokusite hoseisimasu.",
};

// The label of trim_warning, the abort method for a two-point trim left half done; like its body's
// text, it has one section.
constexpr std::u16string_view kTrimWarningLabel[] = {u"Trim warning"};

// The label of Self_Test_Method, whose prompts are English literals, while this label is
// localised.
constexpr std::u16string_view kSelfTestLabel[] = {
    u"Self test",
    u"|fr|Autotest",
    u"|de|Selbsttest",
    u"|kt|seruhu tesuto",
};

}  // namespace

// Each line attaches a label, and a help or none for {}, to a method by the name its body is
// registered under. These names must match the PALOMET_METHOD_BODY names, Self_Test_Method's
// capitals included.
PALOMET_METHOD_ATTRS(return_to_normal, kReturnToNormalLabel, {})
PALOMET_METHOD_ATTRS(warning_message, kWarningMessageLabel, {})
PALOMET_METHOD_ATTRS(transmitter_dac_trim, kTransmitterDacTrimLabel, kTransmitterDacTrimHelp)
PALOMET_METHOD_ATTRS(device_variable_trim, kDeviceVariableTrimLabel, kDeviceVariableTrimHelp)
PALOMET_METHOD_ATTRS(device_variable_trim_reset, kDeviceVariableTrimResetLabel, kDeviceVariableTrimResetHelp)
PALOMET_METHOD_ATTRS(zero_trim, kZeroTrimLabel, kZeroTrimHelp)
PALOMET_METHOD_ATTRS(trim_warning, kTrimWarningLabel, {})
PALOMET_METHOD_ATTRS(Self_Test_Method, kSelfTestLabel, {})

}  // namespace palomet
