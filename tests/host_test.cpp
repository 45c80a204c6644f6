// ddhost's session: the component loaded from its module file; and ddhost
// itself, run as a program: its command line, what it shows, the modules it
// loads and refuses, and its output failing.
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "ddhost_runner.h"
#include "host/command_line.h"
#include "host/session.h"
#include "support.h"

namespace {

using namespace hostrun;

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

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

// A command line ddhost does not understand: nothing on stdout, what is
// wrong and where the usage is on stderr, exit code 2; nothing is loaded or
// built.
TEST(Ddhost, RejectsWhatItDoesNotUnderstandWithAHint) {
  const std::string kKinds =
      "the kinds, numbered from 0, are Variable, Command, Menu, EditDisplay, Method, RefreshRelation, UnitRelation, "
      "WriteAsOneRelation, Array and Collection";
  const struct {
    std::vector<std::string> args;
    std::string says;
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
      {{"--value", "device_status=1"}, "no command given"},
      {{"show", "loop_test", "--script", "x"}, "show takes no --script"},
      {{"show", "loop_test", "--in-abort"}, "show takes no --in-abort"},
      {{"list", "--lang=fr"}, "list takes no --lang"},
      {{"--lang", "fr", "run", "loop_test"}, "--lang goes after the command word"},
      {{"--in-abort", "run", "loop_test"}, "--in-abort goes after the command word"},
      {{"--script", "x", "info"}, "info takes no --script"},
      // An option that takes no value is given none, and a single option once.
      {{"run", "loop_test", "--in-abort=0"}, "--in-abort takes no value"},
      {{"run", "loop_test", "--in-abort=1"}, "--in-abort takes no value"},
      {{"run", "loop_test", "--in-abort=foo"}, "--in-abort takes no value"},
      {{"--help=1", "info"}, "--help takes no value"},
      {{"info", "-h=1"}, "-h takes no value"},
      {{"-k=3", "info"}, "unknown option -k=3"},
      {{"run", "loop_test", "--in-abort", "--in-abort"}, "--in-abort is given more than once"},
      {{"run", "loop_test", "--lang=fr", "--lang", "de"}, "--lang is given more than once"},
      {{"--component", "a.so", "info", "--component=b.so"}, "--component is given more than once"},
      {{"run", "loop_test", "--lang", "it"}, "--lang is en, fr, de or kt, not it"},
      // The first mistake in the order of the words is told.
      {{"list", "extra", "--bogus"}, "unexpected argument extra"},
      {{"list", "--bogus", "extra"}, "unknown option --bogus"},
      {{"show", "--", "device_status"}, "unknown option --"},
      // Extra words.
      {{"list", "extra"}, "unexpected argument extra"},
      {{"info", "dump"}, "unexpected argument dump"},
      {{"show", "device_status", "serial_num"}, "unexpected argument serial_num"},
      {{"dump", ""}, "unexpected argument ''"},
      // A missing NAME or option value.
      {{"show"}, "show needs the NAME of an item"},
      {{"trace", "--kind", "Variable"}, "trace needs the NAME of an item"},
      {{"list", "--kind"}, "--kind needs a value"},
      {{"list", "--kind="}, "--kind needs a value"},
      {{"list", "--kind", "--value", "device_status=1"}, "--kind needs a value"},
      {{"dump", "--component", "--value", "device_status=1"}, "--component needs a value"},
      {{"dump", "--component"}, "--component needs a value"},
      {{"info", "--value"}, "--value needs a value"},
      {{"list", "--kind", "Menu", "--kind", "Variable"}, "--kind is given more than once"},
      // A kind that is none.
      {{"list", "--kind", "variable"}, "unknown kind variable: " + kKinds},
      {{"show", "device_status", "--kind", "10"}, "unknown kind 10: " + kKinds},
      {{"list", "--kind", "-1"}, "unknown kind -1: " + kKinds},
      {{"list", "--kind", "menu"}, "unknown kind menu: " + kKinds},
      // A word of a dash and a digit or a point is no option.
      {{"-5x"}, "unknown command -5x"},
      {{"list", "-.5"}, "unexpected argument -.5"},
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
      // A path is never taken as not given.
      {{"--component", "", "info"}, "--component needs a path, not ''"},
      {{"run", "loop_test", "--script", ""}, "--script needs a path, not ''"},
      // Text that is no well-formed UTF-8, told where it stands.
      {{"--value", "device_status=\xED\xA0\x80", "show", "device_status"},
       "argument 2 is no well-formed UTF-8 at byte 15: 'device_status=\\xed\\xa0\\x80'"},
      {{"\xFF" "abc"}, "argument 1 is no well-formed UTF-8 at byte 1: '\\xffabc'"},
      {{"show", "x\xF4\x90\x80\x80"}, "argument 2 is no well-formed UTF-8 at byte 2: 'x\\xf4\\x90\\x80\\x80'"},
      {{"dump", "--component", "\xED\xB0\x80.so"},
       "argument 3 is no well-formed UTF-8 at byte 1: '\\xed\\xb0\\x80.so'"},
      {{"--value", "device_status=caf\xE9", "info"},
       "argument 2 is no well-formed UTF-8 at byte 18: 'device_status=caf\\xe9'"},
      // The byte told of is never cut away: a long word is shown from "..."
      // before it where it lies past the first 64 bytes.
      {{"info", std::string(63, 'x') + "\xED\xBF\xBF"},
       "argument 2 is no well-formed UTF-8 at byte 64: '" + std::string(63, 'x') + "\\xed...'"},
      {{std::string(100, '\x80')}, "argument 1 is no well-formed UTF-8 at byte 1: '" + Repeated("\\x80", 64) + "...'"},
      {{"show", std::string(200, 'x') + "\xFF" + std::string(10, 'y')},
       "argument 2 is no well-formed UTF-8 at byte 201: '..." + std::string(63, 'x') + "\\xff...'"},
      {{"show", std::string(200, 'x') + "\xD0\xB4\xFF"},
       "argument 2 is no well-formed UTF-8 at byte 203: '..." + std::string(61, 'x') + "\xD0\xB4\\xff'"},
      // A number a Single cannot hold.
      {{"--value", "device_status=1e39", "dump"},
       "--value device_status=1e39: the number is beyond the range of a Single"},
      {{"info", "--value", "device_status=-1e400"},
       "--value device_status=-1e400: the number is beyond the range of a Single"},
      // What a terminal would act on is written out, and a word that holds
      // it, a blank, or nothing, is quoted; so is a backslash, so that typed
      // text cannot pass for an escape. A long word is cut.
      {{"bogus\x1B[2J\x07"}, "unknown command 'bogus\\x1b[2J\\x07'"},
      {{"a\nb"}, "unknown command 'a\\x0ab'"},
      {{"a\rb"}, "unknown command 'a\\x0db'"},
      {{"a\tb"}, "unknown command 'a\\x09b'"},
      {{"a b"}, "unknown command 'a b'"},
      {{"a\\x1bb"}, "unknown command 'a\\x5cx1bb'"},
      {{"a\xE2\xA0\x80" "b"}, "unknown command 'a\\xe2\\xa0\\x80b'"},
      {{"list", "caf\xC3\xA9"}, "unexpected argument caf\xC3\xA9"},
      {{std::string(100000, 'x')}, "unknown command " + std::string(64, 'x') + "..."},
      {{std::string(100, 'x') + " "}, "unknown command '" + std::string(64, 'x') + "...'"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Joined(c.args));
    const Ran ran = RunDdhost(c.args);
    EXPECT_EQ(ran.code, 2);
    EXPECT_TRUE(ran.out.empty()) << ran.out.substr(0, 200);
    EXPECT_EQ(ran.err, "ddhost: " + c.says + "\nTry 'ddhost --help' for more information.\n");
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

// A --hide must name a registered array and one of its elements, or a
// registered collection and one of its members.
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
      // transmitter_variables has the elements 0 to 15, dynamic_variables 0 to 3.
      {{"dump", "--hide", "transmitter_variables[16]"},
       "ddhost: --hide names no element of transmitter_variables: 16\n"},
      {{"--hide", "transmitter_variables[7]", "--hide", "dynamic_variables[4]", "show", "menu_sensor_7"},
       "ddhost: --hide names no element of dynamic_variables: 4\n"},
      {{"trace", "menu_sensor_6_info", "--hide", "device_variable_6.SENSOR_SERIAL"},
       "ddhost: --hide names no member of device_variable_6: SENSOR_SERIAL\n"},
      // A member device_variable_0 has, and device_variable_4 has not.
      {{"dump", "--hide", "device_variable_0.ANALOG_VALUE", "--hide", "device_variable_4.ANALOG_VALUE"},
       "ddhost: --hide names no member of device_variable_4: ANALOG_VALUE\n"},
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
  const auto json = standin::Json::parse(shown.out);
  EXPECT_EQ(json["name"], "device_status");
  EXPECT_EQ(json["Value"], 3);
  const Ran text = RunDdhost({"--value", "device_status=ok", "show", "device_status"});
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("\"Value\": \"ok\""), std::string::npos);
  // Given twice for one variable, the last value holds.
  const Ran twice = RunDdhost({"--value", "device_status=ok", "show", "device_status", "--value=device_status=2"});
  EXPECT_EQ(twice.code, 0) << twice.err;
  EXPECT_NE(twice.out.find("\n  \"Value\": 2,\n"), std::string::npos) << twice.out;

  const Ran dump = RunDdhost({"dump"});
  EXPECT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(standin::Json::parse(dump.out)["items"].size(), 673u);

  // --help and -h print the usage on stdout, wherever they stand and
  // whatever else the line holds.
  const std::string& usage = host::UsageText();
  EXPECT_EQ(usage.rfind("usage: ddhost [OPTION]... COMMAND [OPTION]...\n", 0), 0u) << usage;
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"bogus", "--help"}, {"show", "-h", "--script", "x"}}) {
    SCOPED_TRACE(Joined(args));
    const Ran asked = RunDdhost(args);
    EXPECT_EQ(asked.code, 0);
    EXPECT_EQ(asked.out, usage);
    EXPECT_EQ(asked.err, "");
  }
}

