// The conformance program's floating-point phase: method bodies run through
// ddhost's loader and stand-in kernel, on the description's own items, with
// NaN and infinities from the kernel and from the user, once as the process
// starts and once with the invalid-operation, division-by-zero and overflow
// exceptions unmasked in both units (x87 and SSE), as some frame
// applications run. Each run must give the same log both times and leave the
// caller's control words as it found them. Then a FloatScope itself in
// such a caller. Then the arithmetic that answers with numbers of its own,
// in other rounding modes and with subnormal numbers flushed to zero: the
// answers of the default environment.
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "com/utf.h"
#include "host/script.h"
#include "host/session.h"
#include "tests/caller_environments.h"
#include "windows/conformance.h"

namespace conformance {
namespace {

using callerenv::Control;

// The control of both floating-point units: the x87 control word, and the
// control bits of the SSE control and status register (its flags left out:
// the stand-in kernel's own arithmetic raises some).
Control CurrentControl() { return callerenv::WithoutFlags(callerenv::ReadControl()); }

// Sets both, with every flag cleared first: a flag already raised would
// trap at the next operation once its exception is unmasked.
void SetControl(Control c) {
  __asm__ volatile("fnclex");
  callerenv::WriteControl(c);
}

std::string ControlText(Control c) {
  char text[48];
  std::snprintf(text, sizeof text, "x87 0x%04X, SSE 0x%08X", c.x87, c.sse);
  return text;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// The scaled DAC trim's arithmetic and the method frame's rounding of the
// kernel's numbers, from the component's own source built into this program
// by this platform's compiler with the DLL's options: in each environment of
// the caller, the answers of the default one, and the caller's control given
// back.
void CheckCallerEnvironments() {
  for (const callerenv::Environment& env : callerenv::kEnvironments) {
    std::string differ;
    bool kept = true;
    auto inCaller = [&](auto answer) {
      bool keptThisTime = false;
      const auto got = callerenv::InCaller(env, answer, &keptThisTime);
      kept = kept && keptThisTime;
      return got;
    };
    for (const callerenv::Scaling& s : callerenv::kScalings)
      if (inCaller([&] { return callerenv::Answered(s); }) != callerenv::Answered(s))
        differ += " " + Number(s.reading) + " on " + Number(s.low) + ".." + Number(s.high);
    for (const double d : callerenv::kKernelDoubles)
      if (inCaller([&] { return callerenv::RoundedByTheFrame(d); }) != callerenv::RoundedByTheFrame(d))
        differ += " " + Number(d);
    Check(differ.empty(), std::string("the scaled trim and the rounding of the kernel's numbers answer with ") +
                              env.name + " as by default", "differ:" + differ);
    Check(kept, std::string("the caller's control is given back, with ") + env.name);
  }
}

// A com::FloatScope as this platform's compiler and C library build it, in
// a caller that unmasks the three exceptions in both units and holds flags
// of its own: inside, every exception masked in both units, rounding to
// nearest, no flag raised, and what it raises counted without a trap; after
// it, the caller's control and flags.
void CheckScopeInUnmaskedCaller(Control unmasked) {
  const callerenv::InScope seen = callerenv::SeenFromCaller(unmasked, callerenv::kMaskedFlags);
  Check((seen.inside.x87 & (callerenv::kX87Masks | callerenv::kX87Rounding)) == callerenv::kX87Masks &&
            seen.inside.sse == 0x1F80u,
        "inside a FloatScope, for a caller that unmasks three exceptions, both units mask every exception and "
        "round to nearest",
        ControlText(seen.inside));
  Check(seen.insideFlags == callerenv::Flags{}, "inside a FloatScope no flag of the caller's is raised");
  Check(seen.raised == (com::FloatScope::kInvalid | com::FloatScope::kDivideByZero),
        "a FloatScope counts an x87 load of a signalling NaN and a division by zero without a trap",
        Hex(seen.raised));
  Check(seen.after == unmasked && seen.afterFlags == callerenv::kMaskedFlags,
        "after a FloatScope the caller finds its control and flags", ControlText(seen.after));
}

// A value the kernel holds: an integer, or a Single.
struct Held {
  const char16_t* variable;
  float value;
  bool integer = false;
};

struct UnmaskedRun {
  const char* what;
  const char16_t* method;
  const char* script;
  std::vector<Held> held;
};

// A method's run as ddhost runs it, on the description's own items: its
// status and its log.
std::string RunMethod(const host::Module& module, const UnmaskedRun& run, HRESULT* status) {
  host::Session session(module);
  if (FAILED(session.Open()) || FAILED(session.RegisterAll())) return "(no session)";
  for (const Held& h : run.held) {
    VARIANT v;
    VariantInit(&v);
    if (h.integer) {
      v.vt = VT_I2;
      v.iVal = static_cast<SHORT>(h.value);
    } else {
      v.vt = VT_R4;
      v.fltVal = h.value;
    }
    if (!session.env().SetValue(h.variable, v)) return "(no variable)";
  }
  std::istringstream script(run.script);
  if (!host::ReadScript(script, &session.env().script()).empty()) return "(no script)";
  session.env().rec().SetTracing(false);
  *status = host::Execute(session.model(), session.env(), run.method, false);
  std::string log;
  for (const standin::Json& line : session.env().script().log) log += line.dump() + "\n";
  return log;
}

}  // namespace

int UnmaskedPhase(const std::wstring& dll) {
  host::Module module;
  std::string error;
  if (!Check(module.Load(Utf8(dll), &error), "the module loads through ddhost's loader", error)) return 1;

  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const char* const kTrim = "value 0\nvalue 4.02\nselect 0\nvalue 19.97\nselect 0\nselect 1\n";
  std::vector<UnmaskedRun> runs;
  for (const char16_t* limit : {u"LowerTrimPoint_var0", u"MinimumLTP_var0", u"MaximumLTP_var0",
                                u"UpperTrimPoint_var0", u"MinimumUTP_var0", u"MaximumUTP_var0"})
    for (float value : {kNaN, -kInf})
      runs.push_back({"device_variable_trim, a trim limit not finite", u"device_variable_trim", kTrim,
                      {{u"TrimSupport_var0", 3, true}, {limit, value}}});
  runs.push_back({"scaled_dac_trim, a scale of NaN", u"scaled_dac_trim",
                  "select 1\nvalue nan\nvalue 20\nvalue 4\nvalue 20\nselect 0\nvalue 4\nselect 0\nvalue 20\n"
                  "select 0\n",
                  {}});
  runs.push_back({"scaled_dac_trim, infinite readings", u"scaled_dac_trim",
                  "select 0\nvalue inf\nselect 0\nvalue -inf\nselect 0\n", {}});
  runs.push_back({"scaled_dac_trim, an infinite scale (an invalid operation fails the run)", u"scaled_dac_trim",
                  "select 1\nvalue inf\nvalue inf\n", {}});

  const Control caller = CurrentControl();
  const Control unmasked = callerenv::Unmasked(caller);
  for (const UnmaskedRun& run : runs) {
    const std::string what = std::string(run.what) + " (" + com::ToUtf8(run.method) + ")";
    HRESULT maskedStatus = E_FAIL, unmaskedStatus = E_FAIL;
    const std::string masked = RunMethod(module, run, &maskedStatus);
    SetControl(unmasked);
    const std::string log = RunMethod(module, run, &unmaskedStatus);
    const Control after = CurrentControl();
    SetControl(caller);
    Check(log == masked && unmaskedStatus == maskedStatus, what + ": the same run with the exceptions unmasked",
          "status " + Hex(maskedStatus) + " masked, " + Hex(unmaskedStatus) + " unmasked");
    Check(after == unmasked, what + ": the control words are the caller's after the run",
          ControlText(after) + " for " + ControlText(unmasked));
  }
  CheckScopeInUnmaskedCaller(unmasked);
  CheckCallerEnvironments();
  return 0;
}

}  // namespace conformance
