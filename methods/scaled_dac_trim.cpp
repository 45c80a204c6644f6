// scaled_dac_trim: the DAC trim with a meter read in a scale of the user's
// choice; each reading is converted from that scale into milliamperes
// before it is assigned and the trim command is sent.
#include "methods/common.h"
#include "methods/scaling.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

// The locals of the method: retry takes the index of each list selection, low and high hold the
// scale, set to 4 and 20 by Body before the scale dialog, and tmp_av holds the meter reading in
// the user's scale.
constexpr Local kLocals[] = {
    Long(u"retry"),
    CharArray(u"status", 3),
    Single(u"low"),
    Single(u"high"),
    Single(u"tmp_av"),
    CharArray(u"disp_string1", 60),
    CharArray(u"disp_string2", 60),
    Long(u"slen1", 60),
    Long(u"slen2", 60),
};
constexpr auto retry = LongIn(kLocals, u"retry");
constexpr auto status = CharIn(kLocals, u"status");
constexpr auto low = SingleIn(kLocals, u"low");
constexpr auto high = SingleIn(kLocals, u"high");
constexpr auto tmp_av = SingleIn(kLocals, u"tmp_av");
constexpr auto disp_string1 = CharIn(kLocals, u"disp_string1");
constexpr auto disp_string2 = CharIn(kLocals, u"disp_string2");

// %{low} and %{high} are the names of the locals low and high, the scale this question asks the
// user to proceed with or change.
constexpr std::u16string_view kScaleQuestion[] = {
    u"Trim will be scaled from %{low} to %{high}",
    u"|fr|Mise ? l'?chelle ajust de %{low} ? %{high}",
    u"|de|Abgleich skaliert von %{low} bis %{high}",
    u"|kt|%{.b.low}.e.kara %{.b.high}.e.madeno suke-rude torimusimasu",
};
// Index 0, Proceed, ends the loop in Scale; any other index asks for both scale values again.
constexpr std::u16string_view kScaleOptions[] = {
    u"Proceed;Change",
    u"|fr|Ex?cuter;Modifier",
    u"|de|Weiter;Aendern",
    u"|kt|tudukeru;hennkou",
};
constexpr std::u16string_view kLowPrompt[] = {
    u"Set scale- Lo output value",
    u"|fr|R?gl mini d'?chelle",
    u"|de|Skalierung best. unt. Wert",
    u"|kt|seltuto suke-ru - .b.Lo .e.syuturyokuti",
};
constexpr std::u16string_view kHighPrompt[] = {
    u"Set scale- Hi output value",
    u"|fr|R?gl maxi d'?chelle",
    u"|de|Skalierung best. ob. Wert",
    u"|kt|seltuto suke-ru - .b.Hi .e.syuturyokuti",
};
constexpr std::u16string_view kZeroSpan[] = {
    u"high - low = 0 is invalid",
    u"|fr|Maxi - mini = 0 ; incorrect",
    u"|de|Ob. - Unt.Wert = 0 ung?lt",
    u"|kt|hai - ro- = 0ha mukoudesu",
};
constexpr std::u16string_view kQuestion4mA[] = {
    u"Scaled output: %{low} equal readout device?",
    u"|fr|Sortie mise ? l'?chelle : %{low} ?gal ? indicateur ?",
    u"|de|Skalierter Ausg: %{low} gleich Ableseger?t?",
    u"|kt|suke-ru syuturyoku: %{.b.low}.e.ha debaisuno yomitorito onazidesuka?",
};
constexpr std::u16string_view kQuestion20mA[] = {
    u"Scaled output: %{high} equal readout device?",
    u"|fr|Sortie mise ? l'?chelle : %{high} ?gal ? indicateur ?",
    u"|de|Skalierter Ausg: %{high} gleich Ableseger?t?",
    u"|kt|suke-ru syuturyoku: %{.b.high}.e.ha debaisuno yomitorito onazidesuka?",
};

// The two trim loops differ only in these.
struct TrimLoop {
  // Reset before each meter prompt, so every pass starts from this end of the scale and not from
  // the last reading.
  SingleVar preset;  // tmp_av at the top of each pass
  Site reading;      // the scaled reading's variable
  LONG trim;         // the trim command
  Text question;
};
// The 4 mA loop presets low and sends command 45; the 20 mA loop presets high and sends command
// 46.
constexpr TrimLoop k4mA = {low, AnalogValue(314, 71, 77), 45, kQuestion4mA};
constexpr TrimLoop k20mA = {high, AnalogValue(348, 71, 77), 46, kQuestion20mA};
constexpr Site kFix4mA = AnalogValue(298, 63, 69);
constexpr Site kFix20mA = AnalogValue(335, 63, 69);