// The usage: each command with what it takes beside what every command
// takes; each option with the commands that take it and where it stands;
// no line wider than a terminal of 80 columns.
TEST(Ddhost, TheUsageSaysWhatEachCommandTakesAndWhereEachOptionStands) {
  const std::string& usage = host::UsageText();
  for (const char* line : {
           "\ncommands (each takes --component, --value and --help too):\n",
           "\n  list [--kind K]        the registered items\n",
           "\n  trace NAME [--kind K] [--hide ARRAY[INDEX]|COLLECTION.MEMBER]...\n",
           "\n  run METHOD [--script FILE] [--lang L] [--in-abort]\n",
           "\noptions, before or after the command word unless said otherwise:\n",
           "\n  --component PATH       loads this module file",
           "\n  --hide ARRAY[INDEX]|COLLECTION.MEMBER\n                         (show, trace, dump) ",
           "\n  --kind K               (list, show, trace; after the command word) ",
           "\n  --lang L               (run; after the command word) the language LocalizeText\n",
       })
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  // It fits a terminal of 80 columns: every line, of ASCII letters only.
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c < 0x7F; })) << line;
  }
  // --kind lists every kind, by its name, in the order of their numbers.
  std::string kinds;
  for (LONG k = 0; k < kernel::kItemKindCount; ++k) kinds += (k ? ", " : "") + std::string(standin::KindName(k));
  std::string kindHelp = usage.substr(usage.find("\n  --kind K"));
  kindHelp = kindHelp.substr(0, kindHelp.find("\n  --", 1));
  std::istringstream words(kindHelp);
  std::string joined;
  for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
  EXPECT_NE(joined.find("in this order: " + kinds), std::string::npos) << joined;
}

