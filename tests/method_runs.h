// Method runs against the stand-in kernel: every item registered, the
// device-variable collections and dynamic_variables filled (element 1 on the
// secondary device variable chosen), a script for the user and the device,
// and the log of the builtin calls in a compact form.
#pragma once

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "com/boundary.h"
#include "host/script.h"
#include "host/session.h"
#include "path_fixture.h"
#include "support.h"

namespace runs {

using standin::Json;

// One log line in short: the op and its arguments (texts quoted), "->" and
// the result; LocalizeText by its result alone and SetLocals by its keys'
// values; a failing call with "!" and its status. An abort-method run's
// lines are indented.
inline std::string Compact(const Json& line) {
  std::string s(2 * line.value("run", 0), ' ');
  const std::string op = line["op"];
  s += op;
  const Json& args = line["args"];
  if (op == "LocalizeText") {
    if (line.contains("result")) s += " -> " + line["result"].dump();
  } else if (op == "SetLocals") {
    for (const Json& pair : args[0]) s += " " + pair[0].get<std::string>() + "=" + pair[1].dump();
  } else {
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : " ") + args[i].dump();
    if (line.contains("result")) s += " -> " + line["result"].dump();
  }
  if (line.contains("status")) s += " ! " + line["status"].get<std::string>();
  return s;
}

// leave_fixed_current_mode's log as the abort method of an aborted run that
// set the loop current: back to 0 mA, the device asked to leave fixed
// current mode, the note that the loop may return to automatic control.
inline const std::vector<std::string> kLeaveFixedCurrentModeAbortRun = {
    R"-(  GetBuiltins "leave_fixed_current_mode")-",
    R"-(  AssignFloat "loop_current_var1", 0.0)-",
    R"-(  SetAction 0)-",
    R"-(  SetAction2 0)-",
    R"-(  SetMaskAction 255, 0)-",
    R"-(  SetMaskAction2 255, 0)-",
    R"-(  LocalizeText -> "Returning fld dev to original output")-",
    R"-(  SetLocals status="" var_id=[0] disp_string1="Returning fld dev to original output" slen1=60)-",
    R"-(  Delay 3, "Returning fld dev to original output", 0)-",
    R"-(  Aborted -> false)-",
    R"-(  Send 40 -> 0)-",
    R"-(  Aborted -> false)-",
    R"-(  LocalizeText -> "NOTE-Loop may be returned to automatic control")-",
    R"-(  SetLocals status="\u0000\u0000\u0000" var_id=[0] disp_string1="NOTE-Loop may be returned to automatic control" slen1=60)-",
    R"-(  Acknowledge "NOTE-Loop may be returned to automatic control", 0)-",
    R"-(  Aborted -> false)-",
};

// A report of a run-time reference path: the DD file, the line and column
// of the failing part, the message.
inline std::string PathReport(const std::string& source, int line, int column, const std::string& message) {
  char position[16];
  std::snprintf(position, sizeof position, "%4d,%3d", line, column);
  return source + ":" + position + ": " + message;
}

// The DD files of the reports: the loop methods' and the common practice's.
inline constexpr const char* kLoopMethodsSource = R"(C:\\OSTREL_DTMv3\\import\\OSTREL_CMN7_2_rev1.DDL)";
inline constexpr const char* kCommonPracticeSource = R"(C:\\OSTREL_DTMv3\\import\\OSTREL_COMMON7_rev1.DDL)";

// A path's place in its DD file: the line, and the columns of the collection
// and of its member.
struct PathSite {
  int line, collection, member;
};

// The sites of a DAC-trim body's paths, each dynamic_variables[1].ANALOG_VALUE,
// in the order a run with one reading per point reaches them: at 4 mA the
// assignment before command 40, the identifier of the question's variable,
// the meter entry, the assignment after command 45; at 20 mA the same
// without the identifier.
enum DacTrimSite {
  kBeforeFixing4mA,
  kIdentifier,
  kMeterEntry4mA,
  kAfterTrim4mA,
  kBeforeFixing20mA,
  kMeterEntry20mA,
  kAfterTrim20mA,
  kDacTrimSites
};

