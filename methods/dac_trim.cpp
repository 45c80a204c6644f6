// dac_trim and transmitter_dac_trim: trim the loop current against a
// reference meter that the user reads, at 4 mA with command 45, then at
// 20 mA with command 46. Once command 40 has fixed the current at 4 mA,
// leave_fixed_current_mode takes the place of return_to_normal as the abort
// method; the closing ProcessAbort runs it.
//
// Both bodies run one procedure. What differs is data: their locals (names,
// order and so places), the DD lines of their paths, and whether the mask
// statements come before the opening prompts or after them.
#include "methods/common.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

// The locals the procedure uses, by their places in a body's table.
struct Locals {
  LongVar retry;
  CharVar status;
  CharVar disp_string1;
  CharVar disp_string2;
  LongArrayVar ids;  // element 0: the identifier of the question's variable
};

// The path uses of one trim point.
struct PointSites {
  Site beforeFixing;  // the assignment before command 40
  Site meterEntry;    // the variable the user enters the reading into
  Site afterTrim;     // the assignment after the trim command
};

struct Procedure {
  Locals locals;
  bool masksFirst;  // the mask statements before the opening prompts
  PointSites at4mA, at20mA;
  Site identifier;  // the variable whose identifier goes to ids[0]
};

// The two trim points, alike in both bodies.
struct Point {
  Text announcement;
  float level;  // assigned before command 40 and after every trim command
  bool first;   // the 4 mA point: changes the abort method and takes the identifier
  LONG trim;    // the trim command
};
constexpr Point k4mA = {texts::kSetting4mA, 4.0f, true, 45};
constexpr Point k20mA = {texts::kSetting20mA, 20.0f, false, 46};

constexpr std::u16string_view kQuestion[] = {
    u"Fld dev output %0 mA equal to reference meter?",
    u"|fr|%0 mA instrument ?gal ? r?f?rence ?",
    u"|de|Ausg.Feldger?t %0 mA gleich m. Ref. Anzeige?",
    u"|kt|fwi-rudodebaisuno syuturyoku %0 .b.mA.e.to dennryuukeino hyouziha altuteimasuka?",
};

HRESULT Trim(Frame& f, const Procedure& procedure, const Point& point, const PointSites& sites) {
  const Locals& l = procedure.locals;
  RUN(AcknowledgeText(f, l.disp_string1, point.announcement));
  RUN(f.ResolveVariableName(sites.beforeFixing));
  RUN(f.AssignFloat(kResolved, point.level));
  RUN(f.Send(40, l.status));
  bool code = false;
  RUN(f.CodeIs(l.status, {0}, &code));
  if (!code) RUN(ErrorExit(f, 40, l.status, l.disp_string1));  // 3 and 4 included; an abort method's run goes on
  if (point.first) {
    RUN(f.RemoveAbortMethod(texts::kReturnToNormal));
    RUN(f.AddAbortMethod(texts::kLeaveFixedCurrentMode));
    RUN(f.ResolveVariableName(procedure.identifier));
    RUN(f.VarId(kResolved, l.ids, 0));
  }
  do {
    RUN(f.LocalizeInto(l.disp_string1, texts::kMeterPrompt));
    RUN(f.ResolveVariableName(sites.meterEntry));
    RUN(f.GetDevVarValue(l.disp_string1, kNoIds, kResolved));
    RUN(f.Send(point.trim, l.status));
    RUN(f.ResolveVariableName(sites.afterTrim));
    RUN(f.AssignFloat(kResolved, point.level));  // whatever the device answered
    RUN(f.CodeIs(l.status, {3, 4}, &code));
    if (code) {  // too high or too low: the reading again, without the question
      RUN(f.DisplayResponseStatus(point.trim, l.status));
      f[l.retry] = 1;
      continue;
    }
    RUN(f.CodeIs(l.status, {0}, &code));
    if (!code) {
      RUN(ErrorExit(f, point.trim, l.status, l.disp_string1));  // retry keeps its value
      continue;
    }
    RUN(f.LocalizeInto(l.disp_string1, kQuestion));
    RUN(f.LocalizeInto(l.disp_string2, texts::kYesNo));
    RUN(f.SelectFromList(l.disp_string1, l.ids, l.disp_string2, &f[l.retry]));
  } while (f[l.retry] != 0);
  return S_OK;
}

template <const Procedure& P>
HRESULT Body(Frame& f) {
  if (P.masksFirst) RUN(MaskStatements(f));
  RUN(AcknowledgeText(f, P.locals.disp_string1, texts::kLoopWarning));
  RUN(f.AddAbortMethod(texts::kReturnToNormal));
  RUN(AcknowledgeText(f, P.locals.disp_string1, texts::kConnectMeter));
  if (!P.masksFirst) RUN(MaskStatements(f));
  RUN(Trim(f, P, k4mA, P.at4mA));
  RUN(Trim(f, P, k20mA, P.at20mA));
  return f.ProcessAbort();
}

// ---- dac_trim: the loop methods' DD

constexpr Local kDacTrimLocals[] = {
    Long(u"retry"),
    CharArray(u"status", 3),
    LongArray(u"var_ids", 2),
    CharArray(u"disp_string1", 60),
    CharArray(u"disp_string2", 60),
    Long(u"slen1", 60),
    Long(u"slen2", 60),
};
constexpr Procedure kDacTrim = {
    {LongIn(kDacTrimLocals, u"retry"), CharIn(kDacTrimLocals, u"status"), CharIn(kDacTrimLocals, u"disp_string1"),
     CharIn(kDacTrimLocals, u"disp_string2"), LongArrayIn(kDacTrimLocals, u"var_ids")},
    false,
    {AnalogValue(163, 63, 69), AnalogValue(180, 95, 101), AnalogValue(182, 71, 77)},
    {AnalogValue(202, 63, 69), AnalogValue(214, 95, 101), AnalogValue(216, 71, 77)},
    AnalogValue(176, 69, 75),
};

// ---- transmitter_dac_trim: the common practice DD

constexpr Local kTransmitterDacTrimLocals[] = {
    CharArray(u"status", 3),
    CharArray(u"disp_string1", 60),
    CharArray(u"disp_string2", 60),
    LongArray(u"var_id", 1),
    Long(u"retry"),
    Long(u"slen1", 60),
    Long(u"slen2", 60),
};
constexpr Procedure kTransmitterDacTrim = {
    {LongIn(kTransmitterDacTrimLocals, u"retry"), CharIn(kTransmitterDacTrimLocals, u"status"),
     CharIn(kTransmitterDacTrimLocals, u"disp_string1"), CharIn(kTransmitterDacTrimLocals, u"disp_string2"),
     LongArrayIn(kTransmitterDacTrimLocals, u"var_id")},
    true,
    {LoopValue(3468, 39, 45), LoopValue(3487, 67, 73), LoopValue(3491, 43, 49)},
    {LoopValue(3516, 39, 45), LoopValue(3531, 67, 73), LoopValue(3535, 43, 49)},
    LoopValue(3482, 44, 50),
};

}  // namespace

PALOMET_METHOD_BODY(dac_trim, kDacTrimLocals, Body<kDacTrim>)
PALOMET_METHOD_BODY(transmitter_dac_trim, kTransmitterDacTrimLocals, Body<kTransmitterDacTrim>)

}  // namespace palomet