// What is not there is a failure, not a misuse: an item that is not
// registered (or not of the kind asked for), a module file that cannot be
// loaded or lacks the server entry points.
TEST(Ddhost, FailsWithExitCodeOneOnWhatIsNotThere) {
  const std::string module = PALOMET_MODULE_PATH;
  const std::string directory = module.substr(0, module.find_last_of('/') + 1);
  const std::string noFile = directory + "no-such-module.so", noServer = directory + "libcomcore.so";
  const struct {
    std::vector<std::string> args;
    std::string says;  // the start of stderr
  } kCases[] = {
      {{"show", "no_such_item"}, "ddhost: no registered item no_such_item\n"},
      {{"trace", "dp_range_values", "--kind", "Variable"}, "ddhost: no registered item dp_range_values\n"},
      {{"run", "device_status"}, "ddhost: no registered method device_status\n"},
      // A word of a dash and a digit is a NAME, not an option.
      {{"show", "-1a"}, "ddhost: no registered item -1a\n"},
      // The path is named once, not again by the system loader's text.
      {{"--component", noFile, "info"},
       "ddhost: cannot load " + noFile + ": cannot open shared object file: No such file or directory\n"},
      {{"dump", "--component", noServer},
       "ddhost: cannot load " + noServer + ": the module lacks the server entry points\n"},
      // A name without a slash is a file in the working folder, never one the
      // system's loader would search for.
      {{"--component", "libm.so.6", "info"}, "ddhost: cannot load ./libm.so.6: "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Joined(c.args));
    const Ran ran = RunDdhost(c.args);
    EXPECT_EQ(ran.code, 1);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err.rfind(c.says, 0), 0u) << ran.err;
  }
}

