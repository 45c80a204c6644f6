// device_variable_trim_reset: the user chooses a device variable, sees its
// trim points (command 80) and, when confirming, has the device return it to
// its factory trim (command 83), after which command 80 reads the points
// again. A normal end makes no ProcessAbort, so return_to_normal runs only
// after a failed command or an abort.
#include "methods/common.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

constexpr Local kLocals[] = {
    CharArray(u"status", 3),
    CharArray(u"disp_string1", 100),
    CharArray(u"disp_string2", 60),
    Byte(u"ack"),
    LongArray(u"var_id", 2),
    Long(u"slen1", 100),
    Long(u"slen2", 60),
    Single(u"lower_trim_point"),
    Single(u"upper_trim_point"),
};
constexpr auto status = CharIn(kLocals, u"status");
constexpr auto disp_string1 = CharIn(kLocals, u"disp_string1");
constexpr auto disp_string2 = CharIn(kLocals, u"disp_string2");
constexpr auto ack = ByteIn(kLocals, u"ack");
constexpr auto var_id = LongArrayIn(kLocals, u"var_id");
constexpr auto lower_trim_point = SingleIn(kLocals, u"lower_trim_point");
constexpr auto upper_trim_point = SingleIn(kLocals, u"upper_trim_point");

// A sentence, an empty line and the question, in English in every language.
constexpr std::u16string_view kResetQuestion[] = {
    u"Current trimpoints: %{lower_trim_point} and %{upper_trim_point} %{0}.", u"\r\n", u"", u"\r\n",
    u"Do you want to reset them?"};

constexpr Site kLower = TrimVariable(u"LOWER_TRIM_POINT", 3903, 60, 100);
constexpr Site kUpper = TrimVariable(u"UPPER_TRIM_POINT", 3904, 60, 100);
constexpr Site kUnits = TrimVariable(u"TRIM_POINT_UNITS", 3909, 48, 88);

// The command, and its failure sequence on a code other than 0.
HRESULT Command(Frame& f, LONG command) {
  RUN(f.Send(command, status));
  bool success = false;
  RUN(f.CodeIs(status, {0}, &success));
  if (!success) RUN(ErrorExit(f, command, status, disp_string1));  // an abort method's run goes on
  return S_OK;
}

HRESULT Body(Frame& f) {
  RUN(MaskStatements(f));
  RUN(AcknowledgeText(f, disp_string1, texts::kLoopWarning));
  RUN(f.AddAbortMethod(texts::kReturnToNormal));
  RUN(AcknowledgeText(f, disp_string1, texts::kCalibrationWarning));
  RUN(f.LocalizeInto(disp_string1, texts::kSelectTrimVariable));
  RUN(f.GetDevVarValue(disp_string1, kNoIds, Named(kTrimCode)));
  RUN(Command(f, 80));
  RUN(f.ResolveVariableName(kLower));
  RUN(f.GetDoubleValue(kResolved, lower_trim_point));
  RUN(f.ResolveVariableName(kUpper));
  RUN(f.GetDoubleValue(kResolved, upper_trim_point));
  RUN(f.ResolveVariableName(kUnits));
  RUN(f.VarId(kResolved, var_id, 0));
  RUN(f.LocalizeInto(disp_string1, kResetQuestion));
  RUN(f.LocalizeInto(disp_string2, texts::kYesNo));
  LONG answer = 0;
  RUN(f.SelectFromList(disp_string1, var_id, disp_string2, &answer));
  f[ack] = static_cast<BYTE>(answer & 0xFF);
  if (f[ack] != 0) return S_OK;  // any answer but "Yes"
  RUN(Command(f, 83));
  return f.Send(80, status);  // its code is not examined
}

}  // namespace

PALOMET_METHOD_BODY(device_variable_trim_reset, kLocals, Body)

}  // namespace palomet
