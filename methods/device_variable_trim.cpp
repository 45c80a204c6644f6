// device_variable_trim: the user chooses a device variable (command 81 says
// whether it can be trimmed), then trims it at its lower trim point and,
// where it supports both, at its upper one (commands 80 and 82), against a
// reference meter; then another device variable, as often as the user
// wishes. Between the first lower and the first upper success of a
// two-point trim, trim_warning stands before return_to_normal among the
// abort methods. The closing ProcessAbort runs return_to_normal.
#include "methods/common.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

constexpr Local kLocals[] = {
    CharArray(u"status", 3),
    CharArray(u"disp_string1", 135),
    CharArray(u"disp_string2", 60),
    LongArray(u"var_id", 2),
    Long(u"trim_code"),
    Long(u"doneLowTrim"),
    Long(u"retry"),
    Long(u"slen1", 135),
    Long(u"slen2", 60),
    Single(u"trim_point"),
    Single(u"trim_min"),
    Single(u"trim_max"),
};
constexpr auto status = CharIn(kLocals, u"status");
constexpr auto disp_string1 = CharIn(kLocals, u"disp_string1");
constexpr auto disp_string2 = CharIn(kLocals, u"disp_string2");
constexpr auto var_id = LongArrayIn(kLocals, u"var_id");
constexpr auto trim_code = LongIn(kLocals, u"trim_code");
constexpr auto doneLowTrim = LongIn(kLocals, u"doneLowTrim");
constexpr auto retry = LongIn(kLocals, u"retry");
constexpr auto trim_point = SingleIn(kLocals, u"trim_point");
constexpr auto trim_min = SingleIn(kLocals, u"trim_min");
constexpr auto trim_max = SingleIn(kLocals, u"trim_max");

constexpr std::u16string_view kConnect[] = {u"Connect reference meter to trim device variable"};

// The point prompts: a sentence, an empty line, a sentence; the last is
// the same at both points.
constexpr std::u16string_view kWhenStable = u"Process value is %0 %1. Press OK when stable.";
constexpr std::u16string_view kLowerPrompt[] = {
    u"Apply input between %{trim_min} and %{trim_max}, previous trim = %{trim_point}.", u"\r\n", u"", u"\r\n",
    kWhenStable};
constexpr std::u16string_view kUpperPrompt[] = {
    u"Apply upper input between %{trim_min} and %{trim_max}, previous trim = %{trim_point}.", u"\r\n", u"",
    u"\r\n", kWhenStable};
constexpr std::u16string_view kPointQuestion[] = {u"Applied process %0 %1 equal to reference meter?"};
constexpr std::u16string_view kAnother[] = {u"Do you want to trim another device variable?"};

// Both supported: a lower and an upper trim point.
constexpr LONG kLowerAndUpper = 3;

// The two trim points differ only in these.
struct Point {
  Site point, minimum, maximum;  // read into trim_point, trim_min, trim_max
  Text prompt;
  Site meterEntry;  // DIGITAL_VALUE, which the user edits
  Site support;     // TRIM_POINT_SUPPORT, assigned before command 82
  LONG supportValue;
  bool lower;
};
constexpr Point kLower = {TrimVariable(u"LOWER_TRIM_POINT", 3668, 62, 102),
                          TrimVariable(u"MINIMUM_LOWER_TRIM_POINT", 3669, 60, 100),
                          TrimVariable(u"MAXIMUM_LOWER_TRIM_POINT", 3670, 60, 100),
                          kLowerPrompt,
                          TrimVariable(u"DIGITAL_VALUE", 3680, 75, 115),
                          TrimVariable(u"TRIM_POINT_SUPPORT", 3688, 50, 90),
                          1,
                          true};
constexpr Point kUpper = {TrimVariable(u"UPPER_TRIM_POINT", 3762, 66, 106),
                          TrimVariable(u"MINIMUM_UPPER_TRIM_POINT", 3763, 64, 104),
                          TrimVariable(u"MAXIMUM_UPPER_TRIM_POINT", 3764, 64, 104),
                          kUpperPrompt,
                          TrimVariable(u"DIGITAL_VALUE", 3774, 79, 119),
                          TrimVariable(u"TRIM_POINT_SUPPORT", 3780, 50, 90),
                          2,
                          false};
constexpr Site kValueId = TrimVariable(u"DIGITAL_VALUE", 3635, 52, 92);
constexpr Site kUnitsId = TrimVariable(u"DIGITAL_UNITS", 3636, 52, 92);
constexpr Site kSupport = TrimVariable(u"TRIM_POINT_SUPPORT", 3641, 57, 97);