// A file of these bytes in folder.
std::string WriteFile(const std::string& folder, const std::string& name, const std::string& bytes) {
  const std::string path = folder + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// A copy of the module file.
std::string ModuleCopy(const std::string& folder, const std::string& name) {
  return WriteFile(folder, name, ReadFile(PALOMET_MODULE_PATH));
}

// A module file's program headers, by their own table.
std::vector<ElfW(Phdr)> ProgramHeaders(const std::string& bytes) {
  ElfW(Ehdr) header{};
  std::memcpy(&header, bytes.data(), sizeof header);
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  for (unsigned i = 0; i < header.e_phnum; ++i)
    std::memcpy(&segments[i], bytes.data() + header.e_phoff + i * sizeof(ElfW(Phdr)), sizeof(ElfW(Phdr)));
  return segments;
}

// Where the content of a module file ends by its own headers, and which
// segment ends there.
struct Extent {
  size_t end = 0;
  unsigned segment = 0;
};
Extent LoadableExtent(const std::string& bytes) {
  Extent extent;
  const auto segments = ProgramHeaders(bytes);
  for (unsigned i = 0; i < segments.size(); ++i)
    if (segments[i].p_offset + segments[i].p_filesz > extent.end)
      extent = {segments[i].p_offset + segments[i].p_filesz, i};
  return extent;
}

// The whole module file with its note's content moved past the end of the
// file, and where the note's header says it now ends: a header the loader
// maps nothing from, which no cut can reach before a loadable segment.
struct MovedNote {
  std::string bytes;
  Extent extent;
};
MovedNote NoteMovedPastTheEnd(const std::string& whole) {
  MovedNote moved{whole, {}};
  ElfW(Ehdr) header{};
  std::memcpy(&header, whole.data(), sizeof header);
  const auto segments = ProgramHeaders(whole);
  for (unsigned i = 0; i < segments.size(); ++i)
    if (segments[i].p_type == PT_NOTE) {
      ElfW(Phdr) note = segments[i];
      note.p_offset = whole.size();
      std::memcpy(moved.bytes.data() + header.e_phoff + i * sizeof note, &note, sizeof note);
      moved.extent = {whole.size() + note.p_filesz, i};
      break;
    }
  return moved;
}

// A module file that holds less than its own headers say is refused before
// the system's loader maps it (which would end ddhost with SIGBUS where a
// segment is cut short), whichever header says so; one cut right after its
// last segment still loads; a file that is no module at all is the loader's
// to tell.
TEST(Ddhost, AModuleCutShortIsRefusedBeforeItIsLoaded) {
  const std::string folder = testing::TempDir(), whole = ReadFile(PALOMET_MODULE_PATH);
  const Extent extent = LoadableExtent(whole);
  ASSERT_GT(extent.end, size_t{64} << 10);
  const MovedNote note = NoteMovedPastTheEnd(whole);
  ASSERT_GT(note.extent.end, whole.size());
  const std::string damaged = "the module is damaged: its segment ";
  auto pastTheEnd = [&damaged](const Extent& e, size_t size) {
    return damaged + std::to_string(e.segment) + " ends at byte " + std::to_string(e.end) +
           ", past the end of the file (" + std::to_string(size) + " bytes)\n";
  };
  const struct {
    std::string bytes;
    int code;
    std::string says;  // the start of what follows "cannot load PATH: "
  } kCases[] = {
      {whole.substr(0, extent.end), 0, ""},
      {whole.substr(0, extent.end - 1), 1, pastTheEnd(extent, extent.end - 1)},
      {whole.substr(0, extent.end / 2), 1, damaged},
      {whole.substr(0, 64 << 10), 1, damaged},
      {whole.substr(0, 1024), 1, damaged},
      {whole.substr(0, 100), 1, "the module is damaged: its segment table ends past the end of the file\n"},
      {whole.substr(0, 10), 1, ""},  // too short to have headers: the loader tells that itself
      {note.bytes, 1, pastTheEnd(note.extent, whole.size())},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bytes.size());
    const std::string path = WriteFile(folder, "cut.so", c.bytes);
    const Ran ran = RunDdhost({"--component", path, "list", "--kind", "Array"});
    EXPECT_EQ(ran.signal, 0);
    EXPECT_EQ(ran.code, c.code) << ran.err;
    if (c.code == 0) {
      EXPECT_EQ(ran.err, "");
      EXPECT_EQ(ran.lines, 10u);
    } else {
      EXPECT_EQ(ran.out, "");
      EXPECT_EQ(ran.err.rfind("ddhost: cannot load " + path + ": " + c.says, 0), 0u) << ran.err;
    }
    std::remove(path.c_str());
  }
}