// The two bodies of the one DAC-trim procedure, dac_trim and
// transmitter_dac_trim, as their logs tell them apart: the same calls with
// the same texts, but each with its own locals (names and order), its own
// identifier array, and its mask statements before the opening prompts or
// after them; and as their reports do: each its own DD file and sites.
struct DacTrimBody {
  const char* method;
  bool masksFirst;
  const char* locals;  // SetLocals' pairs: {retry} {status} {ids} {text1} {text2} for the values
  int idsLength;       // the elements of the identifier array
  const char* source;  // the DD file of its paths
  PathSite sites[kDacTrimSites];

  // The identifier array with its first element set.
  std::string Ids(int first) const {
    std::string s = "[" + std::to_string(first);
    for (int i = 1; i < idsLength; ++i) s += ",0";
    return s + "]";
  }

  // The report of a site at the column of its collection or of its member.
  std::string Report(DacTrimSite site, bool atMember, const std::string& message) const {
    const PathSite& at = sites[site];
    return PathReport(source, at.line, atMember ? at.member : at.collection, message);
  }
};

inline const DacTrimBody kDacTrimBodies[] = {
    {"dac_trim", false,
     "retry={retry} status={status} var_ids={ids} disp_string1={text1} disp_string2={text2} slen1=60 slen2=60", 2,
     kLoopMethodsSource,
     {{163, 63, 69}, {176, 69, 75}, {180, 95, 101}, {182, 71, 77}, {202, 63, 69}, {214, 95, 101}, {216, 71, 77}}},
    {"transmitter_dac_trim", true,
     "status={status} disp_string1={text1} disp_string2={text2} var_id={ids} retry={retry} slen1=60 slen2=60", 1,
     kCommonPracticeSource,
     {{3468, 39, 45}, {3482, 44, 50}, {3487, 67, 73}, {3491, 43, 49}, {3516, 39, 45}, {3531, 67, 73}, {3535, 43, 49}}},
};

// Their names, for a case that runs over both.
inline const std::vector<std::string> kDacTrimMethods = [] {
  std::vector<std::string> methods;
  for (const DacTrimBody& body : kDacTrimBodies) methods.push_back(body.method);
  return methods;
}();

// The DAC-trim body of that name; nullptr for any other method.
inline const DacTrimBody* DacTrim(const std::string& method) {
  for (const DacTrimBody& body : kDacTrimBodies)
    if (method == body.method) return &body;
  return nullptr;
}

// The text with each placeholder replaced by its value.
inline std::string Filled(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [placeholder, value] : values)
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
      text.replace(at, placeholder.size(), value);
  return text;
}

// Log lines as the method's log has them: {method} its name; for a DAC-trim
// body, {ids} its identifier array holding loop_current_var1, the 178th
// variable.
inline std::vector<std::string> ForMethod(const std::string& method, std::vector<std::string> lines) {
  const DacTrimBody* body = DacTrim(method);
  for (std::string& line : lines) {
    line = Filled(line, {{"{method}", method}});
    if (body) line = Filled(line, {{"{ids}", body->Ids(178)}});
  }
  return lines;
}

class Runs {
 public:
  // dynamic_variables[1] is device_variable_<secondary>.
  explicit Runs(int secondary = 1) {
    k.RegisterAll();
    fixture::DeviceVariables(k);
    fixture::DynamicVariables(k, {0, secondary, 2, 3});
    k.ClearTrace();
  }

  // The description's own arrays and collections, built when the run asks
  // for them; dynamic_variables follows the codes' current values.
  struct RealArrays {
    int primary, secondary;
  };
  explicit Runs(RealArrays codes) {
    k.RegisterAll();
    fixture::Codes(k, {static_cast<SHORT>(codes.primary), static_cast<SHORT>(codes.secondary), 2, 3});
    k.ClearTrace();
  }

  standin::Script& script() { return k.env().script(); }

  // Reads script lines ("select 1", "rc 40 3 0", ...) into the script.
  void Script(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    std::istringstream in(text);
    const std::string wrong = host::ReadScript(in, &script());
    ASSERT_EQ(wrong, "");
    scriptLines_.insert(scriptLines_.end(), lines.begin(), lines.end());
  }

