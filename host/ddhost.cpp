// ddhost: loads the component the way the kernel does and shows what it
// answers.
//
//   ddhost info                      identity answers and registered items per kind
//   ddhost list [--kind K]           the registered items
//   ddhost show NAME [--kind K]      builds one item and prints its attributes
//   ddhost dump                      builds every item and prints the description as JSON
//   ddhost trace NAME [--kind K]     the kernel calls that building one item makes
//   ddhost run METHOD [--script FILE] [--lang L] [--in-abort]
//                                    runs a method's body against a scripted user and
//                                    device; one JSON line per builtin call
//
// --component PATH loads another module file than the one built beside ddhost
// (a name without a slash is the file of that name in the working folder).
// --value NAME=V (repeatable) gives a variable the current value V that the
// kernel holds for it (a number, or else a text), as an index variable's
// value that reference paths follow.
// --hide ARRAY[INDEX] and --hide COLLECTION.MEMBER (repeatable; dump, show and
// trace) make the kernel answer no item for that element or member, which
// must be one the array or collection has.
//
// Every argument, and every line of a script, must be well-formed UTF-8.
// A command line it does not understand is answered with what is wrong and
// the usage on stderr, and exit code 2; a failing load, registration or
// build with exit code 1, and so is output that could not be written.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "com/utf.h"
#include "host/script.h"
#include "host/session.h"

namespace {

constexpr const char* kUsage =
    "usage: ddhost [--component PATH] [--value NAME=V]... COMMAND\n"
    "commands:\n"
    "  info                   identity answers and registered items per kind\n"
    "  list [--kind K]        the registered items\n"
    "  show NAME [--kind K]   builds one item and prints its attributes\n"
    "  trace NAME [--kind K]  the kernel calls that building one item makes\n"
    "  dump                   builds every item and prints the description as JSON\n"
    "  run METHOD [--script FILE] [--lang en|fr|de|kt] [--in-abort]\n"
    "                         runs the method's body against the user and device of the\n"
    "                         script; one JSON line per builtin call, then {\"end\": status}\n"
    "options:\n"
    "  --component PATH       loads this module file instead of the one beside ddhost\n"
    "  --value NAME=V         the kernel holds V (a number, else a text) as the variable's value\n"
    "  --hide ARRAY[INDEX]    (dump, show, trace) the kernel answers no item for that element\n"
    "  --hide COLLECTION.MEMBER\n"
    "                         (dump, show, trace) the kernel answers no item for that member\n"
    "  --kind K               Variable, Command, Menu, EditDisplay, Method, RefreshRelation,\n"
    "                         UnitRelation, WriteAsOneRelation, Array, Collection, or its number\n";

// Standard output, written through one place: the first failure to write
// is kept with its cause, and once output has failed nothing more is tried.
class Output {
 public:
  bool Put(std::string_view text) {
    if (failed_) return false;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) Failed();
    return !failed_;
  }
  // Writes what is still buffered; false when any output failed.
  bool Close() {
    errno = 0;
    if (!failed_ && std::fflush(stdout) != 0) Failed();
    return !failed_;
  }
  const std::string& cause() const { return cause_; }

 private:
  void Failed() {
    failed_ = true;
    cause_ = errno ? std::strerror(errno) : "the output failed";
  }
  bool failed_ = false;
  std::string cause_;
};

Output output;

// One diagnostic line on stderr, with no byte in it that a terminal would act
// on.
void Tell(const std::string& what) { std::cerr << "ddhost: " << host::Printable(what) << "\n"; }

// What is wrong with the command line, then the usage; exit code 2.
int Usage(const std::string& what) {
  Tell(what);
  std::cerr << kUsage;
  return 2;
}

// A word of the command line as the diagnostics show it: cut when it is
// long, quoted where it is empty or holds a space.
std::string Quoted(const std::string& word) {
  const std::string shown = host::Cut(word);
  return word.empty() || word.find_first_of(" \t") != std::string::npos ? "'" + shown + "'" : shown;
}