// --component NAME loads the file NAME of the working folder: a copy there
// is loaded, and a name no file there has is not looked for elsewhere (the
// module beside ddhost has that name).
TEST(Ddhost, ABareModuleNameIsAFileInTheWorkingFolder) {
  const std::string folder = testing::TempDir() + "ddhost-folder-XXXXXX";
  std::string made = folder;
  ASSERT_NE(mkdtemp(made.data()), nullptr);
  const std::string copy = ModuleCopy(made + "/", "copy.so");
  const Ran loaded = RunDdhost({"--component", "copy.so", "list", "--kind", "Array"}, How{0, Stdout::kFile, made});
  EXPECT_EQ(loaded.code, 0) << loaded.err;
  EXPECT_EQ(loaded.out, RunDdhost({"list", "--kind", "Array"}).out);
  const std::string beside = std::string(PALOMET_MODULE_PATH).substr(std::string(PALOMET_MODULE_PATH).rfind('/') + 1);
  const Ran missing = RunDdhost({"--component", beside, "info"}, How{0, Stdout::kFile, made});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err.rfind("ddhost: cannot load ./" + beside + ": ", 0), 0u) << missing.err;
  std::remove(copy.c_str());
  rmdir(made.c_str());
}

// The system's paths are bytes: a module in a folder whose name is no UTF-8
// has no folder text, and ServerPath tells so by its status instead of a
// guessed text.
TEST(Ddhost, AServerPathOfNoUtf8IsAFailingStatus) {
  std::string folder = testing::TempDir() + "ddhost-latin-XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string latin = folder + "/caf\xE9";
  ASSERT_EQ(mkdir(latin.c_str(), 0700), 0);
  const std::string copy = ModuleCopy(latin + "/", "virizavure.so"), link = folder + "/link.so";
  ASSERT_EQ(symlink(copy.c_str(), link.c_str()), 0);
  const Ran info = RunDdhost({"--component", link, "info"});
  EXPECT_EQ(info.code, 0) << info.err;
  EXPECT_NE(info.out.find("\nServerPath: <0x80070459>\nServerName: VIRIZAVURE.dll\n"), std::string::npos) << info.out;
  for (const std::string& path : {link, copy, latin, folder}) std::remove(path.c_str());
}

// Output that cannot be written is a failure, whatever the command, told
// once with its cause: a full disk, a closed stdout; and a pipe whose
// reader went away (whether or not SIGPIPE is ignored), silently, as when
// `head -1` leaves in `ddhost dump | head -1`. A run stops at once: the one
// that would spend its call budget never gets that far.
TEST(Ddhost, OutputThatCannotBeWrittenIsExitCodeOne) {
  const std::string script = WriteScript("select 1\nselect 6\n"), empty = WriteScript("");
  const std::vector<std::string> kCommands[] = {
      {"info"},
      {"list"},
      {"show", "device_status"},
      {"trace", "Status_var0"},
      {"dump"},
      {"--help"},
      {"run", "loop_test", "--script", script},
      {"run", "zero_trim", "--in-abort", "--script", empty},
  };
  const struct {
    Stdout out;
    const char* cause;
  } kOutputs[] = {
      {Stdout::kFull, "No space left on device"},
      {Stdout::kClosed, "Bad file descriptor"},
      {Stdout::kGone, ""},
      {Stdout::kGoneIgnored, ""},
  };
  for (const auto& args : kCommands)
    for (const auto& o : kOutputs) {
      SCOPED_TRACE(Joined(args) + " into " + std::to_string(static_cast<int>(o.out)));
      const Ran ran = RunDdhost(args, How{0, o.out});
      EXPECT_EQ(ran.signal, 0);
      EXPECT_EQ(ran.code, 1);
      // A reader that went away has what it wanted: that is not told.
      EXPECT_EQ(ran.err, *o.cause ? std::string("ddhost: cannot write the output: ") + o.cause + "\n" : "");
    }
  for (const auto& path : {script, empty}) std::remove(path.c_str());
}

// list: every registered item, kind by kind, each kind in registration
// order; --kind by name or number.
TEST(Ddhost, ListShowsTheRegisteredItemsKindByKind) {
  const std::string arrays =
      "Array dp_range_values\nArray sp_range_values\nArray pt_range_values\nArray flow_range_values\n"
      "Array total_range_values\nArray transmitter_variables\nArray trimDeviceVariables\n"
      "Array dynamicVariables_PV_SV\nArray dynamicVariables_TV_QV\nArray dynamic_variables\n";
  for (const auto& args : std::vector<std::vector<std::string>>{{"list", "--kind", "Array"}, {"list", "--kind=8"}}) {
    SCOPED_TRACE(Joined(args));
    const Ran ran = RunDdhost(args);
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.out, arrays);
  }
  std::string byKind;
  for (LONG kind = 0; kind < kernel::kItemKindCount; ++kind)
    byKind += RunDdhost({"list", "--kind", std::to_string(kind)}).out;
  const Ran all = RunDdhost({"list"});
  EXPECT_EQ(all.code, 0) << all.err;
  EXPECT_EQ(all.out, byKind);
  EXPECT_EQ(all.lines, 673u);
}

