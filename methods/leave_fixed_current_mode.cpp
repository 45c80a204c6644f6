// leave_fixed_current_mode: gives the loop back to the device's own output.
// The value 0 goes to the analog output value, then command 40 is sent, each
// attempt announced for 3 seconds, until the device answers 0; a closing
// note follows.
#include "methods/common.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

constexpr Local kLocals[] = {
    CharArray(u"status", 3),
    LongArray(u"var_id", 1),
    CharArray(u"disp_string1", 60),
    Long(u"slen1", 60),
};
constexpr auto status = CharIn(kLocals, u"status");
constexpr auto disp_string1 = CharIn(kLocals, u"disp_string1");

constexpr std::u16string_view kReturning[] = {
    u"Returning fld dev to original output",
    u"|fr|R?tablissement signal de sortie originel",
    u"|de|Feldger?t zur?ck zu Original Ausgang",
    u"|kt|fwi-rudodebaisuwo motono syuturyokuni modosimasu",
};

constexpr Site kAnalogValue = AnalogValue(446, 63, 69);

// Run as an abort method, the body's abort tests never act, so a device that
// never answers 0 would keep the loop going for ever. There the loop ends
// after this many non-zero answers, and the run fails with a time-out, which
// ends the run that called it as well: the kernel learns that the loop
// current is still fixed. Run by name, the user can abort, and the loop
// stays unbounded.
constexpr int kAbortRunAttempts = 10;
constexpr HRESULT kStillFixed = static_cast<HRESULT>(0x800705B4u);  // the system's time-out status

HRESULT Body(Frame& f) {
  RUN(f.ResolveVariableName(kAnalogValue));
  RUN(f.AssignFloat(kResolved, 0.0f));
  RUN(f.SetAction());
  RUN(f.SetAction2());
  RUN(f.SetMaskAction());
  RUN(f.SetMaskAction2());
  for (int refused = 0;;) {
    RUN(f.LocalizeInto(disp_string1, kReturning));
    RUN(f.Delay(3, disp_string1, kNoIds));
    RUN(f.Send(40, status));
    bool done = false;
    RUN(f.CodeIs(status, {0}, &done));
    if (!done) RUN(f.DisplayResponseStatus(40, status));
    RUN(f.CodeIs(status, {0}, &done));
    if (done) break;
    if (f.inAbort() && ++refused == kAbortRunAttempts) return kStillFixed;
  }
  RUN(AcknowledgeText(f, disp_string1, texts::kLoopNote));
  return S_OK;
}

}  // namespace

PALOMET_METHOD_BODY(leave_fixed_current_mode, kLocals, Body)

}  // namespace palomet
