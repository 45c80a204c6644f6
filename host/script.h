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
// A # begins a comment, to the end of its line; blank lines are ignored.
#pragma once

#include <istream>
#include <string>

#include "standin/builtins.h"

namespace host {

// Reads every line into *script; on a line it does not understand, answers
// "line N: what is wrong" (and *script holds the lines before it), else "".
std::string ReadScript(std::istream& in, standin::Script* script);

}  // namespace host
