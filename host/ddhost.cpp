// ddhost: loads the component the way the kernel does and shows what it
// answers: the identity answers, the registered items, one item's
// attributes or the kernel calls that build it, the whole description, or a
// method's run against a scripted user and device. Its command line is
// host/command_line.h's table, its usage made from that table.
//
// Every argument, and every line of a script, must be well-formed UTF-8.
// A command line it does not understand is answered on stderr with what is
// wrong and a line that points to --help, and exit code 2, and so is a
// script it cannot read or understand (without the pointer); a failing load,
// registration or build with exit code 1, and so is output that could not
// be written (told, unless the reader of a pipe went away).
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "com/utf.h"
#include "host/command_line.h"
#include "host/diagnostics.h"
#include "host/hidden.h"
#include "host/script.h"
#include "host/session.h"

namespace {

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
  // Whether the output failed because the reader of a pipe went away, as
  // `head -1` does once it has its line: a write after that fails so.
  bool gone() const { return error_ == EPIPE; }

 private:
  void Failed() {
    failed_ = true;
    error_ = errno;
    cause_ = errno ? std::strerror(errno) : "the output failed";
  }
  bool failed_ = false;
  int error_ = 0;
  std::string cause_;
};

Output output;

// One diagnostic line on stderr, with no byte in it that a terminal would act
// on.
void Tell(const std::string& what) { std::cerr << "ddhost: " << host::Printable(what) << "\n"; }

// What is wrong with the command line, then where the usage is; exit code 2.
int Usage(const std::string& what) {
  Tell(what);
  std::cerr << "Try 'ddhost --help' for more information.\n";
  return 2;
}

// The builtin calls a run may make, over all its runs, before it is stopped.
constexpr long kCallBudget = 1000000;

int Fail(const std::string& what, HRESULT hr) {
  Tell(what + " failed with " + host::Status(hr));
  return 1;
}

std::string Text(BSTR s) { return com::ToUtf8(com::View(s)); }

// Checks that every given value names a registered variable; says which
// does not (exit code 2), or answers -1.
int CheckValues(const host::Session& s, const std::vector<host::NamedValue>& values) {
  for (const auto& v : values)
    if (!s.Find(v.name, kernel::kVariable)) {
      Tell("--value names no registered variable: " + host::Quoted(v.name));
      return 2;
    }
  return -1;
}

void Hide(standin::Environment& env, const host::Hidden& h) {
  if (h.member.empty())
    env.HideElement(com::FromUtf8(h.owner).value_or(u""), h.index);  // a name, as the command line checks
  else
    env.HideMember(com::FromUtf8(h.owner).value_or(u""), com::FromUtf8(h.member).value_or(u""));
}