// The scale dialog: the scale until the user proceeds; each change asks for
// both values again until they differ.
HRESULT Scale(Frame& f) {
  do {
    RUN(f.LocalizeInto(disp_string1, kScaleQuestion));
    RUN(f.LocalizeInto(disp_string2, kScaleOptions));
    RUN(f.SelectFromList(disp_string1, kNoIds, disp_string2, &f[retry]));
    if (f[retry] != 0) {
      bool zero = false;
      // Both values are asked again while their difference is 0 or NaN, for example low 4 and high
      // 4; an invalid operation, such as infinity minus infinity, fails SpanIsZero and so ends the
      // run through RUN.
      do {
        RUN(f.LocalizeInto(disp_string1, kLowPrompt));
        RUN(f.GetLocalVarValue(disp_string1, kNoIds, low));
        RUN(f.LocalizeInto(disp_string1, kHighPrompt));
        RUN(f.GetLocalVarValue(disp_string1, kNoIds, high));
        RUN(SpanIsZero(f[low], f[high], &zero));
        if (zero) RUN(AcknowledgeText(f, disp_string1, kZeroSpan));
        // Recomputed from the same low and high after the notice, so it gives the same answer, and
        // that answer decides whether the loop repeats.
        RUN(SpanIsZero(f[low], f[high], &zero));
      } while (zero);
    }
  } while (f[retry] != 0);
  return S_OK;
}

// Command 40 with the nominal value; a code other than 0 ends the method.
HRESULT Fix(Frame& f, const Site& site, float milliamperes) {
  RUN(f.ResolveVariableName(site));
  RUN(f.AssignFloat(kResolved, milliamperes));
  RUN(f.Send(40, status));
  bool code = false;
  RUN(f.CodeIs(status, {0}, &code));
  if (!code) RUN(ErrorExit(f, 40, status, disp_string1));
  return S_OK;
}

HRESULT Trim(Frame& f, const TrimLoop& loop) {
  do {
    f[tmp_av] = f[loop.preset];
    RUN(f.LocalizeInto(disp_string1, texts::kMeterPrompt));
    RUN(f.GetLocalVarValue(disp_string1, kNoIds, tmp_av));
    RUN(f.ResolveVariableName(loop.reading));
    float scaled = 0;
    // With low 0, high 100 and a reading of 50: d = 100, q = 0.16, r = 50, p = 8 and s = 12 mA.
    // The default scale of 4 to 20 gives q = 1, so each reading passes unchanged.
    RUN(ScaleReading(f[tmp_av], f[low], f[high], &scaled));
    RUN(f.AssignFloat(kResolved, scaled));
    RUN(f.Send(loop.trim, status));
    bool code = false;
    RUN(f.CodeIs(status, {3, 4}, &code));
    if (code) {  // too high or too low: the reading again, without the question
      RUN(f.DisplayResponseStatus(loop.trim, status));
      f[retry] = 1;
    } else {
      RUN(f.CodeIs(status, {0}, &code));
      if (!code) {
        // On a first pass retry is still 0, from the Proceed that ended Scale or the Yes that
        // ended the 4 mA loop, so should ErrorExit return, the loop ends.
        RUN(ErrorExit(f, loop.trim, status, disp_string1));  // retry keeps its value
      } else {
        RUN(f.LocalizeInto(disp_string1, loop.question));
        RUN(f.LocalizeInto(disp_string2, texts::kYesNo));
        // Yes, index 0 of kYesNo, ends the loop; No gives 1, and the reading is taken again from
        // the preset.
        RUN(f.SelectFromList(disp_string1, kNoIds, disp_string2, &f[retry]));
      }
    }
  } while (f[retry] != 0);
  return S_OK;
}

HRESULT Body(Frame& f) {
  RUN(f.SetMaskAction());
  RUN(f.SetMaskAction2());
  RUN(f.SetAction());
  RUN(f.SetAction2());
  f[low] = 4.0f;
  f[high] = 20.0f;
  RUN(AcknowledgeText(f, disp_string1, texts::kLoopWarning));
  // return_to_normal stays the abort method until Fix at 4 mA succeeds; only then is it swapped
  // for leave_fixed_current_mode, which stays registered through the 20 mA point.
  RUN(f.AddAbortMethod(texts::kReturnToNormal));
  RUN(Scale(f));
  RUN(AcknowledgeText(f, disp_string1, texts::kConnectMeter));
  RUN(AcknowledgeText(f, disp_string1, texts::kSetting4mA));
  RUN(Fix(f, kFix4mA, 4.0f));
  RUN(f.RemoveAbortMethod(texts::kReturnToNormal));
  RUN(f.AddAbortMethod(texts::kLeaveFixedCurrentMode));
  RUN(Trim(f, k4mA));
  RUN(AcknowledgeText(f, disp_string1, texts::kSetting20mA));
  RUN(Fix(f, kFix20mA, 20.0f));
  RUN(Trim(f, k20mA));
  // The closing ProcessAbort runs the abort method registered by then, leave_fixed_current_mode.
  return f.ProcessAbort();
}

}  // namespace

PALOMET_METHOD_BODY(scaled_dac_trim, kLocals, Body)

}  // namespace palomet
