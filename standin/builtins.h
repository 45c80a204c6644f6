// The kernel's side of a method run: the builtins object of each run, the
// char-array locals, the method attribute object, and the script that plays
// the user and the device for every run of one environment (nested
// abort-method runs included), with the log of every builtin call.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/builtins.h"
#include "standin/items.h"

namespace standin {

// A prompt that finds no answer left in the script.
inline constexpr HRESULT kNoAnswerLeft = static_cast<HRESULT>(0x80070103u);  // no more items
// A builtin called after the script's call budget is spent, or after its
// sink could not take a line.
inline constexpr HRESULT kBudgetSpent = E_ABORT;
inline constexpr HRESULT kSinkFailed = E_ABORT;

// A number as a script's value line and ddhost's --value write one: a
// decimal number, [+-](DIGITS[.[DIGITS]] | .DIGITS)[(e|E)[+-]DIGITS], such
// as 4.02, -3, .5, 4. or 1e3; or nan, inf or -inf.
struct Number {
  double value;  // as a Double
  float single;  // as a Single
};
// The number the whole text writes; none for any other text, and none for
// a finite number whose Single would be infinite (then *beyondSingle is set,
// where given). A number too small for a Single becomes 0 or the nearest
// subnormal, as any rounding does.
std::optional<Number> ParseNumber(std::string_view text, bool* beyondSingle = nullptr);
// A number as the kernel keeps it in a variable: an integral value within
// 16 bits as a 16-bit integer (VT_I2), any other as its Single (VT_R4).
com::Variant Stored(const Number& number);

// What the user and the device do, read by the builtins of every run in
// turn, and what the runs did.
struct Script {
  // -- the user and the device
  std::deque<LONG> selections;          // the next SelectFromList answers
  std::deque<Number> values;            // the next values entered at a value prompt
  std::map<LONG, std::deque<BYTE>> replies;  // per command, the next response codes (0 when none left)
  // The user aborts during these calls: per IBuiltins member, the numbers
  // of its calls (counted from 1 over all runs), looked up at each call.
  std::map<std::string, std::set<int>, std::less<>> aborts;
  std::vector<std::u16string> startAbortMethods;  // the abort methods a run started by the kernel has
  std::string language = "en";           // en, fr, de or kt
  long budget = -1;                      // builtin calls allowed over all runs; negative: no limit
  bool refuseSecondFace = false;         // the builtins object does not answer IBuiltins2

  // -- what happened
  // One object per builtin call, nested runs included. With a sink, each
  // line is handed to it once it is complete (when the next one begins, as
  // no builtin calls back into the component, or at Flush) and leaves the
  // log, which then holds only the line under way. A sink answers false
  // when it could not take the line: every builtin call from then on fails
  // with kSinkFailed, so the run ends there.
  std::vector<Json> log;
  std::function<bool(const Json&)> sink;
  size_t written = 0;  // lines handed to the sink
  bool sinkFailed = false;
  long calls = 0;  // builtin calls so far, over all runs
  std::map<std::string, int, std::less<>> callsOf;  // per member
  struct Run {
    int number;       // 0, or 1 in an abort-method run
    std::string method;
  };
  std::vector<Run> runs;  // the runs under way, innermost last

  // Appends a log line of the run under way ("run", "method", "op", "args");
  // answers its number, counted from 0 over the whole log.
  size_t Log(const char* op, Json args);
  // Log line n, or nullptr once it has been handed to the sink.
  Json* Line(size_t n);
  // Hands every line still in the log to the sink, if there is one.
  void Flush();
  // Whether a builtin call was refused because the budget was spent.
  bool BudgetSpent() const { return budget >= 0 && calls > budget; }
  // Whether the user aborts during this call of op (counted here).
  bool AbortsAt(const std::string& op);
};

// The method attribute object: its label and help.
class MethodAttrsNode final : public com::Object<MethodAttrsNode, IMethodAttrs>, public AttrsCore {
 public:
  explicit MethodAttrsNode(const RecorderPtr& rec) : AttrsCore("MethodAttrs", kernel::kMethod, rec) {}
  HRESULT STDMETHODCALLTYPE put_Label(BSTR text) override { return Put("IMethodAttrs.Label", text, label_); }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("IMethodAttrs.Help", text, help_); }
  STANDIN_ATTRS_COMMON(IMethodAttrs)
  Json ToJson() const override { return Fields("Label", label_, "Help", help_); }

  std::optional<std::u16string> label_, help_;
};

// The classes of this file: LocalCharArray and MethodAttrs.
std::span<const ClassInfo> BuiltinsClasses();

}  // namespace standin
