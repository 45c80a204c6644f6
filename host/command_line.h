// ddhost's command line: each command with the NAME it takes and the options
// it takes, and each option with its value, where it may stand and what it
// sets, stand once in a table; the usage text, the parse and every message
// about the command line come from it.
//
//   ddhost [OPTION]... COMMAND [OPTION]...
//
// An option's value follows it as the next word (`--kind Menu`) or after an
// equals sign (`--kind=Menu`); a next word that is itself an option is never
// taken as a value. --component, --value and --help go with every command,
// before or after the command word; --hide with the commands that take it,
// before or after; any other option after the command word of a command
// that takes it. Every option but --value and --hide is given at most once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "com/ptr.h"

namespace host {

enum class Command { kInfo, kList, kShow, kTrace, kDump, kRun };

// A value given on the command line for a variable: --value NAME=V.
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

// The command line, understood.
struct CommandLine {
  Command command = Command::kInfo;
  std::string name;  // show, trace: the item; run: the method
  LONG kind = -1;    // list, show, trace: -1 for every kind
  std::string componentPath;
  std::vector<NamedValue> values;
  std::vector<Hidden> hidden;  // dump, show, trace
  // run
  std::string scriptPath;
  std::string language = "en";
  bool inAbort = false;
};

// What a command line asks for: the usage, or what *out holds; or what is
// wrong with it.
struct Parsed {
  bool help = false;  // --help or -h, wherever it stands
  std::string wrong;  // what is wrong with the command line, "" when it is understood
};

// Reads the arguments that follow the program's name into *out. Every
// argument must be well-formed UTF-8.
Parsed ParseCommandLine(const std::vector<std::string>& args, CommandLine* out);

// The usage: the commands and the options, as --help prints it and as it
// follows what is wrong with a command line.
const std::string& UsageText();

// The value a variable is given by --value NAME=V, into *value: V written as
// a number the way a value line writes one is held as a number (an integral
// one as a 16-bit integer where it fits, else as a 32-bit one where that
// fits; any other as a Single), any other V as a text. Answers what is wrong
// with V (a number beyond a Single's range, or a text that is no
// well-formed UTF-8), else "".
std::string GivenValue(std::string_view text, com::Variant* value);

}  // namespace host
