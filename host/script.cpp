/*
 * Parses a script of select, value, rc and abort lines into a standin::Script. ScriptReader takes
 * bytes in chunks of any size and finishes a line at each newline. Line strips a first-line
 * byte-order mark, checks the UTF-8, cuts a # comment and splits the words, and Statement adds
 * them to the script. The first error is kept with its line number and returned again by every
 * later Read and End.
 */
#include "host/script.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "com/utf.h"
#include "host/diagnostics.h"

namespace host {
namespace {

// The builtins a user can abort during: every member of IBuiltins.
constexpr const char* kBuiltins[] = {
    "Aborted",          "AbortMethods",     "SetMaskAction",  "SetAction",       "SetMaskAction2",
    "SetAction2",       "Acknowledge",      "AddAbortMethod", "AssignFloat",     "Delay",
    "DisplayResponseStatus", "GetDoubleValue", "GetDevVarValue", "GetLocalVarValue", "GetMoreStatus",
    "AssignInteger",    "GetIntegerValue",  "ProcessAbort",   "PutMessage",      "RemoveAbortMethod",
    "SelectFromList",   "Send",             "SendCommand",    "VarId",           "LocalizeText",
    "SetLocals",
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The highest call number an abort line counts to.
constexpr long kMostCalls = 1000000000L;

// Accepts only a whole base-10 word within [lowest, highest]. For "12x", strtol stops at 'x', so
// the word fails. errno is cleared first so that a stale ERANGE cannot fail a good word.
bool Integer(const std::string& word, long lowest, long highest, long* out) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || v < lowest || v > highest) return false;
  *out = v;
  return true;
}

// What is wrong with one line's words, or "".
std::string Statement(const std::vector<std::string>& w, standin::Script* script) {
  const std::string& verb = w[0];
  long n = 0;
  if (verb == "select") {
    if (w.size() != 2) return "select takes one index";
    if (!Integer(w[1], -2147483647L - 1, 2147483647L, &n)) return "select takes an integer, not " + Quoted(w[1]);
    script->selections.push_back(static_cast<LONG>(n));
    return "";
  }
  if (verb == "value") {
    if (w.size() != 2) return "value takes one number";
    bool beyond = false;
    const std::optional<standin::Number> number = standin::ParseNumber(w[1], &beyond);
    if (beyond) return "value " + Quoted(w[1]) + " is beyond the range of a Single";
    if (!number) return "value takes a number, not " + Quoted(w[1]);
    script->values.push_back(*number);
    return "";
  }
  if (verb == "rc") {
    if (w.size() < 3) return "rc takes a command number and at least one response code";
    long command = 0;
    if (!Integer(w[1], 0, 65535, &command)) return "rc takes a command number, not " + Quoted(w[1]);
    for (size_t i = 2; i < w.size(); ++i) {
      if (!Integer(w[i], 0, 255, &n)) return "a response code is 0 to 255, not " + Quoted(w[i]);
      // Codes are appended, so rc lines for one command add up: "rc 5 1" then "rc 5 2" leave
      // replies[5] = {1, 2}.
      script->replies[static_cast<LONG>(command)].push_back(static_cast<BYTE>(n));
    }
    return "";
  }
  if (verb == "abort") {
    if (w.size() < 2 || w.size() > 3) return "abort takes a builtin and, optionally, which call of it";
    bool known = false;
    for (const char* b : kBuiltins) known = known || w[1] == b;
    if (!known) return "abort names no builtin: " + Quoted(w[1]);
    n = 1;
    if (w.size() == 3 && !Integer(w[2], 1, kMostCalls, &n))
      return "abort counts calls from 1 to " + std::to_string(kMostCalls) + ", not " + Quoted(w[2]);
    // Calls go into a set, so naming one call twice counts once. A bare "abort Send" marks call 1.
    script->aborts[w[1]].insert(static_cast<int>(n));
    return "";
  }
  return "unknown statement " + Quoted(verb);
}

// What is wrong with one line, or "".
std::string Line(std::string_view line, bool first, standin::Script* script) {
  // The first line's bytes are counted after its byte-order mark, as an
  // editor shows the line.
  if (first && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
  // This runs before the comment is cut, so a malformed byte after # fails the line too. The
  // reported position is 1-based and counted after any removed mark.
  if (const size_t at = com::Utf8Error(line); at != std::string_view::npos)
    return "byte " + std::to_string(at + 1) + " is no well-formed UTF-8";
  line = line.substr(0, line.find('#'));  // a # begins a comment
  std::vector<std::string> w;
  for (size_t at = 0; at < line.size();) {
    if (std::isspace(static_cast<unsigned char>(line[at]))) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    const std::string_view word = line.substr(at, end - at);
    if (word.find('\0') != std::string_view::npos) return "a word holds a NUL byte";
    w.emplace_back(word);
    at = end;
  }
  return w.empty() ? "" : Statement(w, script);
}

}  // namespace

// Gives 3 when the first line opens with a byte-order mark, and 0 otherwise, so the mark never
// counts toward a line's length.
std::size_t ScriptReader::Mark(std::string_view line) const {
  return number_ == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
}

std::string ScriptReader::TooLong() { return "longer than " + std::to_string(kMaxLineBytes) + " bytes"; }

std::string ScriptReader::At(const std::string& wrong) const {
  return "line " + std::to_string(number_) + ": " + wrong;
}

std::string ScriptReader::Read(std::string_view bytes) {
  if (!wrong_.empty()) return wrong_;
  for (const char b : bytes) {
    if (++total_ > kMaxScriptBytes)
      return wrong_ = At("the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
    if (b == '\n') {
      if (const std::string wrong = Done(true); !wrong.empty()) return wrong;
      continue;
    }
    // Room for the line, the CR of a CRLF end and, before the first line, a
    // byte-order mark: none of them counts towards the line's length.
    if (line_.size() == kMaxLineBytes + 1 + Mark(line_)) return wrong_ = At(TooLong());
    line_ += b;
  }
  return "";
}

// Finishes a last line that has no newline, keeping any trailing CR; an empty one parses to
// nothing.
std::string ScriptReader::End() { return wrong_.empty() ? Done(false) : wrong_; }

std::string ScriptReader::Done(bool newline) {
  std::string_view line = line_;
  if (newline && !line.empty() && line.back() == '\r') line.remove_suffix(1);  // a CRLF end
  if (line.size() - Mark(line) > kMaxLineBytes) return wrong_ = At(TooLong());
  if (const std::string wrong = Line(line, number_ == 1, script_); !wrong.empty()) return wrong_ = At(wrong);
  line_.clear();
  ++number_;
  return "";
}

std::string ReadScript(std::istream& in, standin::Script* script) {
  ScriptReader reader(script);
  char block[1 << 14];
  for (;;) {
    in.read(block, sizeof block);
    // A short last block sets failbit, but gcount still gives its bytes. The next read then gets 0
    // and ends the loop.
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    if (const std::string wrong = reader.Read({block, got}); !wrong.empty()) return wrong;
  }
  return reader.End();
}

ScriptFile ReadScriptFile(const std::string& path, standin::Script* script) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  // The system's words for the last failure.
  auto cause = [] { return std::string(errno ? std::strerror(errno) : "the read failed"); };
  ScriptFile result;
  // errno is cleared before fopen and before each fread, so cause reports only this call's
  // failure.
  errno = 0;
  const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    result.cause = cause();
    return result;
  }
  ScriptReader reader(script);
  char block[1 << 14];
  for (;;) {
    errno = 0;
    const std::size_t got = std::fread(block, 1, sizeof block, file.get());
    // fread returns 0 both at the end and on an error, so the error flag is checked before 0 is
    // taken as the end.
    if (std::ferror(file.get())) {
      result.cause = cause();  // a directory, say
      return result;
    }
    if (got == 0) break;
    // cause holds a failure to open or read the file; wrong holds what is wrong with the script's
    // contents.
    if (!(result.wrong = reader.Read({block, got})).empty()) return result;
  }
  result.wrong = reader.End();
  return result;
}

}  // namespace host
