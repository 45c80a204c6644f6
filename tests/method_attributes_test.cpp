// The method attribute builders: the label, then the help where the method
// has one, put on the object handed in; one row a method.
#include <stdexcept>

#include "calls.h"
#include "support.h"

namespace {

using calls::Concat;
using calls::Lines;

// A method's expected label and help. An empty help means no help call is traced and no "Help" key
// is described.
struct Attrs {
  const char16_t* method;
  std::string label;
  std::string help;  // "": none is put
};

// Shared by the dac_trim and transmitter_dac_trim rows.
const std::string kDacTrimHelp =
    "Digital to Analog Trim- Allows the calibration of a selected Analog Output with an external reference at the "
    "operating endpoints of the Analog Output.|fr|Ajustage de sortie analogique- Permet l'?talonnage d'une sortie "
    "analogique s?lectionn?e par rapport ? une r?f?rence externe aux limites de la plage de fonctionnement de la "
    "sortie analogique.|de|Digital zu Analog Abgleich- erm?glicht die Einstellung eines gew?hlten Analogausgangs "
    "mit einem Referenznormal an den Endpunkten des analogen Ausgangs.|kt|.b.D/A .e.torimu (dezitaru/anarogu "
    "torimu) - opere-thinngu enndopoinntonitaisuru anarogusyuturyokuto gaibusizikeitono kyaribure-syonnwo "
    "okonaimasu.";

// One row per method. Four rows carry an empty help: return_to_normal, warning_message,
// trim_warning and Self_Test_Method.
const Attrs kAttrs[] = {
    {u"applied_rerange", "Apply values|fr|Appliquer valeurs|de|Werte beaufschl.|kt|zitu nyuuryoku",
     "Applied values- Perform a device rerange by applying the desired Upper Range Value and Lower Range Values to "
     "the device input.|fr|Valeurs appliqu?es- Red?finit l'?chelle de l'instrument en appliquant ? l'entr?e de "
     "l'instrument les valeurs correspondant aux valeurs haute et basse de l'?chelle.|de|Angelegte Werte- "
     "Ausf?hrung einer Neueinstellung durch Anlegen der ben?tigten Werte f?r den Me?anfng und das Me?ende auf den "
     "Proze?eingang des Ger?tes.|kt|zitu nyuuryoku - debaisuno rennzihennkouwo .b.Upper .e.rennzitito .b.Lower "
     ".e.rennzitino ziltusainonyuuryokude okonaimasu."},
    {u"loop_test", "Loop test|fr|Test boucle|de|Me?kreistest|kt|ru-putesuto",
     "Loop test- Allows the User to manually manipulate the Analog Output to a selected constant output value.|fr|"
     "Test de boucle- Permet ? l'utilisateur de donner manuellement ? la sortie analogique une valeur constante.|de|"
     "Me?kreistest- erm?glicht es, den Analogausgang auf einen gew?nschten festen Wert einzustellen.|kt|ru-putesuto "
     "- anarogusyuturyokuwo yu-za-gasenntakusita ataide koteisyuturyokusimasu"},
    {u"dac_trim", "D/A trim|fr|Ajustage CNA|de|D/A Abgleich|kt|.b.D/A .e.torimu", kDacTrimHelp},
    {u"scaled_dac_trim", "Scaled D/A trim|fr|Ajustage CNA|de|Skal.D/A Abgleich|kt|suke-rinngu .b.D/A .e.torimu",
     "Digital to Analog Scaled Trim- Allows the calibration of the Analog Output with an external reference at the "
     "operating endpoints of the Analog Output.|fr|Ajustage d'?chelle analogique- Permet l'?talonnage de la sortie "
     "analogique s?lectionn?e par rapport ? une r?f?rence externe aux limites de la plage de fonctionnement de la "
     "sortie analogique.|de|Skalierter Digital zu Analog Abgleich- erm?glichgt die Einstellung des Analogausgangs "
     "mit einem Referenznormal an den Endpunkten des analogen Ausgangs.|kt|suke-rinngu .b.D/A .e.torimu - "
     "opere-thinngu enndopoinntonitaisuru senntakusita anarogusyuturyokuto gaibusizikeitono kyaribure-syonnwo "
     "okonaimasu."},
    // Its help has no Katakana section.
    {u"leave_fixed_current_mode",
     "Leaving fixed crnt mode|fr|Stie mde courant cst|de|Ende Fest-Stromausgang|kt|kotei dennryuumo-dowo owarimasu",
     "Leaving Fixed Current Mode- Takes the Analog Output out of a mode where the output was a constant value, and "
     "returns the output to a mode where the output the tracks the input.|fr|Sortie du mode courant constant- Fait "
     "sortir la sortie analogique s?lectionn?e du mode courant constant pour la ramener dans un mode o? elle suit "
     "les variations du signal d'entr?e.|de|Fest-Stromausgang beenden- Der analoge Ausgang war auf einen bestimmten "
     "Ausgangswert fest eingestellt. Es erfolgt die R?ckkehr zu der Betriebsart, bei der der Ausgang wieder dem "
     "Eingangswert folgt."},
    {u"return_to_normal", "Aborting return to normal|fr|Abandon retour norm|de|Abbruch R?ckk. zu normal|kt|no-marumo-doni modosimasu", ""},
    {u"warning_message", "Set loop to manual|fr|Mettre bcle en man|de|Kreis a.Hand nehm.|kt|ru-puwo manyuarunisimasu", ""},
    // Its help is the DAC trim's.
    {u"transmitter_dac_trim", "Analog output trim", kDacTrimHelp},
    {u"device_variable_trim", "Device variable trim",
     "Device Variable Trim- Allows for the calibration measurement of a device variable to be adjusted linearly. The "
     "trim point that is sent to the device must represent the presently applied process variable value."},
    {u"device_variable_trim_reset", "Device variable trim reset",
     "Device Variable Trim Reset- Allows for the device variable to be set to its default factory trim."},
    {u"zero_trim", "Zero trim|fr|Ajustage z?ro|de|Abgleich Me?anf.|kt|zerotorimu",
     "Zero trim- Make the sensor input the new zero input reference.|fr|Ajustage de z?ro- Fait de l'information du "
     "capteur la nouvelle r?f?rence d'entr?e nulle.|de|Me?anfangs-Abgleich- der Sensoreingang wird zum neuen "
     "Eingangs-Ref.wert.|kt|zerotorimu - sennsa-ni kizyunnzerowo nyuuryokusite hoseisimasu."},
    {u"trim_warning", "Trim warning", ""},
    {u"Self_Test_Method", "Self test|fr|Autotest|de|Selbsttest|kt|seruhu tesuto", ""},
};

// Finds a row by method name with a linear search. An unknown name throws out_of_range carrying
// the name in UTF-8, so a misspelt name ends the test instead of reading the wrong row.
const Attrs& Of(const char16_t* method) {
  for (const Attrs& a : kAttrs)
    if (std::u16string_view(method) == a.method) return a;
  throw std::out_of_range(com::ToUtf8(method));
}

TEST(MethodAttrs, LabelThenHelpOnTheObjectHandedIn) {
  for (const Attrs& a : kAttrs) {
    SCOPED_TRACE(com::ToUtf8(a.method));
    // A new kernel per row keeps traces and described state from mixing between methods.
    support::Kernel k;
    k.RegisterAll();
    // The help key is added only when the row has help, matching what Describe reports.
    standin::Json described = {{"Label", a.label}};
    if (!a.help.empty()) described["Help"] = a.help;
    // The second round builds again on the same kernel and must give the same trace and the same
    // state, so labels and help are replaced rather than added.
    for (int round = 0; round < 2; ++round) {  // the same texts again: nothing accumulates
      k.ClearTrace();
      com::Ptr<IUnknown> obj, result;
      // Both the object handed in and the result are returned through these pointers.
      ASSERT_EQ(k.Build(a.method, kernel::kMethod, &obj, &result), S_OK);
      com::Ptr<IUnknown> registered;
      ASSERT_EQ(k.Attrs(a.method, kernel::kMethod).query(registered), S_OK);
      // Both must be the registered method object: the builder writes onto the object it is given.
      EXPECT_EQ(result.get(), registered.get());
      EXPECT_EQ(obj.get(), registered.get());
      // Label first, then help when the row has one.
      EXPECT_EQ(k.Trace(), Concat({calls::MethodLabel(a.label), a.help.empty() ? Lines{} : calls::MethodHelp(a.help)}));
      EXPECT_EQ(k.Describe(a.method, kernel::kMethod), described);
    }
  }
}

TEST(MethodAttrs, AFailedLabelSkipsTheHelpAndAFailedHelpKeepsTheLabel) {
  // The injected code is the one Build must pass back; the expectations compare against it
  // directly.
  const HRESULT failure = static_cast<HRESULT>(0x80AB0003u);
  // dac_trim has both a label and help, so either call can be made to fail.
  const Attrs& dac = Of(u"dac_trim");
  struct Case {
    const char* failing;
    Lines trace;
    standin::Json described;
  };
  // When the label call fails, the help call is never made and nothing is described. When the help
  // call fails, both calls are traced and the label stays.
  const Case cases[] = {
      {"IMethodAttrs.Label", calls::MethodLabel(dac.label), standin::Json::object()},
      {"IMethodAttrs.Help", Concat({calls::MethodLabel(dac.label), calls::MethodHelp(dac.help)}),
       {{"Label", dac.label}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    support::Kernel k;
    k.RegisterAll();
    k.ClearTrace();
    // Fails the first call of the named member only.
    k.Rec().Inject({1, c.failing, failure});
    com::Ptr<IUnknown> obj, result;
    EXPECT_EQ(k.Build(u"dac_trim", kernel::kMethod, &obj, &result), failure);
    // No result is handed back when the build fails.
    EXPECT_FALSE(result);
    EXPECT_EQ(k.Trace(), c.trace);
    EXPECT_EQ(k.Describe(u"dac_trim", kernel::kMethod), c.described);
  }
}

TEST(MethodAttrs, NoObjectFails) {
  support::Kernel k;
  k.RegisterAll();
  k.ClearTrace();
  com::Bstr name(u"loop_test");
  com::Ptr<IMethodAttrs> obj, result;
  // The object pointer is null, so the builder returns E_POINTER before any label or help call;
  // the trace stays empty.
  EXPECT_EQ(k.model()->ComputeMethodAttrs(k.env().kernel(), k.env().model(), name.addressof(), obj.addressof(),
                                          result.put()),
            E_POINTER);
  EXPECT_FALSE(result);
  EXPECT_EQ(k.Trace(), Lines{});
}

}  // namespace
