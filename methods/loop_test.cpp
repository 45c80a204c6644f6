// loop_test: fixes the loop current at 4, 8, 12, 16 or 20 mA or at a value
// of the user's own, one level after another, with command 40; its abort
// methods bring the loop back to normal at the end.
#include "methods/common.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

constexpr Local kLocals[] = {
    CharArray(u"status", 3),
    Long(u"choice"),
    LongArray(u"var_id", 1),
    Long(u"use_abort_method"),
    CharArray(u"disp_string1", 60),
    CharArray(u"disp_string2", 60),
    Long(u"slen1", 60),
    Long(u"slen2", 60),
};
constexpr auto status = CharIn(kLocals, u"status");
constexpr auto choice = LongIn(kLocals, u"choice");
constexpr auto var_id = LongArrayIn(kLocals, u"var_id");
constexpr auto use_abort_method = LongIn(kLocals, u"use_abort_method");
constexpr auto disp_string1 = CharIn(kLocals, u"disp_string1");
constexpr auto disp_string2 = CharIn(kLocals, u"disp_string2");

constexpr std::u16string_view kLevelPrompt[] = {
    u"Choose analog output level",
    u"|fr|Choisir le niveau de sortie analogique",
    u"|de|Wert Analogausgang w?hlen",
    u"|kt|anarogusyuturyoku reberuwo senntakusitekudasai",
};
constexpr std::u16string_view kOutputPrompt[] = {
    u"Output",
    u"|fr|Sortie",
    u"|de|Ausgang",
    u"|kt|syuturyoku",
};
constexpr std::u16string_view kFixedAt[] = {
    u"Fld dev output is fixed at %0 mA",
    u"|fr|La sortie de l'instrument est fix?e ? %0 mA",
    u"|de|Ausgang Feldger?t fest auf %0 mA",
    u"|kt|fwi-rudodebaisuno syuturyokuwo %0 .b.mA.e.ni koteisiteimasu",
};
// The same in every language: it is put as it stands, not localised.
constexpr std::u16string_view kLevelOptions = u"4mA;8mA;12mA;16mA;20mA;Other;End";

// The five levels with the path use of each, then the user's own value and
// the identifier of the confirmation.
struct Level {
  float milliamperes;
  Site site;
};
constexpr Level kLevels[] = {
    {4.0f, AnalogValue(63, 79, 85)},  {8.0f, AnalogValue(67, 79, 85)},  {12.0f, AnalogValue(71, 79, 85)},
    {16.0f, AnalogValue(75, 79, 85)}, {20.0f, AnalogValue(79, 79, 85)},
};
constexpr LONG kOther = 5;
constexpr Site kOwnValue = AnalogValue(84, 103, 109);
constexpr Site kConfirmation = AnalogValue(118, 84, 90);
constexpr LONG kEnd = 6;

HRESULT Body(Frame& f) {
  RUN(AcknowledgeText(f, disp_string1, texts::kLoopWarning));
  RUN(f.AddAbortMethod(texts::kReturnToNormal));
  RUN(f.SetAction());
  RUN(f.SetMaskAction());
  RUN(f.SetMaskAction2());
  RUN(f.SetAction2());
  f[use_abort_method] = 0;
  do {
    RUN(f.LocalizeInto(disp_string1, kLevelPrompt));
    RUN(f.PutText(disp_string2, kLevelOptions));
    RUN(f.SelectFromList(disp_string1, kNoIds, disp_string2, &f[choice]));
    const LONG chosen = f[choice];
    if (chosen >= 0 && chosen < static_cast<LONG>(std::size(kLevels))) {
      RUN(f.ResolveVariableName(kLevels[chosen].site));
      RUN(f.AssignFloat(kResolved, kLevels[chosen].milliamperes));
    } else if (chosen == kOther) {
      RUN(f.LocalizeInto(disp_string1, kOutputPrompt));
      RUN(f.ResolveVariableName(kOwnValue));
      RUN(f.GetDevVarValue(disp_string1, kNoIds, kResolved));
    } else {  // "End", and any other index
      RUN(f.ProcessAbort());
    }
    RUN(f.Send(40, status));
    bool code = false;
    if (f[use_abort_method] == 0) {
      RUN(f.CodeIs(status, {0, 3, 4}, &code));
      if (!code) {
        RUN(f.DisplayResponseStatus(40, status));
        RUN(AbortNotice(f, disp_string1));
      }
      RUN(f.CodeIs(status, {0}, &code));
      if (code) {  // the loop current is fixed from now on: the abort method changes, once
        RUN(f.RemoveAbortMethod(texts::kReturnToNormal));
        RUN(f.AddAbortMethod(texts::kLeaveFixedCurrentMode));
        f[use_abort_method] = 1;
      }
    }
    RUN(f.CodeIs(status, {0}, &code));
    if (code) {
      RUN(f.ResolveVariableName(kConfirmation));
      RUN(f.VarId(kResolved, var_id, 0));
      RUN(f.LocalizeInto(disp_string1, kFixedAt));
      RUN(f.Acknowledge(disp_string1, var_id));
    } else {
      RUN(f.DisplayResponseStatus(40, status));
      RUN(f.CodeIs(status, {3, 4}, &code));
      if (!code) RUN(AbortNotice(f, disp_string1));
    }
  } while (f[choice] < kEnd);
  return f.ProcessAbort();
}

}  // namespace

PALOMET_METHOD_BODY(loop_test, kLocals, Body)

}  // namespace palomet
