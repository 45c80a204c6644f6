// ddhost run, run as a program: a method's body against the user and the
// device of a script, its log, its exit codes and its call budget.
#include <cstdio>
#include <string>
#include <vector>

#include "ddhost_runner.h"

namespace {

using namespace hostrun;

// ddhost run: one JSON line per builtin call, nested runs included, then the
// run's status; its exit codes.
TEST(Ddhost, RunsAMethodFromAScript) {
  const std::string script = WriteScript("# fix 8 mA, then end\nselect 1\n\nrc 40 0\nselect 6\n");
  const Ran ran = RunDdhost({"run", "loop_test", "--script", script, "--lang", "de"});
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  const auto lines = JsonLines(ran.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), (standin::Json{{"run", 0}, {"method", "loop_test"}, {"op", "GetBuiltins"},
                                          {"args", {"loop_test"}}}));
  EXPECT_EQ(lines[1]["result"], "WARNUNG-Automat. Steuerg. sollte abgeschaltet werd");
  EXPECT_EQ(lines.back(), (standin::Json{{"end", "0x00000000"}}));
  int nested = 0;
  for (const auto& line : lines)
    if (line.value("run", 0) == 1) {
      ++nested;
      EXPECT_EQ(line["method"], "leave_fixed_current_mode");
    }
  EXPECT_GT(nested, 0);

  // A failing run: the call that failed carries its status; exit code 1.
  const std::string empty = WriteScript("");
  const Ran failed = RunDdhost({"run", "loop_test", "--script", empty, "--in-abort"});
  EXPECT_EQ(failed.code, 1);
  const auto failedLines = JsonLines(failed.out);
  ASSERT_GE(failedLines.size(), 2u);
  EXPECT_EQ(failedLines[failedLines.size() - 2]["op"], "SelectFromList");
  EXPECT_EQ(failedLines[failedLines.size() - 2]["status"], "0x80070103");
  EXPECT_EQ(failedLines.back(), (standin::Json{{"end", "0x80070103"}}));

  // A script line it does not understand: what is wrong, exit code 2.
  const struct {
    std::string text;
    std::string wrong;
  } kBad[] = {
      {"select 1\nrc 40 300\n", "line 2: a response code is 0 to 255, not 300"},
      {Bytes("select 1\0\n"), "line 1: a word holds a NUL byte"},
      {"value 0x1p3\n", "line 1: value takes a number, not 0x1p3"},
      // What a terminal would act on is written out, and the word quoted; a
      // long word is cut.
      {"select \x1B[31m1\n", "line 1: select takes an integer, not '\\x1b[31m1'"},
      {"select 1\n\xEF\xBB\xBFselect 6\n", "line 2: unknown statement '\\xef\\xbb\\xbfselect'"},
      {"abort " + std::string(1000, 'D') + "\n", "line 1: abort names no builtin: " + std::string(64, 'D') + "..."},
      {"select 1\n# caf\xE9\n", "line 2: byte 6 is no well-formed UTF-8"},
      // A letter that looks like a space is shown for what it is.
      {"select\xC2\xA0" "0\n", "line 1: unknown statement 'select\\xc2\\xa00'"},
      {"select 1\nselect\xE2\x80\xAF" "6\n", "line 2: unknown statement 'select\\xe2\\x80\\xaf6'"},
  };
  for (const auto& c : kBad) {
    const std::string bad = WriteScript(c.text);
    SCOPED_TRACE(c.wrong);
    const Ran misread = RunDdhost({"run", "loop_test", "--script", bad});
    EXPECT_EQ(misread.code, 2);
    EXPECT_EQ(misread.err, "ddhost: " + bad + ": " + c.wrong + "\n");
    EXPECT_EQ(misread.out, "");
    std::remove(bad.c_str());
  }
  // A script that cannot be opened or read is told with the system's cause,
  // and is no mistake of the command line: no usage follows.
  const std::string missing = testing::TempDir() + "no-such-script.txt", folder = testing::TempDir();
  // A path is shown whole, however long, quoted as a word is.
  const std::string far = testing::TempDir() + std::string(100, 'd') + " \x1b/x.txt";
  const struct {
    std::string path;
    const char* cause;
    std::string shown;
  } kUnreadable[] = {
      {missing, "No such file or directory", missing},
      {folder, "Is a directory", folder},
      {script + "/x", "Not a directory", script + "/x"},
      {far, "No such file or directory", "'" + testing::TempDir() + std::string(100, 'd') + " \\x1b/x.txt'"},
  };
  for (const auto& c : kUnreadable) {
    SCOPED_TRACE(c.path);
    const Ran unread = RunDdhost({"run", "loop_test", "--script", c.path});
    EXPECT_EQ(unread.code, 2);
    EXPECT_EQ(unread.err, "ddhost: cannot read the script " + c.shown + ": " + c.cause + "\n");
    EXPECT_EQ(unread.out, "");
  }
  // A line with no end is refused at the limit, not read whole.
  const Ran endless = RunDdhost({"run", "loop_test", "--script", "/dev/zero"});
  EXPECT_EQ(endless.code, 2);
  EXPECT_EQ(endless.err, "ddhost: /dev/zero: line 1: longer than 4096 bytes\n");
  for (const auto& args : std::vector<std::vector<std::string>>{{"run"},
                                                                {"run", "loop_test", "--lang", "it"},
                                                                {"run", "loop_test", "--script"},
                                                                {"run", "loop_test", "--kind", "Method"}}) {
    SCOPED_TRACE(Joined(args));
    EXPECT_EQ(RunDdhost(args).code, 2);
  }
  for (const auto& path : {script, empty}) std::remove(path.c_str());
}