// show: the attributes of one built item as JSON.
TEST(Ddhost, ShowPrintsTheBuiltAttributes) {
  const Ran shown = RunDdhost({"show", "dp_range_values", "--kind", "Array"});
  EXPECT_EQ(shown.code, 0) << shown.err;
  EXPECT_EQ(shown.out, R"({
  "name": "dp_range_values",
  "kind": "Array",
  "Elements": [
    {
      "Index": 0,
      "Reference": {
        "Name": "response_preambles",
        "Kind": "Variable"
      },
      "Description": "",
      "Help": ""
    }
  ],
  "errors": []
}
)");
}

// show prints one JSON document for every registered item: the item's own
// members, then under "errors" the texts of the error report that building
// it alone leaves, as a session of this process finds them. The items are
// dealt to a few shards, which run side by side.
constexpr size_t kShowShards = 8;
class ShowEveryItem : public testing::TestWithParam<size_t> {};

TEST_P(ShowEveryItem, PrintsOneJsonDocumentWithItsErrorReport) {
  host::Module module;
  std::string error;
  ASSERT_TRUE(module.Load(PALOMET_MODULE_PATH, &error)) << error;
  std::vector<std::pair<std::string, LONG>> items;
  {
    host::Session session(module);
    ASSERT_EQ(session.Open(), S_OK);
    ASSERT_EQ(session.RegisterAll(), S_OK);
    for (const auto& item : session.ItemsByKind()) items.emplace_back(com::ToUtf8(item.name), item.kind);
  }
  ASSERT_EQ(items.size(), 673u);
  for (size_t i = GetParam(); i < items.size(); i += kShowShards) {
    const auto& [name, kind] = items[i];
    const std::string kindName = standin::KindName(kind);
    SCOPED_TRACE(kindName + " " + name);
    host::Session session(module);
    ASSERT_EQ(session.Open(), S_OK);
    ASSERT_EQ(session.RegisterAll(), S_OK);
    const auto* item = session.Find(name, kind);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(session.Build(*item), S_OK);
    const Ran shown = RunDdhost({"show", name, "--kind", kindName});
    EXPECT_EQ(shown.code, 0) << shown.err;
    ASSERT_TRUE(standin::Json::accept(shown.out)) << shown.out;
    standin::Json json = standin::Json::parse(shown.out);
    ASSERT_TRUE(json.is_object()) << shown.out;
    EXPECT_EQ(std::prev(json.end()).key(), "errors");
    EXPECT_EQ(json["errors"], session.Errors());
    json.erase("errors");
    EXPECT_EQ(json, session.Describe(*item));
  }
}

INSTANTIATE_TEST_SUITE_P(, ShowEveryItem, testing::Range(size_t{0}, kShowShards));

// trace: the kernel calls of one build and nothing else (registration's are
// not among them), whatever options go with it.
TEST(Ddhost, TraceShowsTheCallsOfOneBuildOnly) {
  const std::string calls = R"(new ArrayElementList
IArrayAttrs.Elements(<ArrayElementList>)
new ArrayElement
IArrayElement.Index(I2 0)
new ItemRef
IItemRef.Init(&"response_preambles", I4& 0)
IArrayElement.Reference(<ItemRef "response_preambles" 0>)
IArrayElement.Description("")
IArrayElement.Help("")
IArrayAttrs.get_Elements()
IArrayElementList.Add(<ArrayElement>, I4& 0, I4& 0)
)";
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"trace", "dp_range_values"},
           {"trace", "dp_range_values", "--kind", "Array"},
           {"--value", "primary_variable_code=1", "trace", "--kind=8", "dp_range_values"},
           {"trace", "dp_range_values", "--hide", "transmitter_variables[0]"}}) {
    SCOPED_TRACE(Joined(args));
    const Ran ran = RunDdhost(args);
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.out, calls);
  }
}

// A build the kernel makes inside a call stands between ">>" and "<<", its
// calls indented by two.
TEST(Ddhost, TraceMarksAndIndentsTheKernelsNestedBuilds) {
  const Ran ran = RunDdhost({"trace", "Status_var0"});
  ASSERT_EQ(ran.code, 0) << ran.err;
  std::vector<std::string> lines;
  std::istringstream in(ran.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto open = std::find(lines.begin(), lines.end(), R"(>> IDDDataModel.ComputeVarAttrs("device_family_status"))");
  const auto close = std::find(lines.begin(), lines.end(), "<< 0x00000000");
  ASSERT_TRUE(open != lines.end() && close > open + 1) << ran.out;
  EXPECT_EQ(open[-1], R"(IKernel.GetVarAttrs(<ItemRef "device_family_status" 0>))");
  EXPECT_EQ(open[1], "  IVarAttrs.ClassFlags()");
  EXPECT_EQ(close[-1], "  IVarType.AddEnumValue(I4 8, <EnumValue>)");
  EXPECT_EQ(close[1], "IVarAttrs.Item()");
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    const bool nested = it > open && it < close;
    EXPECT_EQ(it->rfind("  ", 0) == 0, nested) << *it;
  }
}

