// The script of a method run: what the user answers and the device replies,
// one statement a line, read into the stand-in's script state.
//
//   select N         the next SelectFromList answer
//   value X          the next value entered at a value prompt (a number as
//                    standin::ParseNumber reads one: nan, inf and -inf included)
//   rc CMD CODE...   the next sends of command CMD answer these response codes, then 0
//   abort OP [K]     the user aborts during the K-th call (default 1, counted over all
//                    runs) of the builtin OP
//
// A # begins a comment, to the end of its line; blank lines are ignored. A
// byte-order mark before the first line is skipped, and so is the CR of a
// CRLF line end. The script is read in bounded memory: a line longer than
// kMaxLineBytes (neither its end nor the byte-order mark counted), or a
// script longer than kMaxScriptBytes, is refused where it passes the limit.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "standin/builtins.h"

namespace host {

inline constexpr std::size_t kMaxLineBytes = 4096;
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

// Reads a script handed over in blocks of any size, line by line as each is
// complete, into *script. Once a line is not understood, *script holds the
// lines before it and every later call answers what is wrong with it.
class ScriptReader {
 public:
  explicit ScriptReader(standin::Script* script) : script_(script) {}

  // The next bytes of the script: answers "line N: what is wrong" for the
  // first line not understood, else "".
  std::string Read(std::string_view bytes);
  // The end of the script, which ends its last line.
  std::string End();

 private:
  std::string Done(bool newline);
  std::string At(const std::string& wrong) const;
  // The length of the byte-order mark that begins the first line, else 0.
  std::size_t Mark(std::string_view line) const;
  static std::string TooLong();

  standin::Script* script_;
  std::string line_;
  std::size_t number_ = 1, total_ = 0;
  std::string wrong_;
};

// Reads every line of the stream into *script: "line N: what is wrong" for
// the first line not understood, else "".
std::string ReadScript(std::istream& in, standin::Script* script);

// What reading a script file came to.
struct ScriptFile {
  std::string cause;  // why the file could not be opened or read, in the system's words; "" when it was read
  std::string wrong;  // "line N: what is wrong" for the first line not understood; "" for none
};
ScriptFile ReadScriptFile(const std::string& path, standin::Script* script);

}  // namespace host
