// applied_rerange: sets the lower (4 mA) or upper (20 mA) range value from
// the process value applied at the device input, read with command 1 and
// shown with its unit, until the user chooses Exit.
#include "methods/common.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

// Body fills varid slots 0 and 1 with the identifiers of DIGITAL_VALUE and DIGITAL_UNITS, and the
// value prompt reads them as %{0} and %{1}.
constexpr Local kLocals[] = {
    Long(u"rc"),
    LongArray(u"varid", 3),
    CharArray(u"status", 3),
    CharArray(u"disp_string1", 60),
    CharArray(u"disp_string2", 60),
    Long(u"slen1", 60),
    Long(u"slen2", 60),
};
// rc carries the choice from SelectFromList to the do-while test in RangeValue, while Body's
// range-point choice uses a plain LONG instead.
constexpr auto rc = LongIn(kLocals, u"rc");
constexpr auto varid = LongArrayIn(kLocals, u"varid");
constexpr auto status = CharIn(kLocals, u"status");
constexpr auto disp_string1 = CharIn(kLocals, u"disp_string1");
constexpr auto disp_string2 = CharIn(kLocals, u"disp_string2");

constexpr std::u16string_view kRangePointPrompt[] = {
    u"Set the:",
    u"|fr|R?gler le :",
    u"|de|Setze:",
    u"|kt|seltuto:",
};
// Semicolons split each section into choices whose positions come back from SelectFromList; Body
// takes 0 as 4mA, 1 as 20mA and 2 as Exit, so reordering them here means reordering Body's tests.
constexpr std::u16string_view kRangePointOptions[] = {
    u"4mA;20mA;Exit",
    u"|fr|4mA;20mA;Sortie",
    u"|de|4mA;20mA;Verlassen",
    u"|kt|4.b.mA;20mA;.e.tyuusi",
};
constexpr std::u16string_view kApply4mA[] = {
    u"Apply new 4ma input",
    u"|fr|Appliquer nouv entr?e 4 mA",
    u"|de|Neuen 4mA Eing. anl",
    u"|kt|atarasii 4.b.mA.e.noataiwo nyuuryokusitekudasai",
};
constexpr std::u16string_view kApply20mA[] = {
    u"Apply new 20ma input",
    u"|fr|Appliquer nouv entr?e 20 mA",
    u"|de|Neuen 20mA Eing. anl",
    u"|kt|atarasii 20.b.mA.e.noataiwo nyuuryokusitekudasai",
};
constexpr std::u16string_view kCurrentValue[] = {
    u"Current applied process value: %{0} %{1}",
    u"|fr|Valeur proc?d? actuelle : %{0} %{1}",
    u"|de|Jetzt anliegender Proze?wert: %{0} %{1}",
    u"|kt|gennzaino purosesu nyuuryokuti: %{0} %{1}",
};
// In RangeValue, position 0 sends the range command, 1 reads the input again and 2 returns without
// sending anything.
constexpr std::u16string_view kOptions4mA[] = {
    u"Set as 4mA value;Read new value;Leave as found",
    u"|fr|D?finir val 4 mA ; Lire nouv val ; Laisser en l'?tat",
    u"|de|Als 4mA setzen;Wert neu ablesen;Belassen",
    u"|kt|4.b.mA.e.no ataitosite seltutosimasu;nyuuryokuwo yarinaosimasu;yomitoriwo tyuusisimasu",
};
constexpr std::u16string_view kOptions20mA[] = {
    u"Set as 20mA value;Read new value;Leave as found",
    u"|fr|D?finir val 20 mA ; Lire nouv val ; Laisser en l'?tat",
    u"|de|Als 20mA setzen;Wert neu ablesen;Belassen",
    u"|kt|20.b.mA.e.no ataitosite seltutosimasu;nyuuryokuwo yarinaosimasu;yomitoriwo tyuusisimasu",
};

constexpr Site kDigitalValue = DynamicVariable(u"DIGITAL_VALUE", 495, 66, 72);
constexpr Site kDigitalUnits = DynamicVariable(u"DIGITAL_UNITS", 496, 66, 72);

// The two range-value branches differ only in these.
struct Branch {
  Text acknowledgement;
  Text options;
  LONG command;  // sent with status and shown by DisplayResponseStatus
};
constexpr Branch k4mA = {kApply4mA, kOptions4mA, 37};    // set_pv_lower_range_value
constexpr Branch k20mA = {kApply20mA, kOptions20mA, 36};  // set_pv_upper_range_value

// Acknowledges the request to apply the input, then repeats command 1 and the value display while
// the user picks "Read new value". For example, picking 1, 1, then 0 sends command 1 three times,
// then 37 or 36, then 15.
HRESULT RangeValue(Frame& f, const Branch& branch) {
  RUN(AcknowledgeText(f, disp_string1, branch.acknowledgement));
  do {
    RUN(f.SendCommand(1));
    RUN(f.LocalizeInto(disp_string1, kCurrentValue));
    RUN(f.LocalizeInto(disp_string2, branch.options));
    RUN(f.SelectFromList(disp_string1, varid, disp_string2, &f[rc]));
  } while (f[rc] == 1);
  if (f[rc] != 0) return S_OK;  // "Leave as found": nothing is sent
  RUN(f.Send(branch.command, status));
  bool accepted = false;
  RUN(f.CodeIs(status, {0}, &accepted));
  // A nonzero code only shows the response, and command 15 is sent either way.
  if (!accepted) RUN(f.DisplayResponseStatus(branch.command, status));
  return f.SendCommand(15);
}

// The mask statements run in an order of this body's own, not the order MaskStatements uses. Both
// identifiers are resolved once, before the menu, and serve every pass of RangeValue.
HRESULT Body(Frame& f) {
  RUN(f.SetAction());
  RUN(f.SetMaskAction());
  RUN(f.SetAction2());
  RUN(f.SetMaskAction2());
  RUN(AcknowledgeText(f, disp_string1, texts::kLoopWarning));
  RUN(f.AddAbortMethod(texts::kReturnToNormal));
  RUN(f.ResolveVariableName(kDigitalValue));
  RUN(f.VarId(kResolved, varid, 0));
  RUN(f.ResolveVariableName(kDigitalUnits));
  RUN(f.VarId(kResolved, varid, 1));
  // No break leaves this loop: Exit, like any index other than 0 or 1, reaches ProcessAbort, which
  // ends the run.
  for (;;) {
    RUN(f.LocalizeInto(disp_string1, kRangePointPrompt));
    RUN(f.LocalizeInto(disp_string2, kRangePointOptions));
    LONG point = 0;  // compared at once, kept in no local
    RUN(f.SelectFromList(disp_string1, kNoIds, disp_string2, &point));
    if (point == 0) {
      RUN(RangeValue(f, k4mA));
    } else if (point == 1) {
      RUN(RangeValue(f, k20mA));
    } else if (point == 2) {  // "Exit"
      RUN(f.ProcessAbort());
    } else {
      RUN(f.ProcessAbort());
    }
  }
}

}  // namespace

PALOMET_METHOD_BODY(applied_rerange, kLocals, Body)

}  // namespace palomet
