#include "host/script.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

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
    if (!Integer(w[1], -2147483647L - 1, 2147483647L, &n)) return "select takes an integer, not " + w[1];
    script->selections.push_back(static_cast<LONG>(n));
    return "";
  }
  if (verb == "value") {
    if (w.size() != 2) return "value takes one number";
    const std::optional<standin::Number> number = standin::ParseNumber(w[1]);
    if (!number) return "value takes a number, not " + w[1];
    script->values.push_back(*number);
    return "";
  }
  if (verb == "rc") {
    if (w.size() < 3) return "rc takes a command number and at least one response code";
    long command = 0;
    if (!Integer(w[1], 0, 65535, &command)) return "rc takes a command number, not " + w[1];
    for (size_t i = 2; i < w.size(); ++i) {
      if (!Integer(w[i], 0, 255, &n)) return "a response code is 0 to 255, not " + w[i];
      script->replies[static_cast<LONG>(command)].push_back(static_cast<BYTE>(n));
    }
    return "";
  }
  if (verb == "abort") {
    if (w.size() < 2 || w.size() > 3) return "abort takes a builtin and, optionally, which call of it";
    bool known = false;
    for (const char* b : kBuiltins) known = known || w[1] == b;
    if (!known) return "abort names no builtin: " + w[1];
    n = 1;
    if (w.size() == 3 && !Integer(w[2], 1, 1000000000L, &n)) return "abort counts calls from 1, not " + w[2];
    script->aborts.push_back({w[1], static_cast<int>(n)});
    return "";
  }
  return "unknown statement " + verb;
}

}  // namespace

std::string ReadScript(std::istream& in, standin::Script* script) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line.substr(0, line.find('#')));  // a # begins a comment
    std::vector<std::string> w;
    for (std::string word; words >> word;) {
      if (word.find('\0') != std::string::npos)
        return "line " + std::to_string(number) + ": a word holds a NUL byte";
      w.push_back(word);
    }
    if (w.empty()) continue;
    const std::string wrong = Statement(w, script);
    if (!wrong.empty()) return "line " + std::to_string(number) + ": " + wrong;
  }
  return "";
}

}  // namespace host