HRESULT SetValue(standin::Environment& env, const host::NamedValue& given) {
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

// run: the method's body against the script's user and device. Each log
// line is written as it is complete, so that a long run holds no more than
// the line under way; the kernel's calls are not traced. Once a line cannot
// be written the run ends at its next builtin call.
int RunMethod(host::Session& session, const host::CommandLine& line, const standin::Script& runScript) {
  if (!session.Find(line.name, kernel::kMethod)) {
    Tell("no registered method " + host::Quoted(line.name));
    return 1;
  }
  standin::Script& script = session.env().script();
  script = runScript;
  script.sink = [](const standin::Json& entry) { return output.Put(entry.dump() + "\n"); };
  session.env().rec().SetTracing(false);
  const HRESULT hr =
      host::Execute(session.model(), session.env(), com::FromUtf8(line.name).value_or(u""), line.inAbort);
  script.Flush();
  output.Put(standin::Json{{"end", host::Status(hr)}}.dump() + "\n");
  if (script.BudgetSpent())
    Tell("the run was stopped: it spent its call budget of " + std::to_string(script.budget) + " builtin calls");
  return FAILED(hr) ? 1 : 0;
}

// show and trace: one item built, and its attributes with the error
// report's texts beside them as "errors", in one JSON document, or the kernel
// calls that built it.
int ShowItem(host::Session& session, const host::CommandLine& line) {
  const auto* item = session.Find(line.name, line.kind);
  if (!item) {
    Tell("no registered item " + host::Quoted(line.name));
    return 1;
  }
  session.env().rec().Reset();
  const HRESULT hr = session.Build(*item);
  if (line.command == host::Command::kTrace) {
    for (const auto& text : session.env().rec().trace()) output.Put(text + "\n");
  } else {
    standin::Json shown = session.Describe(*item);
    shown["errors"] = session.Errors();
    output.Put(shown.dump(2) + "\n");
  }
  return FAILED(hr) ? Fail("building " + line.name, hr) : 0;
}

int Run(host::Session& session, const host::CommandLine& line, const standin::Script& runScript) {
  HRESULT hr = session.Open();
  if (FAILED(hr)) return Fail("creating the component's classes", hr);
  // info asks the identity answers before registering, and shows them even
  // when registration fails.
  const std::string identity = line.command == host::Command::kInfo ? Identity(session.info()) : "";

  // Registration, then the values given on the command line: each must
  // name a registered variable before anything is shown.
  if (FAILED(hr = session.RegisterAll())) {
    output.Put(identity);
    return Fail("registration", hr);
  }
  if (const int rc = CheckValues(session, line.values); rc >= 0) return rc;
  for (const auto& v : line.values)
    if (FAILED(hr = SetValue(session.env(), v))) return Fail("setting the value of " + v.name, hr);
  const host::HiddenCheck hidden = host::CheckHidden(session, line.hidden);
  if (FAILED(hidden.hr)) return Fail(hidden.failed, hidden.hr);
  if (!hidden.wrong.empty()) {
    Tell(hidden.wrong);
    return 2;
  }
  for (const auto& h : line.hidden) Hide(session.env(), h);

  switch (line.command) {
    case host::Command::kInfo:
      output.Put(identity + Counts(session));
      return 0;
    case host::Command::kList:
      for (const auto& item : session.ItemsByKind())
        if (line.kind < 0 || item.kind == line.kind)
          output.Put(std::string(standin::KindName(item.kind)) + " " + com::ToUtf8(item.name) + "\n");
      return 0;
    case host::Command::kDump: {
      standin::Json dump;
      if (FAILED(hr = session.Dump(&dump))) return Fail("building", hr);
      output.Put(dump.dump(2) + "\n");
      return 0;
    }
    case host::Command::kRun: return RunMethod(session, line, runScript);
    case host::Command::kShow:
    case host::Command::kTrace: return ShowItem(session, line);
  }
  return 1;  // every command has its branch above
}

// Reads a run's script into *script: answers -1, or the exit code once what
// is wrong is told. A script that cannot be read or understood is no
// mistake of the command line, so no usage follows.
int ReadScript(const host::CommandLine& line, standin::Script* script) {
  script->language = line.language;
  script->budget = kCallBudget;  // a run that never ends fails instead
  if (line.scriptPath.empty()) return -1;
  const host::ScriptFile read = host::ReadScriptFile(line.scriptPath, script);
  if (!read.cause.empty()) {
    Tell("cannot read the script " + host::QuotedPath(line.scriptPath) + ": " + read.cause);
    return 2;
  }
  if (!read.wrong.empty()) {
    Tell(host::QuotedPath(line.scriptPath) + ": " + read.wrong);
    return 2;
  }
  return -1;
}

int Main(int argc, char** argv) {
  host::CommandLine line;
  const host::Parsed parsed = host::ParseCommandLine({argv + 1, argv + argc}, &line);
  if (parsed.help) return output.Put(host::UsageText()), 0;
  if (!parsed.wrong.empty()) return Usage(parsed.wrong);
  standin::Script script;
  if (line.command == host::Command::kRun)
    if (const int rc = ReadScript(line, &script); rc >= 0) return rc;

  host::Module module;
  std::string error;
  if (!module.Load(line.componentPath, &error)) {
    Tell("cannot load " + host::QuotedPath(module.path()) + ": " + error);
    return 1;
  }
  host::Session session(module);
  return Run(session, line, script);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that went away is an output that failed (and ends ddhost with
  // exit code 1), not a signal.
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
    if (!output.gone()) Tell("cannot write the output: " + output.cause());
    return 1;
  }
  return rc;
}
