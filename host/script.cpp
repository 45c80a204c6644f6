#include "host/script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "com/utf.h"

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
    if (!Integer(w[1], -2147483647L - 1, 2147483647L, &n)) return "select takes an integer, not " + Cut(w[1]);
    script->selections.push_back(static_cast<LONG>(n));
    return "";
  }
  if (verb == "value") {
    if (w.size() != 2) return "value takes one number";
    bool beyond = false;
    const std::optional<standin::Number> number = standin::ParseNumber(w[1], &beyond);
    if (beyond) return "value " + Cut(w[1]) + " is beyond the range of a Single";
    if (!number) return "value takes a number, not " + Cut(w[1]);
    script->values.push_back(*number);
    return "";
  }
  if (verb == "rc") {
    if (w.size() < 3) return "rc takes a command number and at least one response code";
    long command = 0;
    if (!Integer(w[1], 0, 65535, &command)) return "rc takes a command number, not " + Cut(w[1]);
    for (size_t i = 2; i < w.size(); ++i) {
      if (!Integer(w[i], 0, 255, &n)) return "a response code is 0 to 255, not " + Cut(w[i]);
      script->replies[static_cast<LONG>(command)].push_back(static_cast<BYTE>(n));
    }
    return "";
  }
  if (verb == "abort") {
    if (w.size() < 2 || w.size() > 3) return "abort takes a builtin and, optionally, which call of it";
    bool known = false;
    for (const char* b : kBuiltins) known = known || w[1] == b;
    if (!known) return "abort names no builtin: " + Cut(w[1]);
    n = 1;
    if (w.size() == 3 && !Integer(w[2], 1, 1000000000L, &n)) return "abort counts calls from 1, not " + Cut(w[2]);
    script->aborts[w[1]].insert(static_cast<int>(n));
    return "";
  }
  return "unknown statement " + Cut(verb);
}

// What is wrong with one line, or "".
std::string Line(std::string_view line, bool first, standin::Script* script) {
  if (const size_t at = com::Utf8Error(line); at != std::string_view::npos)
    return "byte " + std::to_string(at + 1) + " is no well-formed UTF-8";
  if (first && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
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

// Whether a well-formed sequence is a letter a terminal does not show as
// one: a C1 control, or an invisible mark that moves or hides text (the
// zero-width and direction marks, the direction embeddings, overrides and
// isolates, the byte-order mark).
bool Hidden(std::string_view sequence) {
  const std::u16string letter = com::FromUtf8(sequence).value_or(u"");
  if (letter.size() != 1) return false;
  const char16_t c = letter[0];
  return (c >= 0x80 && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

std::string ReadScript(std::istream& in, standin::Script* script) {
  std::string line;
  line.reserve(kMaxLineBytes);
  size_t number = 1, total = 0;
  auto at = [&number](const std::string& wrong) { return "line " + std::to_string(number) + ": " + wrong; };
  char block[1 << 14];
  for (;;) {
    in.read(block, sizeof block);
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0) break;
    for (size_t i = 0; i < got; ++i) {
      if (++total > kMaxScriptBytes) return at("the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
      if (block[i] != '\n') {
        if (line.size() == kMaxLineBytes) return at("longer than " + std::to_string(kMaxLineBytes) + " bytes");
        line += block[i];
        continue;
      }
      if (const std::string wrong = Line(line, number == 1, script); !wrong.empty()) return at(wrong);
      line.clear();
      ++number;
    }
  }
  if (const std::string wrong = Line(line, number == 1, script); !wrong.empty()) return at(wrong);
  return "";
}

std::string GivenValue(std::string_view text, com::Variant* value) {
  bool beyond = false;
  const std::optional<standin::Number> number = standin::ParseNumber(text, &beyond);
  if (beyond) return "the number is beyond the range of a Single";
  if (!number) {
    const std::optional<std::u16string> written = com::FromUtf8(text);
    if (!written) return "the text is no well-formed UTF-8";
    com::Variant v;
    v.get()->vt = VT_BSTR;
    v.get()->bstrVal = com::Bstr(*written).detach();
    *value = std::move(v);
  } else if (const double d = number->value; d == std::trunc(d) && d >= INT32_MIN && d <= INT32_MAX &&
                                             (d < INT16_MIN || d > INT16_MAX)) {
    *value = com::Variant::I4(static_cast<LONG>(d));
  } else {
    *value = standin::Stored(*number);  // as a value line's number
  }
  return "";
}

std::string Cut(std::string_view word) {
  if (word.size() <= kQuotedBytes) return std::string(word);
  size_t end = kQuotedBytes;
  while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;  // not inside a character
  return std::string(word.substr(0, end)) + "...";
}

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto escape = [&out](unsigned char b) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", b);
    out += hex;
  };
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F) escape(b); else out += static_cast<char>(b);
      ++i;
      continue;
    }
    const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    const std::string_view sequence = text.substr(i, n);
    if (sequence.size() != n || com::Utf8Error(sequence) != std::string_view::npos) {
      escape(b);  // a byte of no well-formed sequence, on its own
      ++i;
    } else if (Hidden(sequence)) {
      for (char c : sequence) escape(static_cast<unsigned char>(c));
      i += n;
    } else {
      out += sequence;
      i += n;
    }
  }
  return out;
}

}  // namespace host