// The dump follows the values given: the primary variable's code selects
// dynamic_variables element 0 (an integral number written either way); a
// code the kernel holds no value for, or one that is no index, selects
// nothing, and its paths are reported at their DD line.
TEST(Ddhost, DumpMapsTheDynamicVariablesByTheCodesValues) {
  auto elements = [](const standin::Json& dump) {
    std::vector<std::string> out;
    for (const auto& item : dump["items"])
      if (item["name"] == "dynamic_variables")
        for (const auto& e : item["Elements"])
          out.push_back(e.contains("Reference") ? e["Reference"]["Name"].get<std::string>() : "-");
    return out;
  };
  const std::string element0 = R"(C:\\OSTREL_DTMv3\\dd\\OSTREL_DTM_v1.ddl: 410, 32: reference evaluates to Nothing)";
  const struct {
    std::vector<std::string> values;
    const char* first;   // element 0's reference
    long reports;        // of element 0's path
  } kCases[] = {
      {{}, "-", 2},
      {{"--value", "primary_variable_code=3"}, "device_variable_3", 0},
      {{"--value", "primary_variable_code=3.0"}, "device_variable_3", 0},
      {{"--value", "primary_variable_code=3e0"}, "device_variable_3", 0},
      {{"--value", "primary_variable_code=3.5"}, "-", 2},
      {{"--value", "primary_variable_code=three"}, "-", 2},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = {"dump"};
    args.insert(args.end(), c.values.begin(), c.values.end());
    SCOPED_TRACE(Joined(args));
    const Ran ran = RunDdhost(args);
    ASSERT_EQ(ran.code, 0) << ran.err;
    const auto dump = standin::Json::parse(ran.out);
    EXPECT_EQ(elements(dump), (std::vector<std::string>{c.first, "-", "-", "-"}));
    EXPECT_EQ(std::count(dump["errors"].begin(), dump["errors"].end(), element0), c.reports);
    for (const auto& item : dump["items"])
      if (item["name"] == "primary_variable_code") {
        EXPECT_EQ(item["Type"]["IndexedArray"],
                  standin::Json({{"Name", "dynamicVariables_PV_SV"}, {"Kind", "Array"}}));
        EXPECT_EQ(item["Type"]["IndexValues"], standin::Json({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(item["Actions"], standin::Json::parse(R"([{"Name": "warning_message", "Kind": "Method"}])"));
      }
  }
}

// info: the identity answers, each icon as the picture it is, then the
// registered items per kind.
TEST(Ddhost, InfoShowsTheIdentityAnswersThenTheItemsPerKind) {
  const std::string module = PALOMET_MODULE_PATH;
  const Ran info = RunDdhost({"info"});
  EXPECT_EQ(info.code, 0) << info.err;
  EXPECT_EQ(info.out, "ManufacturerName: Ostrel\n"
                      "DeviceName: Ostrel Palomet\n"
                      "DeviceDescription: Flow()\n"
                      "ExternalHelpFile: \"\"\n"
                      "ServerPath: " + module.substr(0, module.find_last_of('/')) + "\n"
                      "ServerName: VIRIZAVURE.dll\n"
                      "GetLocalVersion: \" 1.4.188.0\"\n"
                      "StdMenuEntry(1): upload_variables\n"
                      "StdMenuEntry(2): upload_variables\n"
                      "StdMenuEntry(3): root_menu\n"
                      "StdMenuEntry(4): __TESK__process_variables\n"
                      "StdMenuEntry(5): __TESK__process_variables\n"
                      "StdMenuEntry(6): __TESK__status_display\n"
                      "ManufacturerIcon: picture (icon, 32x32)\n"
                      "DeviceIcon: picture (icon, 32x32)\n"
                      "Items: 673\n"
                      "  Variable: 496\n"
                      "  Command: 46\n"
                      "  Menu: 69\n"
                      "  EditDisplay: 1\n"
                      "  Method: 13\n"
                      "  RefreshRelation: 1\n"
                      "  UnitRelation: 20\n"
                      "  WriteAsOneRelation: 1\n"
                      "  Array: 10\n"
                      "  Collection: 16\n");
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
  EXPECT_EQ(SensorMenuTexts(standin::Json::parse(hidden.out)), expected);
}

// Every --hide is applied, whatever its order among the others: two hidden
// elements of one array, two hidden members of one collection.
TEST(Ddhost, EveryRepeatedHideIsApplied) {
  const std::string line = R"(C:\\OSTREL_DTMv3\\dd\\OSTREL_DTM_v1.ddl:)";
  for (const auto& [first, second] : {std::pair{"DAMPING_VALUE", "SENSOR_SERIAL_NUMBER"},
                                      std::pair{"SENSOR_SERIAL_NUMBER", "DAMPING_VALUE"}}) {
    const Ran shown = RunDdhost({"show", "menu_sensor_6_info", "--hide", std::string("device_variable_6.") + first,
                                 "--hide", std::string("device_variable_6.") + second});
    ASSERT_EQ(shown.code, 0) << shown.err;
    const auto menu = standin::Json::parse(shown.out);
    EXPECT_EQ(menu["errors"], standin::Json({line + "6692, 34: reference evaluates to Nothing",
                                             line + "6693, 34: reference evaluates to Nothing"}));
    EXPECT_TRUE(menu["Items"][8]["Reference"].is_null());
    EXPECT_TRUE(menu["Items"][9]["Reference"].is_null());
  }
  // Each hidden sensor's menus report what they report when it is hidden
  // alone.
  auto reports = [](const std::vector<std::string>& hides) {
    std::vector<std::string> args = {"dump"};
    for (const auto& h : hides) args.insert(args.end(), {"--hide", h});
    const Ran dump = RunDdhost(args);
    EXPECT_EQ(dump.code, 0) << dump.err;
    std::vector<std::string> texts = SensorMenuTexts(standin::Json::parse(dump.out));
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  const std::string seven = "transmitter_variables[7]", twelve = "transmitter_variables[12]";
  std::vector<std::string> each = reports({seven}), alone = reports({twelve});
  ASSERT_FALSE(each.empty() || alone.empty());
  each.insert(each.end(), alone.begin(), alone.end());
  std::sort(each.begin(), each.end());
  EXPECT_EQ(reports({seven, twelve}), each);
  EXPECT_EQ(reports({twelve, seven}), each);
}

// A --hide index has at most nine digits, leading zeros counted: the index
// of nine is read, one of ten refused as another form.
TEST(Ddhost, AHideIndexHasAtMostNineDigits) {
  const std::string form = "ddhost: --hide expects ARRAY[INDEX] or COLLECTION.MEMBER, not transmitter_variables[";
  const struct {
    const char* index;
    int code;
    std::string says;  // the start of stderr
  } kCases[] = {
      {"000000007", 0, ""},
      {"0000000007", 2, form + "0000000007]\n"},
      {"999999999", 2, "ddhost: --hide names no element of transmitter_variables: 999999999\n"},
      {"1000000000", 2, form + "1000000000]\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.index);
    const Ran ran = RunDdhost({"trace", "dp_range_values", "--hide", std::string("transmitter_variables[") + c.index + "]"});
    EXPECT_EQ(ran.code, c.code);
    EXPECT_EQ(ran.err.substr(0, c.says.size()), c.says);
    EXPECT_TRUE(c.code != 0 || ran.err.empty()) << ran.err;
  }
}

// show (and dump, which writes each item alike) writes a Single a variable
// holds as the run log writes it: the shortest decimal that reads back as
// that Single, and one that is not finite as a text, never as null, which
// stands for a value put as nothing.
TEST(Ddhost, ShowWritesASingleAsTheRunLogDoes) {
  const struct {
    const char* given;
    standin::Json shown;
  } kCases[] = {
      {"nan", "NaN"}, {"inf", "Infinity"}, {"-inf", "-Infinity"}, {"2.5", 2.5},
      {"4.02", 4.02}, {"-19.97", -19.97}, {"0.1", 0.1}, {"3.4028235e38", 3.4028235e38},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.given);
    const Ran ran = RunDdhost({"show", "LowerTrimPoint_var0", "--value", std::string("LowerTrimPoint_var0=") + c.given});
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(standin::Json::parse(ran.out)["Value"], c.shown);
  }
}

// show and trace take --hide too: a hidden member is reported at its line, a
// hidden element ends each path at its element step.
TEST(Ddhost, ShowAndTraceWithAHiddenElementOrMember) {
  const Ran shown = RunDdhost({"show", "menu_sensor_6_info", "--hide", "device_variable_6.SENSOR_SERIAL_NUMBER"});
  ASSERT_EQ(shown.code, 0) << shown.err;
  const auto menu = standin::Json::parse(shown.out);
  EXPECT_EQ(menu["errors"],
            standin::Json({R"(C:\\OSTREL_DTMv3\\dd\\OSTREL_DTM_v1.ddl:6693, 34: reference evaluates to Nothing)"}));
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
