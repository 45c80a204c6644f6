// The methods of one prompt: return_to_normal, the abort method of the trim
// and range methods; warning_message, the action of the dynamic variables'
// codes; trim_warning, the abort method of a two-point trim left half done.
// Each localises its text into disp_string1 and has the user acknowledge it.
#include "methods/common.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

template <LONG Bytes, LONG Length>
struct OnePrompt {
  static constexpr Local kLocals[] = {CharArray(u"disp_string1", Bytes), Long(u"slen1", Length)};
  static constexpr auto disp_string1 = CharIn(kLocals, u"disp_string1");
};

using ReturnToNormal = OnePrompt<60, 60>;
// Its length local says 125 beside an array of 126.
using WarningMessage = OnePrompt<126, 125>;
using TrimWarning = OnePrompt<90, 90>;

constexpr std::u16string_view kWarningMessage[] = {
    u"WARN-Remove loop from automatic control before sending. You may return loop to automatic control after "
    u"sending.",
    u"|fr|ATTENTION- Sortir la boucle du mode automatique avant de transmettre.",
    u"|de|WARNUNG-Vor Senden die automatische Steuerung abschalten. Nach Senden autom. Steuerg. ev. wieder "
    u"einschalten.",
    u"|kt|.b.WARN - .e.de-tawo sousinnsurumaeni ru-puno o-tokonntoro-ruwo kaizyositekudasai. sousinnwo "
    u"syuuryousitara ru-puwo o-tokonntoro-runi modositekudasai.",
};

constexpr std::u16string_view kTrimWarningText[] = {
    u"WARN-Only one of the trim values was performed. Your device may be in an unstable state.",
};

template <class Locals, const Text& kText>
HRESULT Body(Frame& f) {
  return AcknowledgeText(f, Locals::disp_string1, kText);
}

constexpr Text kLoopNote = texts::kLoopNote;
constexpr Text kWarning = kWarningMessage;
constexpr Text kHalfDone = kTrimWarningText;

}  // namespace

PALOMET_METHOD_BODY(return_to_normal, ReturnToNormal::kLocals, (Body<ReturnToNormal, kLoopNote>))
PALOMET_METHOD_BODY(warning_message, WarningMessage::kLocals, (Body<WarningMessage, kWarning>))
PALOMET_METHOD_BODY(trim_warning, TrimWarning::kLocals, (Body<TrimWarning, kHalfDone>))

}  // namespace palomet
