// The texts that several method bodies show, each as its language sections
// in stored order.
#pragma once

#include <string_view>

namespace palomet::methods::texts {

// Each array holds the English section first, untagged, then sections that each open with a
// language tag between bars. loop_test and both DAC trims have this acknowledged before they
// register return_to_normal.
inline constexpr std::u16string_view kLoopWarning[] = {
    u"WARN-Loop should be removed from automatic control",
    u"|fr|ATTENTION- Sortir la boucle du mode automatique",
    u"|de|WARNUNG-Automat. Steuerg. sollte abgeschaltet werd",
    u"|kt|.b.WARN .e.ru-puno o-tokonntoro-ruwo kaizyositekudasai",
};

// The text that the return_to_normal abort method has the user acknowledge.
inline constexpr std::u16string_view kLoopNote[] = {
    u"NOTE-Loop may be returned to automatic control",
    u"|fr|NOTA- La boucle peut ?tre remise en mode automatique",
    u"|de|HINWEIS- Autom. Steuerg ev. wieder einschalten",
    u"|kt|.b.NOTE - .e.ru-puwo o-tokonntoro-runi modositekudasai",
};

inline constexpr std::u16string_view kAbortNotice[] = {
    u"Aborting method due to last error",
    u"|fr|Abandon d? ? la derni?re erreur",
    u"|de|Abbruch Vorgang wg. letzt. Fehler",
    u"|kt|era-niyori tyuusisimasita",
};

// Acknowledged in both DAC trims before the first command 40.
inline constexpr std::u16string_view kConnectMeter[] = {
    u"Connect reference meter",
    u"|fr|Relier indicateur de r?f",
    u"|de|Referenzanzeige anschl.",
    u"|kt|kizyunnno sokuteikini setuzokusimasu",
};

// Announced just before the loop current is fixed at 4 mA with command 40.
inline constexpr std::u16string_view kSetting4mA[] = {
    u"Setting fld dev output to 4mA",
    u"|fr|R?glage de la sortie de l'instrument ? 4mA",
    u"|de|Setzen Ausg.Feldger?t auf 4mA",
    u"|kt|fwi-rudodebaisuno syuturyokuwo 4.b.mA.e.nisimasu",
};

// Its French section has a blank before "mA"; the 4 mA one has none.
inline constexpr std::u16string_view kSetting20mA[] = {
    u"Setting fld dev output to 20mA",
    u"|fr|R?glage de la sortie de l'instrument ? 20 mA",
    u"|de|Setzen Ausg.Feldger?t auf 20mA",
    u"|kt|fwi-rudodebaisuno syuturyokuwo 20.b.mA.e.nisimasu",
};

// Shown before each meter reading of both DAC trims, once per pass of a trim loop.
inline constexpr std::u16string_view kMeterPrompt[] = {
    u"Enter meter value",
    u"|fr|Saisir la valeur de l'indicateur",
    u"|de|Wert Anzeige eing",
    u"|kt|me-ta-no suutiwo nyuuryokusitekudasai",
};

inline constexpr std::u16string_view kCalibrationWarning[] = {
    u"WARN-This will affect sensor calibration",
    u"|fr|ATTENTION- Cela va affecter l'?talonnage du capteur",
    u"|de|WARNUNG- dies beeinflu?t Sensoreinstellg",
    u"|kt|.b.WARN- .e.koreha sennsa-kyaribure-syonnni eikyousimasu",
};

inline constexpr std::u16string_view kSelectTrimVariable[] = {
    u"Select fld dev var sensor to trim",
    u"|fr|S?lectionner capt var instr ? ajuster",
    u"|de|Sensor Feldger. z. Abgleich w?hl.",
    u"|kt|torimuno fwi-rudodebaisu bariaburu sennsa-wo senntaku",
};

// The order matters: Yes is index 0, and the trim loops repeat while the selected index is not 0.
inline constexpr std::u16string_view kYesNo[] = {
    u"Yes;No",
    u"|fr|Oui;Non",
    u"|de|Ja;Nein",
    u"|kt|.b.Yes;No.e.",
};

// The abort methods the bodies register.
inline constexpr const char16_t* kReturnToNormal = u"return_to_normal";
// Registered by loop_test and both DAC trims in place of kReturnToNormal once command 40 has fixed
// the loop current.
inline constexpr const char16_t* kLeaveFixedCurrentMode = u"leave_fixed_current_mode";
// The name under which prompt_methods.cpp registers the trim_warning body, whose text warns of a
// two-point trim left half done.
inline constexpr const char16_t* kTrimWarning = u"trim_warning";

}  // namespace palomet::methods::texts