// Until command 81 answers 0 for the chosen code; 17 and 19 choose again.
HRESULT Select(Frame& f) {
  do {
    f[retry] = 1;
    RUN(f.LocalizeInto(disp_string1, texts::kSelectTrimVariable));
    RUN(f.GetDevVarValue(disp_string1, kNoIds, Named(kTrimCode)));
    RUN(f.Send(81, status));
    bool code = false;
    RUN(f.CodeIs(status, {0}, &code));
    if (code) {
      f[retry] = 0;
      continue;
    }
    RUN(f.DisplayResponseStatus(81, status));
    RUN(f.CodeIs(status, {17, 19}, &code));
    if (!code) RUN(AbortNotice(f, disp_string1));
  } while (f[retry] != 0);
  return S_OK;
}

// The identifiers of the chosen variable's value and units, and its trim
// point support.
HRESULT Identify(Frame& f) {
  RUN(f.ResolveVariableName(kValueId));
  RUN(f.VarId(kResolved, var_id, 0));
  RUN(f.ResolveVariableName(kUnitsId));
  RUN(f.VarId(kResolved, var_id, 1));
  RUN(f.ResolveVariableName(kSupport));
  SHORT support = 0;
  RUN(f.GetIntegerValue(kResolved, &support));
  f[trim_code] = support;
  return S_OK;
}

// One trim point, repeated until the user confirms it.
HRESULT Trim(Frame& f, const Point& p) {
  do {
    RUN(f.Send(80, status));
    bool code = false;
    RUN(f.CodeIs(status, {0}, &code));
    if (!code) RUN(ErrorExit(f, 80, status, disp_string1));  // no repeat codes; an abort method's run goes on
    RUN(f.ResolveVariableName(p.point));
    RUN(f.GetDoubleValue(kResolved, trim_point));
    RUN(f.ResolveVariableName(p.minimum));
    RUN(f.GetDoubleValue(kResolved, trim_min));
    RUN(f.ResolveVariableName(p.maximum));
    RUN(f.GetDoubleValue(kResolved, trim_max));
    RUN(f.LocalizeInto(disp_string1, p.prompt));
    RUN(f.Acknowledge(disp_string1, var_id));
    RUN(f.LocalizeInto(disp_string1, texts::kMeterPrompt));
    RUN(f.ResolveVariableName(p.meterEntry));
    RUN(f.GetDevVarValue(disp_string1, kNoIds, kResolved));
    if (!p.lower || f[trim_code] == kLowerAndUpper) {  // the upper point writes 2 in every pass
      RUN(f.ResolveVariableName(p.support));
      RUN(f.AssignInteger(kResolved, p.supportValue));
    }
    RUN(f.Send(82, status));
    RUN(f.CodeIs(status, {0}, &code));
    if (!code) {
      RUN(f.DisplayResponseStatus(82, status));
      RUN(f.CodeIs(status, {3, 4, 9, 10}, &code));
      if (code) {  // out of range or the applied process: the point again, without the question
        f[retry] = 1;
      } else {
        RUN(AbortNotice(f, disp_string1));  // retry keeps its value
      }
      continue;
    }
    if (p.lower) {
      if (f[doneLowTrim] == 0 && f[trim_code] == kLowerAndUpper) {
        RUN(f.RemoveAbortMethod(texts::kReturnToNormal));
        RUN(f.AddAbortMethod(texts::kTrimWarning));
        RUN(f.AddAbortMethod(texts::kReturnToNormal));
      }
      f[doneLowTrim] = 1;
    } else {
      RUN(f.RemoveAbortMethod(texts::kTrimWarning));  // on every success, registered or not
    }
    RUN(f.LocalizeInto(disp_string1, kPointQuestion));
    RUN(f.LocalizeInto(disp_string2, texts::kYesNo));
    RUN(f.SelectFromList(disp_string1, var_id, disp_string2, &f[retry]));
  } while (f[retry] != 0);
  return S_OK;
}

HRESULT Body(Frame& f) {
  RUN(MaskStatements(f));
  RUN(AcknowledgeText(f, disp_string1, texts::kLoopWarning));
  RUN(f.AddAbortMethod(texts::kReturnToNormal));
  RUN(AcknowledgeText(f, disp_string1, texts::kCalibrationWarning));
  RUN(AcknowledgeText(f, disp_string1, kConnect));
  do {
    f[doneLowTrim] = 0;
    RUN(Select(f));
    RUN(Identify(f));
    RUN(Trim(f, kLower));
    if (f[trim_code] == kLowerAndUpper) RUN(Trim(f, kUpper));
    RUN(f.Send(80, status));  // its code is not examined
    RUN(f.LocalizeInto(disp_string1, kAnother));
    RUN(f.LocalizeInto(disp_string2, texts::kYesNo));
    RUN(f.SelectFromList(disp_string1, kNoIds, disp_string2, &f[retry]));
  } while (f[retry] == 0);
  return f.ProcessAbort();
}

}  // namespace

PALOMET_METHOD_BODY(device_variable_trim, kLocals, Body)

}  // namespace palomet