// A run started with --in-abort is an abort method's run: the user's abort
// does not end it. Started without, the abort ends it at once (it has no
// abort methods yet).
TEST(Ddhost, RunInAbortGoesOnWhereTheUsersAbortEndsAPlainRun) {
  const std::string script = WriteScript("abort Acknowledge\n");
  const Ran plain = RunDdhost({"run", "loop_test", "--script", script});
  EXPECT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.out, R"({"run":0,"method":"loop_test","op":"GetBuiltins","args":["loop_test"]}
{"run":0,"method":"loop_test","op":"LocalizeText","args":["WARN-Loop should be removed from automatic control|fr|ATTENTION- Sortir la boucle du mode automatique|de|WARNUNG-Automat. Steuerg. sollte abgeschaltet werd|kt|.b.WARN .e.ru-puno o-tokonntoro-ruwo kaizyositekudasai"],"result":"WARN-Loop should be removed from automatic control"}
{"run":0,"method":"loop_test","op":"SetLocals","args":[[["status",""],["choice",0],["var_id",[0]],["use_abort_method",0],["disp_string1","WARN-Loop should be removed from automatic control"],["disp_string2",""],["slen1",60],["slen2",60]]]}
{"run":0,"method":"loop_test","op":"Acknowledge","args":["WARN-Loop should be removed from automatic control",0]}
{"run":0,"method":"loop_test","op":"Aborted","args":[],"result":true}
{"run":0,"method":"loop_test","op":"AbortMethods","args":[],"result":[]}
{"run":0,"method":"loop_test","op":"AbortMethods","args":[],"result":[]}
{"end":"0x00000000"}
)");

  // In abort, it goes on to the output level, which the script does not answer.
  const Ran inAbort = RunDdhost({"run", "loop_test", "--script", script, "--in-abort"});
  EXPECT_EQ(inAbort.code, 1);
  const auto lines = JsonLines(inAbort.out);
  std::vector<std::string> ops;
  for (const auto& line : lines) ops.push_back(line.value("op", "end"));
  EXPECT_EQ(ops, (std::vector<std::string>{"GetBuiltins", "LocalizeText", "SetLocals", "Acknowledge", "Aborted",
                                           "AddAbortMethod", "SetAction", "SetMaskAction", "SetMaskAction2",
                                           "SetAction2", "LocalizeText", "SetLocals", "SelectFromList", "end"}));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[4]["result"], true);
  EXPECT_EQ(lines[12]["status"], "0x80070103");
  EXPECT_EQ(lines[13], (standin::Json{{"end", "0x80070103"}}));
  std::remove(script.c_str());
}

// --value holds a number as a number: a method reads it with GetDoubleValue
// (an integral one within 32 bits exactly, any other as its Single); a
// text that is no number reads 0.
TEST(Ddhost, RunReadsTheNumbersGivenWithValue) {
  const std::string script = WriteScript("value 0\nselect 1\n");  // device variable 0; "No"
  const struct {
    const char* given;
    standin::Json read;
  } kCases[] = {
      {"3.5", 3.5}, {"-2", -2.0}, {"1e3", 1000.0}, {"100000", 100000.0}, {"16777217", 16777217.0},
      {"16777217.5", 16777218.0}, {"nan", "NaN"}, {"-inf", "-Infinity"}, {"3.5x", 0.0}, {"0x10", 0.0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.given);
    const Ran ran = RunDdhost({"run", "device_variable_trim_reset", "--script", script, "--value",
                               std::string("LowerTrimPoint_var0=") + c.given});
    EXPECT_EQ(ran.code, 0) << ran.err;
    std::vector<standin::Json> reads;
    for (const auto& line : JsonLines(ran.out))
      if (line.value("op", "") == "GetDoubleValue") reads.push_back(line);
    ASSERT_EQ(reads.size(), 2u) << ran.out;
    EXPECT_EQ(reads[0]["args"], standin::Json({"LowerTrimPoint_var0"}));
    EXPECT_EQ(reads[0]["result"], c.read);
    EXPECT_EQ(reads[1]["result"], 0.0);  // UpperTrimPoint_var0: no value given
  }
  std::remove(script.c_str());
}

