// transmitter_dac_trim: trims the loop current against a reference meter, at
// 4 mA with command 45, then at 20 mA with command 46. Once command 40 has
// fixed the current at 4 mA, leave_fixed_current_mode takes the place of
// return_to_normal as the abort method; the closing ProcessAbort runs it.
#include "methods/common.h"
#include "methods/trim_texts.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

constexpr Local kLocals[] = {
    CharArray(u"status", 3),
    CharArray(u"disp_string1", 60),
    CharArray(u"disp_string2", 60),
    LongArray(u"var_id", 1),
    Long(u"retry"),
    Long(u"slen1", 60),
    Long(u"slen2", 60),
};
constexpr auto status = CharIn(kLocals, u"status");
constexpr auto disp_string1 = CharIn(kLocals, u"disp_string1");
constexpr auto disp_string2 = CharIn(kLocals, u"disp_string2");
constexpr auto var_id = LongArrayIn(kLocals, u"var_id");
constexpr auto retry = LongIn(kLocals, u"retry");

constexpr std::u16string_view kQuestion[] = {
    u"Fld dev output %0 mA equal to reference meter?",
    u"|fr|%0 mA instrument ?gal ? r?f?rence ?",
    u"|de|Ausg.Feldger?t %0 mA gleich m. Ref. Anzeige?",
    u"|kt|fwi-rudodebaisuno syuturyoku %0 .b.mA.e.to dennryuukeino hyouziha altuteimasuka?",
};

// The two trim points differ only in these.
struct Point {
  Text announcement;
  float level;        // assigned before command 40 and after every trim command
  Site beforeFixing;  // the assignment before command 40
  bool first;         // the 4 mA point: changes the abort method and takes the identifier
  LONG trim;          // the trim command
  Site meterEntry;    // the variable the user enters the reading into
  Site afterTrim;     // the assignment after the trim command
};
constexpr Point k4mA = {texts::kSetting4mA, 4.0f,  LoopValue(3468, 39, 45), true,
                        45,                 LoopValue(3487, 67, 73),      LoopValue(3491, 43, 49)};
constexpr Point k20mA = {texts::kSetting20mA, 20.0f, LoopValue(3516, 39, 45), false,
                         46,                  LoopValue(3531, 67, 73),      LoopValue(3535, 43, 49)};
constexpr Site kIdentifier = LoopValue(3482, 44, 50);

HRESULT Prompt(Frame& f, Text text) {
  RUN(f.LocalizeInto(disp_string1, text));
  return f.Acknowledge(disp_string1, kNoIds);
}

HRESULT Trim(Frame& f, const Point& point) {
  RUN(Prompt(f, point.announcement));
  RUN(f.ResolveVariableName(point.beforeFixing));
  RUN(f.AssignFloat(kResolved, point.level));
  RUN(f.Send(40, status));
  bool code = false;
  RUN(f.CodeIs(status, {0}, &code));
  if (!code) RUN(ErrorExit(f, 40, status, disp_string1));  // 3 and 4 included; an abort method's run goes on
  if (point.first) {
    RUN(f.RemoveAbortMethod(texts::kReturnToNormal));
    RUN(f.AddAbortMethod(texts::kLeaveFixedCurrentMode));
    RUN(f.ResolveVariableName(kIdentifier));
    RUN(f.VarId(kResolved, var_id, 0));
  }
  do {
    RUN(f.LocalizeInto(disp_string1, texts::kMeterPrompt));
    RUN(f.ResolveVariableName(point.meterEntry));
    RUN(f.GetDevVarValue(disp_string1, kNoIds, kResolved));
    RUN(f.Send(point.trim, status));
    RUN(f.ResolveVariableName(point.afterTrim));
    RUN(f.AssignFloat(kResolved, point.level));  // whatever the device answered
    RUN(f.CodeIs(status, {3, 4}, &code));
    if (code) {  // too high or too low: the reading again, without the question
      RUN(f.DisplayResponseStatus(point.trim, status));
      f[retry] = 1;
      continue;
    }
    RUN(f.CodeIs(status, {0}, &code));
    if (!code) {
      RUN(ErrorExit(f, point.trim, status, disp_string1));  // retry keeps its value
      continue;
    }
    RUN(f.LocalizeInto(disp_string1, kQuestion));
    RUN(f.LocalizeInto(disp_string2, texts::kYesNo));
    RUN(f.SelectFromList(disp_string1, var_id, disp_string2, &f[retry]));
  } while (f[retry] != 0);
  return S_OK;
}

HRESULT Body(Frame& f) {
  RUN(f.SetMaskAction());
  RUN(f.SetAction());
  RUN(f.SetMaskAction2());
  RUN(f.SetAction2());
  RUN(Prompt(f, texts::kLoopWarning));
  RUN(f.AddAbortMethod(texts::kReturnToNormal));
  RUN(Prompt(f, texts::kConnectMeter));
  RUN(Trim(f, k4mA));
  RUN(Trim(f, k20mA));
  return f.ProcessAbort();
}

}  // namespace

PALOMET_METHOD_BODY(transmitter_dac_trim, kLocals, Body)

}  // namespace palomet
