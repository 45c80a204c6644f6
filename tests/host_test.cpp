// ddhost's session: the component loaded from its module file; and ddhost
// itself, run as a program.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "host/script.h"
#include "host/session.h"
#include "support.h"

namespace {

TEST(Host, DumpHoldsEveryItemKindByKindAndTheErrorReport) {
  host::Module module;
  std::string error;
  ASSERT_TRUE(module.Load(PALOMET_MODULE_PATH, &error)) << error;
  standin::Json dump;
  {
    host::Session session(module);
    ASSERT_EQ(session.Open(), S_OK);
    ASSERT_EQ(session.RegisterAll(), S_OK);
    session.env().rec().SetTracing(false);
    ASSERT_EQ(session.Dump(&dump), S_OK);
  }
  ASSERT_EQ(dump.size(), 2u);
  ASSERT_TRUE(dump["errors"].is_array());
  const auto& items = dump["items"];
  ASSERT_EQ(items.size(), 673u);
  EXPECT_EQ(items[0]["name"], "device_profile_H7");
  EXPECT_EQ(items[0]["kind"], "Variable");
  EXPECT_EQ(items[672]["name"], "device_variable_15");
  EXPECT_EQ(items[672]["kind"], "Collection");
  // Kinds in kind order; the refresh relation comes before the unit relations.
  EXPECT_EQ(items[496 + 46 + 69 + 1 + 13]["name"], "serial_num");
  EXPECT_EQ(items[496 + 46 + 69 + 1 + 13 + 1]["kind"], "UnitRelation");
  for (const auto& item : items)
    if (item["name"] == "device_status") {
      EXPECT_EQ(item["Label"], "Device status|de|Ger\xD0\xB4testatus");
    }
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

TEST(Host, KindNames) {
  EXPECT_EQ(host::ParseKind("UnitRelation"), kernel::kUnitRelation);
  EXPECT_EQ(host::ParseKind("9"), kernel::kCollection);
  EXPECT_EQ(host::ParseKind("variable"), -1);
}

// ddhost run with these arguments: its exit code and what it printed.
struct Ran {
  int code = -1;
  std::string out, err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Ran RunDdhost(const std::vector<std::string>& args) {
  std::string outPath = testing::TempDir() + "ddhost-out-XXXXXX", errPath = testing::TempDir() + "ddhost-err-XXXXXX";
  const int out = mkstemp(outPath.data()), err = mkstemp(errPath.data());
  Ran ran;
  if (out < 0 || err < 0) {
    ADD_FAILURE() << "cannot make the output files";
    return ran;
  }
  std::vector<char*> argv{const_cast<char*>(PALOMET_DDHOST_PATH)};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out);
  close(err);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ran.code = WEXITSTATUS(status);
  ran.out = ReadFile(outPath);
  ran.err = ReadFile(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return ran;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string text = "ddhost";
  for (const auto& a : args) text += " '" + a + "'";
  return text;
}

// A command line ddhost does not understand: nothing on stdout, what is
// wrong and the usage on stderr, exit code 2; nothing is loaded or built.
TEST(Ddhost, RejectsWhatItDoesNotUnderstandWithTheUsage) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } kCases[] = {
      {{}, "no command given"},
      {{"bogus"}, "unknown command bogus"},
      {{"dump", "--anything"}, "unknown option --anything"},
      {{"--anything", "info"}, "unknown option --anything"},
      {{"list", "-k", "Menu"}, "unknown option -k"},
      // An option of another command.
      {{"info", "--kind", "Variable"}, "info takes no --kind"},
      {{"dump", "--kind=Menu"}, "dump takes no --kind"},
      {{"--kind", "Menu", "list"}, "--kind goes after the command word"},
      {{"--kind", "Menu"}, "no command given"},
      // Extra words.
      {{"list", "extra"}, "unexpected argument extra"},
      {{"info", "dump"}, "unexpected argument dump"},
      {{"show", "device_status", "serial_num"}, "unexpected argument serial_num"},
      {{"dump", ""}, "unexpected argument ''"},
      // A missing NAME or option value.
      {{"show"}, "show needs the NAME of an item"},
      {{"trace", "--kind", "Variable"}, "trace needs the NAME of an item"},
      {{"list", "--kind"}, "--kind needs a value"},
      {{"dump", "--component"}, "--component needs a value"},
      {{"info", "--value"}, "--value needs a value"},
      {{"list", "--kind", "Menu", "--kind", "Variable"}, "--kind is given more than once"},
      // A kind that is none.
      {{"list", "--kind", "variable"}, "unknown kind variable"},
      {{"show", "device_status", "--kind", "10"}, "unknown kind 10"},
      // A malformed --value.
      {{"--value", "device_status", "dump"}, "--value expects NAME=V, not device_status"},
      {{"dump", "--value", "=3"}, "--value expects NAME=V, not =3"},
      // A --hide of another form, or with a command that takes none.
      {{"dump", "--hide"}, "--hide needs a value"},
      {{"dump", "--hide", "transmitter_variables"},
       "--hide expects ARRAY[INDEX] or COLLECTION.MEMBER, not transmitter_variables"},
      {{"dump", "--hide", "transmitter_variables[]"},
       "--hide expects ARRAY[INDEX] or COLLECTION.MEMBER, not transmitter_variables[]"},
      {{"dump", "--hide", "transmitter_variables[-1]"},
       "--hide expects ARRAY[INDEX] or COLLECTION.MEMBER, not transmitter_variables[-1]"},
      {{"--hide", "transmitter_variables[7].DIGITAL_VALUE", "dump"},
       "--hide expects ARRAY[INDEX] or COLLECTION.MEMBER, not transmitter_variables[7].DIGITAL_VALUE"},
      {{"show", "menu_sensor_6", "--hide", "device_variable_6."},
       "--hide expects ARRAY[INDEX] or COLLECTION.MEMBER, not device_variable_6."},
      {{"trace", "menu_sensor_6", "--hide", "a.b.c"}, "--hide expects ARRAY[INDEX] or COLLECTION.MEMBER, not a.b.c"},
      {{"info", "--hide", "transmitter_variables[7]"}, "info takes no --hide"},
      {{"--hide", "device_variable_6.SENSOR_SERIAL_NUMBER", "list"}, "list takes no --hide"},
      {{"run", "loop_test", "--hide", "transmitter_variables[7]"}, "run takes no --hide"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Joined(c.args));
    const Ran ran = RunDdhost(c.args);
    EXPECT_EQ(ran.code, 2);
    EXPECT_TRUE(ran.out.empty()) << ran.out.substr(0, 200);
    EXPECT_EQ(ran.err.rfind(std::string("ddhost: ") + c.says + "\n", 0), 0u) << ran.err;
    EXPECT_NE(ran.err.find("\nusage: ddhost [--component PATH] [--value NAME=V]... COMMAND\n"), std::string::npos)
        << ran.err;
  }
}

// A --value must name a registered variable: any other name is told before
// anything is shown, whatever the command (a menu's name is no variable's).
TEST(Ddhost, ValueOfNoRegisteredVariableIsToldBeforeAnythingIsShown) {
  const std::vector<std::string> kCases[] = {
      {"--value", "foo=1", "info"},
      {"list", "--value", "foo=1"},
      {"--value", "device_status=1", "--value", "foo=x", "dump"},
      {"--value", "foo=1", "show", "device_status"},
      {"trace", "device_status", "--value", "foo=1"},
  };
  for (const auto& args : kCases) {
    SCOPED_TRACE(Joined(args));
    const Ran ran = RunDdhost(args);
    EXPECT_EQ(ran.code, 2);
    EXPECT_TRUE(ran.out.empty()) << ran.out.substr(0, 200);
    EXPECT_EQ(ran.err, "ddhost: --value names no registered variable: foo\n");
  }
  const Ran menu = RunDdhost({"--value", "root_menu=1", "list"});
  EXPECT_EQ(menu.code, 2);
  EXPECT_EQ(menu.err, "ddhost: --value names no registered variable: root_menu\n");
}

// A --hide must name a registered array, or a registered collection.
TEST(Ddhost, HideOfNoRegisteredArrayOrCollectionIsToldBeforeAnythingIsShown) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } kCases[] = {
      {{"dump", "--hide", "no_array[1]"}, "ddhost: --hide names no registered array: no_array\n"},
      {{"--hide", "device_variable_7[1]", "show", "menu_sensor_7"},
       "ddhost: --hide names no registered array: device_variable_7\n"},
      {{"trace", "menu_sensor_7", "--hide", "transmitter_variables.DIGITAL_VALUE"},
       "ddhost: --hide names no registered collection: transmitter_variables\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Joined(c.args));
    const Ran ran = RunDdhost(c.args);
    EXPECT_EQ(ran.code, 2);
    EXPECT_TRUE(ran.out.empty()) << ran.out.substr(0, 200);
    EXPECT_EQ(ran.err, c.says);
  }
}

