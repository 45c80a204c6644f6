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
// byte-order mark before the first line is skipped. The script is read in
// bounded memory: a line longer than kMaxLineBytes, or a script longer than
// kMaxScriptBytes, is refused where it passes the limit.
//
// Also here: the value ddhost's --value gives a variable, and how ddhost's
// diagnostics show the words they quote.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "com/ptr.h"
#include "standin/builtins.h"

namespace host {

inline constexpr std::size_t kMaxLineBytes = 4096;
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

// Reads every line into *script; on a line it does not understand, answers
// "line N: what is wrong" (and *script holds the lines before it), else "".
std::string ReadScript(std::istream& in, standin::Script* script);

// The value a variable is given by --value NAME=V, into *value: V written as
// a number the way a value line writes one is held as a number (an integral
// one as a 16-bit integer where it fits, else as a 32-bit one where that
// fits; any other as a Single), any other V as a text. Answers what is wrong
// with V (a number beyond a Single's range, or a text that is no
// well-formed UTF-8), else "".
std::string GivenValue(std::string_view text, com::Variant* value);

// A word as a diagnostic quotes it: at most kQuotedBytes bytes of it, cut at
// a character and marked "...", when it is longer.
inline constexpr std::size_t kQuotedBytes = 64;
std::string Cut(std::string_view word);

// A diagnostic as it may reach a terminal: every byte of a control (C0, DEL
// and the C1 controls) or of an invisible mark that moves or hides text
// (such as a byte-order mark or a direction override), and every byte of no
// well-formed UTF-8 sequence, written as \xHH; all else as it is.
std::string Printable(std::string_view text);

}  // namespace host