// The loop test of examples/: dynamic_variables[1] follows
// secondary_variable_code to loop_current_var1 whether its value is written
// 1, 1.0 or 1e0; a value that is no index leads nowhere.
TEST(Ddhost, RunFollowsAnIndexVariableGivenAsAnyIntegralNumber) {
  const std::string script = PALOMET_SOURCE_DIR "/examples/loop-test.txt";
  for (const auto& [given, assigned] : std::vector<std::pair<std::string, std::string>>{
           {"1", "loop_current_var1"}, {"1.0", "loop_current_var1"}, {"1e0", "loop_current_var1"},
           {"1.5", "!Nothing!"}, {"one", "!Nothing!"}}) {
    SCOPED_TRACE(given);
    const Ran ran = RunDdhost({"run", "loop_test", "--script", script, "--value", "secondary_variable_code=" + given});
    EXPECT_EQ(ran.code, 0) << ran.err;
    std::vector<standin::Json> assigns;
    for (const auto& line : JsonLines(ran.out))
      if (line.value("op", "") == "AssignFloat" && line["run"] == 0) assigns.push_back(line["args"]);
    EXPECT_EQ(assigns, std::vector<standin::Json>{standin::Json({assigned, 8.0})});
  }
}

// A run that never ends (zero_trim in abort loops as long as it is aborted)
// is stopped when its builtin calls spend the budget of 1,000,000: the
// refused call carries E_ABORT, and one line on stderr says why.
// With an empty script or with none, which is the same.
TEST(Ddhost, ARunawayRunStopsAtTheCallBudgetAndSaysSo) {
  const std::string empty = WriteScript("");
  for (const auto& args : std::vector<std::vector<std::string>>{{"run", "zero_trim", "--in-abort", "--script", empty},
                                                                {"run", "zero_trim", "--in-abort"}}) {
    SCOPED_TRACE(Joined(args));
    const Ran ran = RunDdhost(args, How{2});
    EXPECT_EQ(ran.code, 1);
    EXPECT_EQ(ran.err, "ddhost: the run was stopped: it spent its call budget of 1000000 builtin calls\n");
    // GetBuiltins, the budget's calls, the refused one, the end.
    EXPECT_EQ(ran.lines, 1000003u);
    EXPECT_EQ(ran.out, R"({"run":0,"method":"zero_trim","op":"Aborted","args":[],"status":"0x80004004"}
{"end":"0x80004004"}
)");
  }
  std::remove(empty.c_str());
}

// Without --script, a run plays an empty script in the language asked for:
// loop_test's first prompt is German, and finds no answer.
TEST(Ddhost, ARunWithoutAScriptTakesItsLanguage) {
  const Ran ran = RunDdhost({"run", "loop_test", "--lang", "de"});
  EXPECT_EQ(ran.code, 1);
  const auto lines = JsonLines(ran.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1]["result"], "WARNUNG-Automat. Steuerg. sollte abgeschaltet werd");
  EXPECT_EQ(lines.back(), (standin::Json{{"end", "0x80070103"}}));
}

// The device-variable trim of examples/: the value reads log what they read,
// and return_to_normal runs as its abort method.
TEST(Ddhost, RunsTheDeviceVariableTrimOfTheExamples) {
  const std::string script = PALOMET_SOURCE_DIR "/examples/device-variable-trim.txt";
  const Ran ran =
      RunDdhost({"run", "device_variable_trim", "--script", script, "--value", "TrimSupport_var0=3"});
  EXPECT_EQ(ran.code, 0) << ran.err;
  const auto lines = JsonLines(ran.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), (standin::Json{{"end", "0x00000000"}}));
  std::vector<standin::Json> reads, assigned;
  std::vector<std::string> nested;
  for (const auto& line : lines) {
    if (line.value("op", "") == "GetIntegerValue" && line["args"][0] == "TrimSupport_var0") reads.push_back(line);
    if (line.value("op", "") == "AssignInteger") assigned.push_back(line["args"]);
    if (line.value("run", 0) == 1 && line["op"] == "GetBuiltins") nested.push_back(line["method"]);
  }
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0]["result"], 3);
  EXPECT_EQ(assigned, (std::vector<standin::Json>{{"TrimSupport_var0", 1}, {"TrimSupport_var0", 2}}));
  EXPECT_EQ(nested, std::vector<std::string>{"return_to_normal"});
}

}  // namespace
