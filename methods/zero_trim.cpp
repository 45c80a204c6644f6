// zero_trim: the device takes the sensor input applied now as its zero
// (command 43). An input too high or too low (9, 10) may be applied again;
// any other refusal, and success too, ends the method in ProcessAbort, which
// runs return_to_normal.
#include "methods/common.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

constexpr Local kLocals[] = {
    CharArray(u"status", 3),
    Long(u"retry"),
    CharArray(u"disp_string1", 60),
    CharArray(u"disp_string2", 60),
    Long(u"slen1", 60),
    Long(u"slen2", 60),
};
constexpr auto status = CharIn(kLocals, u"status");
constexpr auto retry = LongIn(kLocals, u"retry");
constexpr auto disp_string1 = CharIn(kLocals, u"disp_string1");
constexpr auto disp_string2 = CharIn(kLocals, u"disp_string2");

constexpr std::u16string_view kApplyZero[] = {
    u"Apply 0 input to sensor",
    u"|fr|Appliquer un signal nul au capteur",
    u"|de|Eing. 0 an Sensor anleg",
    u"|kt|sennsa-ni 0wo nyuuryokusitekudasai",
};
constexpr std::u16string_view kStabilizing[] = {
    u"Sensor input stabilizing",
    u"|fr|Stabilisation entr?e capteur",
    u"|de|Stabilisg. Sensoreingang",
    u"|kt|sennsa- nyuuryoku annteityuu",
};
constexpr std::u16string_view kTryAgain[] = {
    u"Do you wish to zero the input and try again ?",
    u"|fr|Voulez-vous mettre l'entr?e ? z?ro et recommencer ?",
    u"|de|Soll Null angelegt und neu versucht werden ?",
    u"|kt|mouitido zerono nyuuryokuwo simasuka?",
};
constexpr std::u16string_view kSucceeded[] = {
    u"Sensor zero succeeded",
    u"|fr|Mise ? z?ro r?ussie",
    u"|de|Nullg Sensor gelungen",
    u"|kt|sennsa- zeroha seikousimasita",
};

HRESULT Notice(Frame& f, LONG seconds, Text text) {
  RUN(f.LocalizeInto(disp_string1, text));
  return f.Delay(seconds, disp_string1, kNoIds);
}

HRESULT Body(Frame& f) {
  RUN(f.SetAction());
  RUN(f.SetAction2());
  RUN(f.SetMaskAction());
  RUN(f.SetMaskAction2());
  RUN(AcknowledgeText(f, disp_string1, texts::kLoopWarning));
  RUN(f.AddAbortMethod(texts::kReturnToNormal));
  RUN(AcknowledgeText(f, disp_string1, texts::kCalibrationWarning));
  do {
    RUN(AcknowledgeText(f, disp_string1, kApplyZero));
    RUN(Notice(f, 3, kStabilizing));
    RUN(f.Send(43, status));
    bool code = false;
    RUN(f.CodeIs(status, {0}, &code));
    if (code) {
      RUN(Notice(f, 3, kSucceeded));
      RUN(f.ProcessAbort());  // the normal end; an abort method's run tests retry again
      continue;
    }
    RUN(f.DisplayResponseStatus(43, status));
    RUN(f.CodeIs(status, {9, 10}, &code));
    if (!code) RUN(AbortNotice(f, disp_string1));  // not the applied input: the method ends
    RUN(f.LocalizeInto(disp_string1, kTryAgain));
    RUN(f.LocalizeInto(disp_string2, texts::kYesNo));
    RUN(f.SelectFromList(disp_string1, kNoIds, disp_string2, &f[retry]));
  } while (f[retry] == 0);
  return f.ProcessAbort();
}

}  // namespace

PALOMET_METHOD_BODY(zero_trim, kLocals, Body)

}  // namespace palomet