  // Keeps the kernel's state as it stands now (the variables' values; the
  // items held are those the fixture holds), so that Restore can put back
  // what a run changes.
  void Keep() {
    kept_.clear();
    for (const auto& item : k.env().Items()) {
      Kept kept{item.name, nullptr, {}};
      if (item.kind != kernel::kVariable || FAILED(item.attrs.query(kept.variable))) continue;
      ASSERT_EQ(kept.variable->get_Value(kept.value.get()), S_OK);
      kept_.push_back(std::move(kept));
    }
  }
  // Puts back the state Keep kept: every item the fixture does not hold is
  // stale again, each variable holds its kept value, and the script is read
  // anew into an empty one (its log and counts too).
  void Restore() {
    k.ForgetBuilds();
    for (const Kept& kept : kept_) {
      com::Variant now;
      ASSERT_EQ(kept.variable->get_Value(now.get()), S_OK);
      if (!Same(*now, *kept.value)) {
        ASSERT_TRUE(k.env().SetValue(kept.name, *kept.value));
      }
    }
    script() = standin::Script{};
    const std::vector<std::string> lines = std::move(scriptLines_);
    scriptLines_.clear();
    Script(lines);
  }

  // Whether the calls of a run are written to the trace (they are always
  // counted).
  bool tracing = true;

  // ExecuteMethodBody for a method, with its registered item as Obj; the
  // trace starts with the run, and the faults are injected into its calls.
  // failAllocation >= 0: the component's allocations are counted from the
  // start of the run, and that one fails (0: none).
  HRESULT Run(const std::u16string& method, VARIANT_BOOL inAbort = VARIANT_FALSE,
              const std::vector<standin::Fault>& faults = {}, long failAllocation = -1) {
    com::Ptr<IItem> item;
    EXPECT_EQ(host::MethodItem(k.env(), method, &item), S_OK);
    k.ClearTrace();
    k.Rec().SetTracing(tracing);
    for (const auto& f : faults) k.Rec().Inject(f);
    if (failAllocation >= 0) com::FailAllocation(failAllocation);
    com::Bstr name(method);
    VARIANT_BOOL flag = inAbort;
    return k.model()->ExecuteMethodBody(k.env().kernel(), k.env().model(), name.addressof(), item.addressof(), &flag);
  }

  // The log so far, compact.
  std::vector<std::string> Log() {
    std::vector<std::string> out;
    for (const Json& line : script().log) out.push_back(Compact(line));
    return out;
  }
  // Only the lines of these ops (compact).
  std::vector<std::string> Ops(const std::vector<std::string>& ops) {
    std::vector<std::string> out;
    for (const Json& line : script().log)
      for (const auto& op : ops)
        if (line["op"] == op) out.push_back(Compact(line));
    return out;
  }

  // The 1-based position of a variable among the registered variables (what
  // the stand-in's VarId answers).
  int VarPos(const std::u16string& name) {
    int position = 0;
    for (const auto& item : k.env().Items())
      if (item.kind == kernel::kVariable) {
        ++position;
        if (item.name == name) return position;
      }
    return 0;
  }

  support::Kernel k;

 private:
  std::vector<std::string> scriptLines_;  // what Script read, in order
  struct Kept {
    std::u16string name;
    com::Ptr<IVarAttrs> variable;
    com::Variant value;
  };
  std::vector<Kept> kept_;

  // Whether two values are surely the same: the same type, and the same text
  // or the same bytes of a number (a value of any other form may differ).
  static bool Same(const VARIANT& a, const VARIANT& b) {
    if (a.vt != b.vt) return false;
    if (a.vt == VT_EMPTY) return true;
    if (a.vt == VT_BSTR) return com::View(a.bstrVal) == com::View(b.bstrVal);
    const bool number = a.vt == VT_I2 || a.vt == VT_I4 || a.vt == VT_R4 || a.vt == VT_R8 || a.vt == VT_UI1;
    return number && std::memcmp(&a.dblVal, &b.dblVal, sizeof a.dblVal) == 0;
  }
};

}  // namespace runs