TEST(Ddhost, GoodCommandLinesStillWork) {
  // The program's own options go before or after the command word.
  const Ran shown = RunDdhost({"show", "device_status", "--kind", "Variable", "--value", "device_status=3",
                               "--component", PALOMET_MODULE_PATH});
  EXPECT_EQ(shown.code, 0) << shown.err;
  EXPECT_EQ(shown.err, "");
  const size_t errors = shown.out.find("\nerror: ");  // the attributes, then any error-report texts
  const auto json = standin::Json::parse(shown.out.substr(0, errors == std::string::npos ? errors : errors + 1));
  EXPECT_EQ(json["name"], "device_status");
  EXPECT_EQ(json["Value"], 3);
  const Ran text = RunDdhost({"--value", "device_status=ok", "show", "device_status"});
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("\"Value\": \"ok\""), std::string::npos);

  const Ran collections = RunDdhost({"list", "--kind=Collection"});
  EXPECT_EQ(collections.code, 0) << collections.err;
  std::istringstream lines(collections.out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) EXPECT_EQ(line.rfind("Collection ", 0), 0u) << line;
  EXPECT_GT(count, 0);

  const Ran trace = RunDdhost({"trace", "device_status", "--kind", "0"});
  EXPECT_EQ(trace.code, 0) << trace.err;
  EXPECT_NE(trace.out, "");

  const Ran dump = RunDdhost({"dump"});
  EXPECT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(standin::Json::parse(dump.out)["items"].size(), 673u);

  for (const char* help : {"--help", "-h"}) {
    const Ran usage = RunDdhost({help});
    EXPECT_EQ(usage.code, 0);
    EXPECT_EQ(usage.out.rfind("usage: ddhost ", 0), 0u) << usage.out;
    EXPECT_EQ(usage.err, "");
  }

  // An item that is not registered is a failure, not a misuse.
  const Ran missing = RunDdhost({"show", "no_such_item"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "ddhost: no registered item no_such_item\n");
}

