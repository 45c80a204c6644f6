// The labels and helps of the methods, and the one engine that puts them.
// Texts that the DD keeps in one language have one section.
#include "methods/attributes.h"

#include <string>

#include "shell/builders.h"
#include "shell/dispatch.h"

namespace palomet {
namespace methods {
namespace {

// Joins the sections in order with no separator, since each one after the first carries its own
// |xx| tag, so {u"Loop test", u"|fr|Test boucle"} becomes "Loop test|fr|Test boucle". The setter
// comes as a member pointer, so one function serves both put_Label and put_Help.
HRESULT Put(IMethodAttrs* attrs, HRESULT (STDMETHODCALLTYPE IMethodAttrs::*put)(BSTR),
            std::span<const std::u16string_view> sections) {
  std::u16string joined;
  for (std::u16string_view s : sections) joined += s;
  // The BSTR is built from the whole joined string at once, tags included, so the setter receives
  // one value that holds every language.
  com::Bstr text{std::u16string_view(joined)};
  // When the BSTR could not be made, the call ends with E_OUTOFMEMORY before the setter runs.
  if (!text.ok()) return E_OUTOFMEMORY;
  return (attrs->*put)(text.get());
}

}  // namespace

// result is checked first and then cleared, so a null Obj or a failed put returns E_POINTER or the
// put's status with *result null.
HRESULT BuildMethodAttrs(const MethodAttrs& record, IMethodAttrs** Obj, IMethodAttrs** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  // Both the pointer and the object it points to are checked, so neither a null Obj nor a null
  // *Obj reaches a put.
  if (!Obj || !*Obj) return E_POINTER;
  com::Ptr<IMethodAttrs> attrs(*Obj);
  // put_Label runs for every record, even one without help, and before put_Help, so a failing
  // label leaves the help unset.
  RETURN_IF_FAILED(Put(attrs.get(), &IMethodAttrs::put_Label, record.label));
  // An empty help span skips put_Help altogether rather than setting an empty text; the builders
  // given {} are return_to_normal, warning_message, trim_warning and Self_Test_Method.
  if (!record.help.empty()) RETURN_IF_FAILED(Put(attrs.get(), &IMethodAttrs::put_Help, record.help));
  return ReturnObj(Obj, result);
}

}  // namespace methods

namespace {

// Each text lists its untagged section first and its tagged sections after it, here in the order
// fr, de, kt, and Put keeps that order in the joined string.
constexpr std::u16string_view kAppliedRerangeLabel[] = {
    u"Apply values",
    u"|fr|Appliquer valeurs",
    u"|de|Werte beaufschl.",
    u"|kt|zitu nyuuryoku",
};
// Adjacent literals join at compile time, so each help still has one section per language although
// it is written over two lines.
constexpr std::u16string_view kAppliedRerangeHelp[] = {
    u"Applied values- Perform a device rerange by applying the desired Upper Range Value and Lower Range Values "
    u"to the device input.",
    u"|fr|Valeurs appliqu?es- Red?finit l'?chelle de l'instrument en appliquant ? l'entr?e de l'instrument les "
    u"valeurs correspondant aux valeurs haute et basse de l'?chelle.",
    u"|de|Angelegte Werte- Ausf?hrung einer Neueinstellung durch Anlegen der ben?tigten Werte f?r den Me?anfng "
    u"und das Me?ende auf den Proze?eingang des Ger?tes.",
    u"|kt|zitu nyuuryoku - debaisuno rennzihennkouwo .b.Upper .e.rennzitito .b.Lower .e.rennzitino "
    u"ziltusainonyuuryokude okonaimasu.",
};

constexpr std::u16string_view kLoopTestLabel[] = {
    u"Loop test",
    u"|fr|Test boucle",
    u"|de|Me?kreistest",
    u"|kt|ru-putesuto",
};
constexpr std::u16string_view kLoopTestHelp[] = {
    u"Loop test- Allows the User to manually manipulate the Analog Output to a selected constant output value.",
    u"|fr|Test de boucle- Permet ? l'utilisateur de donner manuellement ? la sortie analogique une valeur "
    u"constante.",
    u"|de|Me?kreistest- erm?glicht es, den Analogausgang auf einen gew?nschten festen Wert einzustellen.",
    u"|kt|ru-putesuto - anarogusyuturyokuwo yu-za-gasenntakusita ataide koteisyuturyokusimasu",
};

constexpr std::u16string_view kDacTrimLabel[] = {
    u"D/A trim",
    u"|fr|Ajustage CNA",
    u"|de|D/A Abgleich",
    u"|kt|.b.D/A .e.torimu",
};
// kDacTrimHelp serves two builders, dac_trim and transmitter_dac_trim, so a change here shows in
// both.
constexpr std::u16string_view kDacTrimHelp[] = {
    u"Digital to Analog Trim- Allows the calibration of a selected Analog Output with an external reference at "
    u"the operating endpoints of the Analog Output.",
    u"|fr|Ajustage de sortie analogique- Permet l'?talonnage d'une sortie analogique s?lectionn?e par rapport ? "
    u"une r?f?rence externe aux limites de la plage de fonctionnement de la sortie analogique.",
    u"|de|Digital zu Analog Abgleich- erm?glicht die Einstellung eines gew?hlten Analogausgangs mit einem "
    u"Referenznormal an den Endpunkten des analogen Ausgangs.",
    u"|kt|.b.D/A .e.torimu (dezitaru/anarogu torimu) - opere-thinngu enndopoinntonitaisuru anarogusyuturyokuto "
    u"gaibusizikeitono kyaribure-syonnwo okonaimasu.",
};

constexpr std::u16string_view kScaledDacTrimLabel[] = {
    u"Scaled D/A trim",
    u"|fr|Ajustage CNA",
    u"|de|Skal.D/A Abgleich",
    u"|kt|suke-rinngu .b.D/A .e.torimu",
};
constexpr std::u16string_view kScaledDacTrimHelp[] = {
    u"Digital to Analog Scaled Trim- Allows the calibration of the Analog Output with an external reference at "
    u"the operating endpoints of the Analog Output.",
    u"|fr|Ajustage d'?chelle analogique- Permet l'?talonnage de la sortie analogique s?lectionn?e par rapport ? "
    u"une r?f?rence externe aux limites de la plage de fonctionnement de la sortie analogique.",
    u"|de|Skalierter Digital zu Analog Abgleich- erm?glichgt die Einstellung des Analogausgangs mit einem "
    u"Referenznormal an den Endpunkten des analogen Ausgangs.",
    u"|kt|suke-rinngu .b.D/A .e.torimu - opere-thinngu enndopoinntonitaisuru senntakusita anarogusyuturyokuto "
    u"gaibusizikeitono kyaribure-syonnwo okonaimasu.",
};

constexpr std::u16string_view kLeaveFixedCurrentModeLabel[] = {
    u"Leaving fixed crnt mode",
    u"|fr|Stie mde courant cst",
    u"|de|Ende Fest-Stromausgang",
    u"|kt|kotei dennryuumo-dowo owarimasu",
};
// No Katakana section.
constexpr std::u16string_view kLeaveFixedCurrentModeHelp[] = {
    u"Leaving Fixed Current Mode- Takes the Analog Output out of a mode where the output was a constant value, "
    u"and returns the output to a mode where the output the tracks the input.",
    u"|fr|Sortie du mode courant constant- Fait sortir la sortie analogique s?lectionn?e du mode courant "
    u"constant pour la ramener dans un mode o? elle suit les variations du signal d'entr?e.",
    u"|de|Fest-Stromausgang beenden- Der analoge Ausgang war auf einen bestimmten Ausgangswert fest eingestellt. "
    u"Es erfolgt die R?ckkehr zu der Betriebsart, bei der der Ausgang wieder dem Eingangswert folgt.",
};

// This label and the next have no help, because their builders pass {}.
constexpr std::u16string_view kReturnToNormalLabel[] = {
    u"Aborting return to normal",
    u"|fr|Abandon retour norm",
    u"|de|Abbruch R?ckk. zu normal",
    u"|kt|no-marumo-doni modosimasu",
};

constexpr std::u16string_view kWarningMessageLabel[] = {
    u"Set loop to manual",
    u"|fr|Mettre bcle en man",
    u"|de|Kreis a.Hand nehm.",
    u"|kt|ru-puwo manyuarunisimasu",
};

// Its help is the DAC trim's.
constexpr std::u16string_view kTransmitterDacTrimLabel[] = {u"Analog output trim"};

// This has a single untagged section, so the joined text is this sentence with no tags.
constexpr std::u16string_view kDeviceVariableTrimLabel[] = {u"Device variable trim"};
constexpr std::u16string_view kDeviceVariableTrimHelp[] = {
    u"Device Variable Trim- Allows for the calibration measurement of a device variable to be adjusted linearly. "
    u"The trim point that is sent to the device must represent the presently applied process variable value.",
};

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

// Trim warning has one section and no help, so only put_Label is called for it.
constexpr std::u16string_view kTrimWarningLabel[] = {u"Trim warning"};

constexpr std::u16string_view kSelfTestLabel[] = {
    u"Self test",
    u"|fr|Autotest",
    u"|de|Selbsttest",
    u"|kt|seruhu tesuto",
};

}  // namespace

// Each line defines ComputeMethod_<name>, which ignores its kernel and model arguments and passes
// the label and help spans to BuildMethodAttrs; {} makes the empty help span that skips put_Help.
PALOMET_METHOD_ATTRS(applied_rerange, kAppliedRerangeLabel, kAppliedRerangeHelp)
PALOMET_METHOD_ATTRS(loop_test, kLoopTestLabel, kLoopTestHelp)
PALOMET_METHOD_ATTRS(dac_trim, kDacTrimLabel, kDacTrimHelp)
PALOMET_METHOD_ATTRS(scaled_dac_trim, kScaledDacTrimLabel, kScaledDacTrimHelp)
PALOMET_METHOD_ATTRS(leave_fixed_current_mode, kLeaveFixedCurrentModeLabel, kLeaveFixedCurrentModeHelp)
PALOMET_METHOD_ATTRS(return_to_normal, kReturnToNormalLabel, {})
PALOMET_METHOD_ATTRS(warning_message, kWarningMessageLabel, {})
PALOMET_METHOD_ATTRS(transmitter_dac_trim, kTransmitterDacTrimLabel, kDacTrimHelp)
PALOMET_METHOD_ATTRS(device_variable_trim, kDeviceVariableTrimLabel, kDeviceVariableTrimHelp)
PALOMET_METHOD_ATTRS(device_variable_trim_reset, kDeviceVariableTrimResetLabel, kDeviceVariableTrimResetHelp)
PALOMET_METHOD_ATTRS(zero_trim, kZeroTrimLabel, kZeroTrimHelp)
PALOMET_METHOD_ATTRS(trim_warning, kTrimWarningLabel, {})
PALOMET_METHOD_ATTRS(Self_Test_Method, kSelfTestLabel, {})

}  // namespace palomet
