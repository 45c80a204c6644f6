// dac_trim: trims the loop current against a reference meter that the user
// reads, at 4 mA with command 45, then at 20 mA with command 46.
#include "methods/common.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

constexpr Local kLocals[] = {
    Long(u"retry"),
    CharArray(u"status", 3),
    LongArray(u"var_ids", 2),
    CharArray(u"disp_string1", 60),
    CharArray(u"disp_string2", 60),
    Long(u"slen1", 60),
    Long(u"slen2", 60),
};
constexpr auto retry = LongIn(kLocals, u"retry");
constexpr auto status = CharIn(kLocals, u"status");
constexpr auto var_ids = LongArrayIn(kLocals, u"var_ids");
constexpr auto disp_string1 = CharIn(kLocals, u"disp_string1");
constexpr auto disp_string2 = CharIn(kLocals, u"disp_string2");

constexpr std::u16string_view kQuestion[] = {
    u"Fld dev output %0 mA equal to reference meter?",
    u"|fr|%0 mA instrument ?gal ? r?f?rence ?",
    u"|de|Ausg.Feldger?t %0 mA gleich m. Ref. Anzeige?",
    u"|kt|fwi-rudodebaisuno syuturyoku %0 .b.mA.e.to dennryuukeino hyouziha altuteimasuka?",
};

// The two phases differ only in these.
struct Phase {
  Text announcement;
  float nominal;       // V, assigned before command 40 and after each trim command
  Site beforeFixing;   // the assignment before command 40
  bool first;          // the 4 mA phase: changes the abort method and takes the identifier
  LONG trim;           // the trim command
  Site meterEntry;     // the meter prompt's variable
  Site afterTrim;      // the assignment after the trim command
};
constexpr Phase k4mA = {texts::kSetting4mA, 4.0f,  AnalogValue(163, 63, 69), true,
                        45,                 AnalogValue(180, 95, 101), AnalogValue(182, 71, 77)};
constexpr Phase k20mA = {texts::kSetting20mA, 20.0f, AnalogValue(202, 63, 69), false,
                         46,                  AnalogValue(214, 95, 101), AnalogValue(216, 71, 77)};
constexpr Site kIdentifier = AnalogValue(176, 69, 75);

HRESULT Trim(Frame& f, const Phase& phase) {
  RUN(f.LocalizeInto(disp_string1, phase.announcement));
  RUN(f.Acknowledge(disp_string1, kNoIds));
  RUN(f.ResolveVariableName(phase.beforeFixing));
  RUN(f.AssignFloat(kResolved, phase.nominal));
  RUN(f.Send(40, status));
  bool code = false;
  RUN(f.CodeIs(status, {0}, &code));
  if (!code) RUN(ErrorExit(f, 40, status, disp_string1));  // 3 and 4 included
  if (phase.first) {
    RUN(f.RemoveAbortMethod(texts::kReturnToNormal));
    RUN(f.AddAbortMethod(texts::kLeaveFixedCurrentMode));
    RUN(f.ResolveVariableName(kIdentifier));
    RUN(f.VarId(kResolved, var_ids, 0));
  }
  do {
    RUN(f.LocalizeInto(disp_string1, texts::kMeterPrompt));
    RUN(f.ResolveVariableName(phase.meterEntry));
    RUN(f.GetDevVarValue(disp_string1, kNoIds, kResolved));
    RUN(f.Send(phase.trim, status));
    RUN(f.ResolveVariableName(phase.afterTrim));
    RUN(f.AssignFloat(kResolved, phase.nominal));
    RUN(f.CodeIs(status, {3, 4}, &code));
    if (code) {  // too high or too low: the reading again, without the question
      RUN(f.DisplayResponseStatus(phase.trim, status));
      f[retry] = 1;
    } else {
      RUN(f.CodeIs(status, {0}, &code));
      if (!code) {
        RUN(ErrorExit(f, phase.trim, status, disp_string1));  // retry keeps its value
      } else {
        RUN(f.LocalizeInto(disp_string1, kQuestion));
        RUN(f.LocalizeInto(disp_string2, texts::kYesNo));
        RUN(f.SelectFromList(disp_string1, var_ids, disp_string2, &f[retry]));
      }
    }
  } while (f[retry] != 0);
  return S_OK;
}

HRESULT Body(Frame& f) {
  RUN(f.LocalizeInto(disp_string1, texts::kLoopWarning));
  RUN(f.Acknowledge(disp_string1, kNoIds));
  RUN(f.AddAbortMethod(texts::kReturnToNormal));
  RUN(f.LocalizeInto(disp_string1, texts::kConnectMeter));
  RUN(f.Acknowledge(disp_string1, kNoIds));
  RUN(f.SetMaskAction());
  RUN(f.SetAction());
  RUN(f.SetMaskAction2());
  RUN(f.SetAction2());
  RUN(Trim(f, k4mA));
  RUN(Trim(f, k20mA));
  return f.ProcessAbort();
}

}  // namespace

PALOMET_METHOD_BODY(dac_trim, kLocals, Body)

}  // namespace palomet