// The builtin calls a run may make, over all its runs, before it is stopped.
constexpr long kCallBudget = 1000000;

int Fail(const std::string& what, HRESULT hr) {
  Tell(what + " failed with " + host::Status(hr));
  return 1;
}

std::string Text(BSTR s) { return com::ToUtf8(com::View(s)); }

// A value given on the command line for a variable, as host::GivenValue reads it.
struct NamedValue {
  std::string name;
  com::Variant value;
};

// An element or member the kernel is to answer no item for: ARRAY[INDEX]
// (member empty) or COLLECTION.MEMBER.
struct Hidden {
  std::string owner;
  long long index = -1;
  std::string member;
};

// A name as the DD writes one: a letter or underscore, then letters, digits
// and underscores.
bool IsName(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Reads ARRAY[INDEX] (a decimal index of at most nine digits) or
// COLLECTION.MEMBER, exactly; false for anything else.
bool ParseHidden(const std::string& text, Hidden* out) {
  const size_t open = text.find('[');
  if (open != std::string::npos) {
    if (text.size() < open + 3 || text.back() != ']') return false;
    const std::string digits = text.substr(open + 1, text.size() - open - 2);
    if (digits.size() > 9) return false;
    for (char c : digits)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out->owner = text.substr(0, open);
    out->index = std::stoll(digits);
    out->member.clear();
    return IsName(out->owner);
  }
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return false;
  out->owner = text.substr(0, dot);
  out->member = text.substr(dot + 1);
  out->index = -1;
  return IsName(out->owner) && IsName(out->member);
}

// The command line, understood.
struct CommandLine {
  std::string command;
  std::string name;  // show, trace
  LONG kind = -1;    // list, show, trace: -1 for every kind
  std::string componentPath;
  std::vector<NamedValue> values;
  std::vector<Hidden> hidden;  // dump, show, trace
  // run
  std::string scriptPath;
  std::string language = "en";
  bool inAbort = false;
  standin::Script script;
};

// Reads the command line into *out. Answers -1 when it is understood,
// otherwise the exit code, having printed the usage (on stdout when asked
// for with --help, otherwise with what is wrong on stderr).
int Parse(int argc, char** argv, CommandLine* out) {
  CLI::App app("ddhost", "ddhost");
  app.set_help_flag();  // the usage is ours
  bool help = false;
  app.add_flag("-h,--help", help);
  app.require_subcommand(0, 1);
  app.allow_extras();  // what no command takes is told below, in order

  CLI::Option* component = app.add_option("--component", out->componentPath);
  std::vector<std::string> values;
  app.add_option("--value", values)->allow_extra_args(false);  // one NAME=V for each --value
  std::vector<std::string> hides;
  app.add_option("--hide", hides)->allow_extra_args(false);

  // Each command with only its own options; the program's own after the
  // command word fall through to it.
  struct Command {
    const char* word;
    bool name;
    bool kind;
  };
  static constexpr Command kCommands[] = {
      {"info", false, false}, {"list", false, true}, {"show", true, true},
      {"trace", true, true},  {"dump", false, false},
  };
  std::string kind;
  CLI::Option* script = nullptr;
  CLI::Option* nameOption = nullptr;
  CLI::Option* kindOption = nullptr;
  for (const Command& c : kCommands) {
    CLI::App* sub = app.add_subcommand(c.word);
    sub->set_help_flag();
    sub->fallthrough();
    CLI::Option* name = c.name ? sub->add_option("NAME", out->name) : nullptr;
    CLI::Option* kindOf = c.kind ? sub->add_option("--kind", kind) : nullptr;
    sub->callback([&, c, name, kindOf] {
      out->command = c.word;
      nameOption = name;
      kindOption = kindOf;
    });
  }
  {
    CLI::App* run = app.add_subcommand("run");
    run->set_help_flag();
    run->fallthrough();
    CLI::Option* method = run->add_option("METHOD", out->name);
    script = run->add_option("--script", out->scriptPath);
    run->add_option("--lang", out->language);
    run->add_flag("--in-abort", out->inAbort);
    run->callback([&, method] {
      out->command = "run";
      nameOption = method;
    });
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ArgumentMismatch& e) {
    if (help) return output.Put(kUsage), 0;
    // "--kind: 1 required K missing", or "--kind: At Most 1 required but received 2".
    const std::string what = e.what(), option = what.substr(0, what.find(':'));
    if (what.find("missing") != std::string::npos) return Usage(option + " needs a value");
    if (what.find("At Most") != std::string::npos) return Usage(option + " is given more than once");
    return Usage(what);
  } catch (const CLI::ParseError& e) {
    if (help) return output.Put(kUsage), 0;
    return Usage(e.what());
  }
  if (help) return output.Put(kUsage), 0;

  // What no command took, told by its first word.
  const std::vector<std::string> extras = app.remaining(true);
  auto isOption = [](const std::string& word) { return word.size() > 1 && word[0] == '-' && word != "--"; };
  if (out->command.empty()) {
    if (extras.empty()) return Usage("no command given");
    if (!isOption(extras[0])) return Usage("unknown command " + Quoted(extras[0]));
  }
  if (!extras.empty()) {
    const std::string& first = extras[0];
    if (!isOption(first)) return Usage("unexpected argument " + Quoted(first));
    if (first == "--kind" || first.rfind("--kind=", 0) == 0)
      return Usage(out->command.empty() ? "no command given"
                   : kindOption         ? "--kind goes after the command word"
                                        : out->command + " takes no --kind");
    return Usage("unknown option " + Quoted(first));
  }
  if (nameOption && nameOption->count() == 0)
    return Usage(out->command == "run" ? "run needs the METHOD to run" : out->command + " needs the NAME of an item");
  if (kindOption && kindOption->count() > 0 && (out->kind = host::ParseKind(kind)) < 0)
    return Usage("unknown kind " + Quoted(kind));
  // A path is never taken as not given: the empty one names no file.
  if (component->count() > 0 && out->componentPath.empty()) return Usage("--component needs a path, not ''");
  if (script && script->count() > 0 && out->scriptPath.empty()) return Usage("--script needs a path, not ''");
  for (const auto& v : values) {
    const size_t eq = v.find('=');
    if (eq == std::string::npos || eq == 0) return Usage("--value expects NAME=V, not " + Quoted(v));
    NamedValue given{v.substr(0, eq), {}};
    if (const std::string wrong = host::GivenValue(std::string_view(v).substr(eq + 1), &given.value); !wrong.empty())
      return Usage("--value " + Quoted(v) + ": " + wrong);
    out->values.push_back(std::move(given));
  }
  for (const auto& h : hides) {
    Hidden hidden;
    if (!ParseHidden(h, &hidden)) return Usage("--hide expects ARRAY[INDEX] or COLLECTION.MEMBER, not " + Quoted(h));
    out->hidden.push_back(hidden);
  }
  if (!out->hidden.empty() && out->command != "dump" && out->command != "show" && out->command != "trace")
    return Usage(out->command + " takes no --hide");
  if (out->command == "run") {
    if (out->language != "en" && out->language != "fr" && out->language != "de" && out->language != "kt")
      return Usage("--lang is en, fr, de or kt, not " + Quoted(out->language));
    out->script.language = out->language;
    out->script.budget = kCallBudget;  // a run that never ends fails instead
    if (!out->scriptPath.empty()) {
      std::ifstream in(out->scriptPath, std::ios::binary);
      if (!in) return Usage("cannot read the script " + out->scriptPath);
      const std::string wrong = host::ReadScript(in, &out->script);
      if (in.bad()) return Usage("cannot read the script " + out->scriptPath);  // a directory, say
      if (!wrong.empty()) {
        Tell(out->scriptPath + ": " + wrong);
        return 2;
      }
    }
  }
  return -1;
}

// Checks that every given value names a registered variable; says which
// does not (exit code 2), or answers -1.
int CheckValues(const host::Session& s, const std::vector<NamedValue>& values) {
  for (const auto& v : values)
    if (!s.Find(v.name, kernel::kVariable)) {
      Tell("--value names no registered variable: " + host::Cut(v.name));
      return 2;
    }
  return -1;
}

// Checks that every hidden element names a registered array and every
// hidden member a registered collection, and that the array has that
// element, the collection that member, as a session of its own builds them
// (so that this session's calls, error report and held items stay as they
// are); says which does not (exit code 2), or answers -1. A failing build
// there exits with 1.
int CheckHidden(const host::Module& module, const host::Session& s, const std::vector<Hidden>& hidden) {
  for (const auto& h : hidden) {
    const bool element = h.member.empty();
    if (!s.Find(h.owner, element ? kernel::kArray : kernel::kCollection)) {
      Tell(std::string("--hide names no registered ") + (element ? "array" : "collection") + ": " + host::Cut(h.owner));
      return 2;
    }
  }
  if (hidden.empty()) return -1;
  host::Session probe(module);
  HRESULT hr = probe.Open();
  if (FAILED(hr)) return Fail("creating the component's classes", hr);
  probe.env().rec().SetTracing(false);
  if (FAILED(hr = probe.RegisterAll())) return Fail("registration", hr);
  for (const auto& h : hidden) {
    const bool element = h.member.empty();
    const auto* owner = probe.Find(h.owner, element ? kernel::kArray : kernel::kCollection);
    if (!owner) return Fail("registering " + h.owner, E_UNEXPECTED);
    if (FAILED(hr = probe.Build(*owner))) return Fail("building " + h.owner, hr);
    const standin::Json built = probe.Describe(*owner);
    bool found = false;
    for (const auto& entry : built.value(element ? "Elements" : "Members", standin::Json::array()))
      found = found || (element ? entry.value("Index", -1LL) == h.index : entry.value("Name", "") == h.member);
    if (!found) {
      Tell(std::string("--hide names no ") + (element ? "element" : "member") + " of " + h.owner + ": " +
           (element ? std::to_string(h.index) : host::Cut(h.member)));
      return 2;
    }
  }
  return -1;
}

void Hide(standin::Environment& env, const Hidden& h) {
  if (h.member.empty())
    env.HideElement(com::FromUtf8(h.owner).value_or(u""), h.index);  // a name, as ParseHidden checks
  else
    env.HideMember(com::FromUtf8(h.owner).value_or(u""), com::FromUtf8(h.member).value_or(u""));
}

HRESULT SetValue(standin::Environment& env, const NamedValue& given) {
  const std::optional<std::u16string> name = com::FromUtf8(given.name);
  if (!name) return E_INVALIDARG;
  return env.SetValue(*name, *given.value) ? S_OK : E_FAIL;
}

// The size in pixels of the icon a picture holds ("32x32"), or "" when it
// cannot be read.
std::string IconSize(IPicture* picture) {
#ifdef _WIN32
  OLE_HANDLE handle = 0;
  if (FAILED(picture->get_Handle(&handle)) || !handle) return "";
  ICONINFO icon{};
  BITMAP bitmap{};
  if (!GetIconInfo(reinterpret_cast<HICON>(static_cast<UINT_PTR>(handle)), &icon)) return "";
  // A monochrome icon has no colour image; its mask holds the AND and XOR
  // halves one above the other.
  const bool colour = icon.hbmColor != nullptr;
  const bool read = GetObjectW(colour ? icon.hbmColor : icon.hbmMask, sizeof bitmap, &bitmap) != 0;
  if (icon.hbmColor) DeleteObject(icon.hbmColor);
  if (icon.hbmMask) DeleteObject(icon.hbmMask);
  if (!read) return "";
  const long width = bitmap.bmWidth, height = colour ? bitmap.bmHeight : bitmap.bmHeight / 2;
#else
  // The picture holds the icon file's bytes: its directory, whose first
  // entry gives the width and height of the image (0 meaning 256).
  const void* bits = nullptr;
  if (FAILED(picture->get_Handle(&bits)) || !bits) return "";
  const auto* b = static_cast<const unsigned char*>(bits);
  if (b[0] != 0 || b[1] != 0 || b[2] != 1 || b[3] != 0 || (b[4] == 0 && b[5] == 0)) return "";
  const long width = b[6] ? b[6] : 256, height = b[7] ? b[7] : 256;
#endif
  return std::to_string(width) + "x" + std::to_string(height);
}

// An icon answer as what it is: the picture, its type and its size; a
// failing answer as its status.
std::string Picture(HRESULT hr, const com::Ptr<IPictureDisp>& picture) {
  if (FAILED(hr)) return host::Status(hr);
  if (!picture) return "no picture (" + host::Status(hr) + ")";
  com::Ptr<IPicture> face;
  if (FAILED(hr = picture.query(face))) return "picture without IPicture (" + host::Status(hr) + ")";
  SHORT type = 0;
  if (FAILED(hr = face->get_Type(&type))) return "picture of unknown type (" + host::Status(hr) + ")";
  static const char* const kTypes[] = {"none", "bitmap", "metafile", "icon", "enhanced metafile"};
  if (type < 0 || type > 4) return "picture (type " + std::to_string(type) + ")";
  std::string text = std::string("picture (") + kTypes[type];
  if (type == 3) {
    const std::string size = IconSize(face.get());
    if (!size.empty()) text += ", " + size;
  }
  return text + ")";
}

// The identity answers of KernelInformation, as info shows them.
std::string Identity(IKernelInformation* info) {
  auto text = [](HRESULT hr, com::Bstr& b) { return SUCCEEDED(hr) ? Text(b.get()) : "<" + host::Status(hr) + ">"; };
  std::ostringstream out;
  com::Bstr b;
  out << "ManufacturerName: " << text(info->get_ManufacturerName(b.put()), b) << "\n";
  out << "DeviceName: " << text(info->get_DeviceName(b.put()), b) << "\n";
  out << "DeviceDescription: " << text(info->get_DeviceDescription(b.put()), b) << "\n";
  out << "ExternalHelpFile: \"" << text(info->get_ExternalHelpFile(b.put()), b) << "\"\n";
  out << "ServerPath: " << text(info->get_ServerPath(b.put()), b) << "\n";
  out << "ServerName: " << text(info->get_ServerName(b.put()), b) << "\n";
  out << "GetLocalVersion: \"" << text(info->get_GetLocalVersion(b.put()), b) << "\"\n";
  for (LONG id = 1; id <= 6; ++id)
    out << "StdMenuEntry(" << id << "): " << text(info->get_StdMenuEntry(id, b.put()), b) << "\n";
  com::Ptr<IPictureDisp> icon;
  HRESULT hr = info->get_ManufacturerIcon(icon.put());
  out << "ManufacturerIcon: " << Picture(hr, icon) << "\n";
  hr = info->get_DeviceIcon(icon.put());
  out << "DeviceIcon: " << Picture(hr, icon) << "\n";
  return out.str();
}

std::string Counts(const host::Session& s) {
  std::map<LONG, int> counts;
  const auto items = s.ItemsByKind();
  for (const auto& item : items) ++counts[item.kind];
  std::string text = "Items: " + std::to_string(items.size()) + "\n";
  for (LONG k = 0; k < kernel::kItemKindCount; ++k)
    text += "  " + std::string(standin::KindName(k)) + ": " + std::to_string(counts[k]) + "\n";
  return text;
}

int Run(host::Session& session, const CommandLine& line) {
  HRESULT hr = session.Open();
  if (FAILED(hr)) return Fail("creating the component's classes", hr);
  // info asks the identity answers before registering, and shows them even
  // when registration fails.
  const std::string identity = line.command == "info" ? Identity(session.info()) : "";

  // Registration, then the values given on the command line: each must
  // name a registered variable before anything is shown.
  if (FAILED(hr = session.RegisterAll())) {
    output.Put(identity);
    return Fail("registration", hr);
  }
  if (const int rc = CheckValues(session, line.values); rc >= 0) return rc;
  for (const auto& v : line.values)
    if (FAILED(hr = SetValue(session.env(), v))) return Fail("setting the value of " + v.name, hr);
  if (const int rc = CheckHidden(session.module(), session, line.hidden); rc >= 0) return rc;
  for (const auto& h : line.hidden) Hide(session.env(), h);

  if (line.command == "info") {
    output.Put(identity + Counts(session));
  } else if (line.command == "list") {
    for (const auto& item : session.ItemsByKind())
      if (line.kind < 0 || item.kind == line.kind)
        output.Put(std::string(standin::KindName(item.kind)) + " " + com::ToUtf8(item.name) + "\n");
  } else if (line.command == "dump") {
    standin::Json dump;
    if (FAILED(hr = session.Dump(&dump))) return Fail("building", hr);
    output.Put(dump.dump(2) + "\n");
  } else if (line.command == "run") {
    if (!session.Find(line.name, kernel::kMethod)) {
      Tell("no registered method " + host::Cut(line.name));
      return 1;
    }
    // Each log line is written as it is complete, so that a long run holds
    // no more than the line under way; the kernel's calls are not traced.
    // Once a line cannot be written the run ends at its next builtin call.
    standin::Script& script = session.env().script();
    script = line.script;
    script.sink = [](const standin::Json& entry) { return output.Put(entry.dump() + "\n"); };
    session.env().rec().SetTracing(false);
    hr = host::Execute(session.model(), session.env(), com::FromUtf8(line.name).value_or(u""), line.inAbort);
    script.Flush();
    output.Put(standin::Json{{"end", host::Status(hr)}}.dump() + "\n");
    if (script.BudgetSpent())
      Tell("the run was stopped: it spent its call budget of " + std::to_string(script.budget) + " builtin calls");
    return FAILED(hr) ? 1 : 0;
  } else {  // show, trace
    const auto* item = session.Find(line.name, line.kind);
    if (!item) {
      Tell("no registered item " + host::Cut(line.name));
      return 1;
    }
    session.env().rec().Reset();
    hr = session.Build(*item);
    if (line.command == "trace") {
      for (const auto& text : session.env().rec().trace()) output.Put(text + "\n");
    } else {
      output.Put(session.Describe(*item).dump(2) + "\n");
      for (const auto& e : session.env().Errors()) output.Put("error: " + e + "\n");
    }
    if (FAILED(hr)) return Fail("building " + line.name, hr);
  }
  return 0;
}

// Every argument must be well-formed UTF-8 (the kernel's texts are
// Unicode): says where one is not (exit code 2), or answers -1.
int CheckArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (const size_t at = com::Utf8Error(word); at != std::string_view::npos)
      return Usage("argument " + std::to_string(i) + " is no well-formed UTF-8 at byte " + std::to_string(at + 1) +
                   ": " + Quoted(std::string(word)));
  }
  return -1;
}

int Main(int argc, char** argv) {
  if (const int rc = CheckArguments(argc, argv); rc >= 0) return rc;
  CommandLine line;
  if (const int rc = Parse(argc, argv, &line); rc >= 0) return rc;

  host::Module module;
  std::string error;
  if (!module.Load(line.componentPath, &error)) {
    Tell("cannot load " + module.path() + ": " + error);
    return 1;
  }
  host::Session session(module);
  return Run(session, line);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that went away is an output that failed, told like any other.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  int rc = 1;
  try {
    rc = Main(argc, argv);
  } catch (const std::exception& e) {
    Tell(std::string("stopped by an unexpected error: ") + e.what());
    rc = 1;
  } catch (...) {
    Tell("stopped by an unexpected error");
    rc = 1;
  }
  if (!output.Close()) {
    Tell("cannot write the output: " + output.cause());
    return 1;
  }
  return rc;
}