// The dump follows the values given: the primary variable's code selects
// dynamic_variables element 0; codes the kernel does not hold select nothing.
TEST(Ddhost, DumpMapsTheDynamicVariablesByTheCodesValues) {
  auto elements = [](const standin::Json& dump) {
    std::vector<std::string> out;
    for (const auto& item : dump["items"])
      if (item["name"] == "dynamic_variables")
        for (const auto& e : item["Elements"])
          out.push_back(e.contains("Reference") ? e["Reference"]["Name"].get<std::string>() : "-");
    return out;
  };
  const Ran mapped = RunDdhost({"dump", "--value", "primary_variable_code=3"});
  ASSERT_EQ(mapped.code, 0) << mapped.err;
  const auto dump = standin::Json::parse(mapped.out);
  EXPECT_EQ(elements(dump), (std::vector<std::string>{"device_variable_3", "-", "-", "-"}));
  for (const auto& item : dump["items"])
    if (item["name"] == "primary_variable_code") {
      EXPECT_EQ(item["Type"]["IndexedArray"], standin::Json({{"Name", "dynamicVariables_PV_SV"}, {"Kind", "Array"}}));
      EXPECT_EQ(item["Type"]["IndexValues"], standin::Json({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
      EXPECT_EQ(item["Actions"], standin::Json::parse(R"([{"Name": "warning_message", "Kind": "Method"}])"));
    }
  const Ran unmapped = RunDdhost({"dump"});
  ASSERT_EQ(unmapped.code, 0) << unmapped.err;
  EXPECT_EQ(elements(standin::Json::parse(unmapped.out)), (std::vector<std::string>{"-", "-", "-", "-"}));
}

// info shows each icon as the picture it is.
TEST(Ddhost, InfoShowsTheIconsAsPictures) {
  const Ran info = RunDdhost({"info"});
  EXPECT_EQ(info.code, 0) << info.err;
  EXPECT_NE(info.out.find("\nManufacturerIcon: picture (icon, 32x32)\nDeviceIcon: picture (icon, 32x32)\nItems: 673\n"),
            std::string::npos)
      << info.out;
}

// The secondary variable on the mass positive counter: command 1's paths end
// at its variables; every family shows its variables and its collection its
// members.
TEST(Ddhost, DumpFollowsTheSecondaryCodeToTheMassCounter) {
  const Ran dump = RunDdhost({"dump", "--value", "secondary_variable_code=14"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  const auto json = standin::Json::parse(dump.out);
  std::vector<std::vector<std::string>> replies;
  std::map<std::string, size_t> built, members;
  for (const auto& item : json["items"]) {
    const std::string name = item["name"];
    if (item["kind"] == "Command" && name == "read_pv")
      for (const auto& transaction : item["Transactions"]) {
        replies.emplace_back();
        for (const auto& data : transaction["Reply"]) replies.back().push_back(data["Reference"]["Name"]);
      }
    const size_t var = name.rfind("_var");
    if (item["kind"] == "Variable" && var != std::string::npos && item.contains("Type")) ++built[name.substr(var + 4)];
    if (item["kind"] == "Collection")
      members[name.substr(std::string("device_variable_").size())] = item["Members"].size();
  }
  EXPECT_EQ(replies, (std::vector<std::vector<std::string>>{
                         {"response_code", "device_status", "Units_var14", "Value_var14"},
                         {"response_code", "device_status", "Units_var14", "PV_Value"},
                     }));
  for (int n = 2; n <= 15; ++n) {
    const std::string k = std::to_string(n);
    EXPECT_EQ(built[k], n <= 3 ? 24u : 22u) << k;
    EXPECT_EQ(members[k], n <= 3 ? 25u : 23u) << k;
  }
}

// The DD line of a text about the device's own DD source, or 0.
int DeviceLine(const std::string& text) {
  const std::string source = R"(\\dd\\OSTREL_DTM_v1.ddl:)";
  const size_t at = text.find(source);
  return at == std::string::npos ? 0 : std::stoi(text.substr(at + source.size(), 4));
}

// The texts of a dump about lines 6371 to 7102, the sensor menus' own.
std::vector<std::string> SensorMenuTexts(const standin::Json& dump) {
  std::vector<std::string> out;
  for (const auto& e : dump["errors"]) {
    const int line = DeviceLine(e.get<std::string>());
    if (line >= 6371 && line <= 7102) out.push_back(e);
  }
  return out;
}

// With every collection in place, the sensor menus report nothing, whether or
// not the dynamic variables are mapped; with element 7 hidden, sensor 7's
// three menus report each of their 21 lines once.
TEST(Ddhost, DumpOfTheSensorMenusAndOfOneHiddenSensor) {
  const std::vector<std::string> mapped = {"--value", "primary_variable_code=0", "--value", "secondary_variable_code=1",
                                           "--value", "tertiary_variable_code=2", "--value", "fourth_variable_code=3"};
  for (const auto& values : {std::vector<std::string>{}, mapped}) {
    std::vector<std::string> args = {"dump"};
    args.insert(args.end(), values.begin(), values.end());
    SCOPED_TRACE(Joined(args));
    const Ran ran = RunDdhost(args);
    ASSERT_EQ(ran.code, 0) << ran.err;
    const auto dump = standin::Json::parse(ran.out);
    EXPECT_EQ(SensorMenuTexts(dump), std::vector<std::string>{});
    size_t collections = 0, menus = 0;
    for (const auto& item : dump["items"]) {
      if (item["kind"] == "Collection") {
        ++collections;
        EXPECT_GE(item["Members"].size(), 23u) << item["name"];
      }
      if (item["kind"] == "Menu") {
        ++menus;
        EXPECT_TRUE(item.contains("Label") && item.contains("Items")) << item["name"];
      }
    }
    EXPECT_EQ(collections, 16u);
    EXPECT_EQ(menus, 69u);
    // With the dynamic variables mapped, no text of the device's own DD at all.
    if (!values.empty()) {
      for (const auto& e : dump["errors"]) EXPECT_EQ(DeviceLine(e.get<std::string>()), 0) << e;
    }
  }

  const Ran hidden = RunDdhost({"dump", "--hide", "transmitter_variables[7]"});
  ASSERT_EQ(hidden.code, 0) << hidden.err;
  // The sensor menu's lines 6722 and 6723, the information menu's 6735 to
  // 6744, the trim-point menu's 6754 to 6762.
  std::vector<std::string> expected;
  for (const auto& [first, last] : {std::pair{6722, 6723}, std::pair{6735, 6744}, std::pair{6754, 6762}})
    for (int line = first; line <= last; ++line)
      expected.push_back(R"(C:\\OSTREL_DTMv3\\dd\\OSTREL_DTM_v1.ddl:)" + std::to_string(line) +
                         ", 34: reference evaluates to Nothing");
  EXPECT_EQ(expected.size(), 21u);
  EXPECT_EQ(SensorMenuTexts(standin::Json::parse(hidden.out)), expected);
}

// show and trace take --hide too: a hidden member is reported at its line, a
// hidden element ends each path at its element step.
TEST(Ddhost, ShowAndTraceWithAHiddenElementOrMember) {
  const Ran shown = RunDdhost({"show", "menu_sensor_6_info", "--hide", "device_variable_6.SENSOR_SERIAL_NUMBER"});
  ASSERT_EQ(shown.code, 0) << shown.err;
  const size_t errors = shown.out.find("\nerror: ");
  ASSERT_NE(errors, std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.substr(errors + 1),
            "error: C:\\\\OSTREL_DTMv3\\\\dd\\\\OSTREL_DTM_v1.ddl:6693, 34: reference evaluates to Nothing\n");
  const auto menu = standin::Json::parse(shown.out.substr(0, errors + 1));
  ASSERT_EQ(menu["Items"].size(), 11u);
  EXPECT_TRUE(menu["Items"][9]["Reference"].is_null());
  EXPECT_EQ(menu["Items"][8]["Reference"]["Name"], "DampingValue_var6");

  const Ran traced = RunDdhost({"--hide", "transmitter_variables[12]", "trace", "menu_sensor_12"});
  ASSERT_EQ(traced.code, 0) << traced.err;
  EXPECT_EQ(traced.out.find("IKernel.GetCollectionMember"), std::string::npos);
  size_t reports = 0;
  for (size_t at = traced.out.find("IErrorReport.AddError"); at != std::string::npos;
       at = traced.out.find("IErrorReport.AddError", at + 1))
    ++reports;
  EXPECT_EQ(reports, 2u);
}

}  // namespace

namespace {

std::string WriteScript(const std::string& text) {
  std::string path = testing::TempDir() + "ddhost-script-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return "";
  close(fd);
  std::ofstream(path) << text;
  return path;
}

std::vector<standin::Json> JsonLines(const std::string& out) {
  std::vector<standin::Json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(standin::Json::parse(line));
  return lines;
}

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

  const Ran unknown = RunDdhost({"run", "device_status"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_EQ(unknown.err, "ddhost: no registered method device_status\n");

  const std::string bad = WriteScript("select 1\nrc 40 300\n");
  const Ran misread = RunDdhost({"run", "loop_test", "--script", bad});
  EXPECT_EQ(misread.code, 2);
  EXPECT_EQ(misread.err, "ddhost: " + bad + ": line 2: a response code is 0 to 255, not 300\n");
  EXPECT_EQ(misread.out, "");
  for (const auto& args : std::vector<std::vector<std::string>>{{"run"},
                                                                {"run", "loop_test", "--lang", "it"},
                                                                {"run", "loop_test", "--script"},
                                                                {"run", "loop_test", "--kind", "Method"}}) {
    SCOPED_TRACE(Joined(args));
    EXPECT_EQ(RunDdhost(args).code, 2);
  }
  for (const auto& path : {script, empty, bad}) std::remove(path.c_str());
}

TEST(HostScript, ReadsEachStatementAndTellsTheFirstBadLine) {
  standin::Script s;
  std::istringstream good("select -1\nvalue nan\nvalue 4.5   # a reading\n  # a note\nrc 40 3 0\nabort Delay 2\nabort Send\n");
  EXPECT_EQ(host::ReadScript(good, &s), "");
  EXPECT_EQ(s.selections, std::deque<LONG>{-1});
  EXPECT_EQ(s.values, (std::deque<std::string>{"nan", "4.5"}));
  EXPECT_EQ(s.replies[40], (std::deque<BYTE>{3, 0}));
  ASSERT_EQ(s.aborts.size(), 2u);
  EXPECT_EQ(s.aborts[0].op, "Delay");
  EXPECT_EQ(s.aborts[0].nth, 2);
  EXPECT_EQ(s.aborts[1].nth, 1);
  const struct {
    const char* text;
    const char* wrong;
  } kBad[] = {
      {"pick 1", "line 1: unknown statement pick"},
      {"\nselect x", "line 2: select takes an integer, not x"},
      {"value", "line 1: value takes one number"},
      {"value 4mA", "line 1: value takes a number, not 4mA"},
      {"rc 40", "line 1: rc takes a command number and at least one response code"},
      {"abort Dance", "line 1: abort names no builtin: Dance"},
      {"abort Delay 0", "line 1: abort counts calls from 1, not 0"},
  };
  for (const auto& c : kBad) {
    standin::Script t;
    std::istringstream in(c.text);
    EXPECT_EQ(host::ReadScript(in, &t), c.wrong) << c.text;
  }
}

// The device-variable trim of the README: the value reads log what they
// read, and return_to_normal runs as its abort method.
TEST(Ddhost, RunsTheDeviceVariableTrimOfTheReadme) {
  const std::string script = WriteScript(
      "# the device variable to trim\nvalue 0\n"
      "# the reference meter at the lower point, and \"Yes\": the process equals it\nvalue 4.02\nselect 0\n"
      "# the same at the upper point\nvalue 19.97\nselect 0\n"
      "# \"No\": no other device variable\nselect 1\n");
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
