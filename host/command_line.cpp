#include "host/command_line.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "com/utf.h"
#include "host/diagnostics.h"
#include "host/session.h"
#include "standin/builtins.h"

namespace host {
namespace {

// The languages LocalizeText gives a section of.
constexpr std::string_view kLanguages[] = {"en", "fr", "de", "kt"};

// One bit per option, so that a command lists the options it takes.
enum Option : unsigned {
  kComponent = 1u << 0,
  kValue = 1u << 1,
  kHelp = 1u << 2,
  kHide = 1u << 3,
  kKind = 1u << 4,
  kScript = 1u << 5,
  kLang = 1u << 6,
  kInAbort = 1u << 7,
};

struct CommandRow {
  std::string_view word;
  Command command;
  std::string_view operand;  // the word it takes after the command word, or ""
  std::string_view lacking;  // what "WORD needs ..." says when that word is missing
  unsigned options;          // the options it takes beside those every command takes
  std::string_view help;
};

constexpr CommandRow kCommands[] = {
    {"info", Command::kInfo, "", "", 0, "identity answers and registered items per kind"},
    {"list", Command::kList, "", "", kKind, "the registered items"},
    {"show", Command::kShow, "NAME", "the NAME of an item", kKind | kHide, "builds one item and prints its attributes"},
    {"trace", Command::kTrace, "NAME", "the NAME of an item", kKind | kHide,
     "the kernel calls that building one item makes"},
    {"dump", Command::kDump, "", "", kHide, "builds every item and prints the description as JSON"},
    {"run", Command::kRun, "METHOD", "the METHOD to run", kScript | kLang | kInAbort,
     "runs the method's body against the user and device of the script; one JSON line per builtin call, "
     "then {\"end\": status}"},
};

// Where an option may stand and which commands take it.
enum class Place {
  kEvery,   // every command takes it, before or after the command word
  kEither,  // the commands that list it, before or after the command word
  kAfter,   // the commands that list it, after the command word
};

struct OptionRow {
  Option bit;
  std::string_view name;
  std::string_view alias;  // its short form, or ""
  std::string_view value;  // the name of its value in the usage; "" for an option that takes none
  Place place;
  bool repeatable;
  std::string_view help;
  // Takes the option's value (none for one that takes none) into *out:
  // answers what is wrong with it, else "".
  std::string (*take)(std::string_view value, CommandLine* out);
  // What the usage says after help, where that is made from data.
  std::string (*more)();
};

// "a, b or c" (or "a, b and c").
std::string Listed(std::span<const std::string_view> words, std::string_view last = " or ") {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i)
    text += std::string(i == 0 ? "" : i + 1 == words.size() ? last : ", ") + std::string(words[i]);
  return text;
}

// A name as the DD writes one: a letter or underscore, then letters, digits
// and underscores.
bool IsName(std::string_view text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Reads ARRAY[INDEX] (a decimal index of at most nine digits) or
// COLLECTION.MEMBER, exactly; false for anything else.
bool ParseHidden(std::string_view text, Hidden* out) {
  const size_t open = text.find('[');
  if (open != std::string_view::npos) {
    if (text.size() < open + 3 || text.back() != ']') return false;
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    if (digits.size() > 9) return false;
    for (char c : digits)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out->owner = text.substr(0, open);
    out->index = std::stoll(std::string(digits));
    out->member.clear();
    return IsName(out->owner);
  }
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return false;
  out->owner = text.substr(0, dot);
  out->member = text.substr(dot + 1);
  out->index = -1;
  return IsName(out->owner) && IsName(out->member);
}

// A path into *out: the empty one names no file.
std::string TakePath(std::string_view option, std::string_view path, std::string* out) {
  if (path.empty()) return std::string(option) + " needs a path, not ''";
  *out = path;
  return "";
}

std::string TakeComponent(std::string_view path, CommandLine* out) {
  return TakePath("--component", path, &out->componentPath);
}

std::string TakeValue(std::string_view text, CommandLine* out) {
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return "--value expects NAME=V, not " + Quoted(text);
  NamedValue given{std::string(text.substr(0, eq)), {}};
  if (const std::string wrong = GivenValue(text.substr(eq + 1), &given.value); !wrong.empty())
    return "--value " + Quoted(text) + ": " + wrong;
  out->values.push_back(std::move(given));
  return "";
}

std::string TakeHide(std::string_view text, CommandLine* out) {
  Hidden hidden;
  if (!ParseHidden(text, &hidden)) return "--hide expects ARRAY[INDEX] or COLLECTION.MEMBER, not " + Quoted(text);
  out->hidden.push_back(std::move(hidden));
  return "";
}

// The kinds' names, in the order of their numbers.
std::vector<std::string_view> KindNames() {
  std::vector<std::string_view> names;
  for (LONG k = 0; k < kernel::kItemKindCount; ++k) names.push_back(standin::KindName(k));
  return names;
}

std::string TakeKind(std::string_view text, CommandLine* out) {
  if ((out->kind = ParseKind(std::string(text))) < 0)
    return "unknown kind " + Quoted(text) + ": the kinds, numbered from 0, are " + Listed(KindNames(), " and ");
  return "";
}

std::string Kinds() { return Listed(KindNames(), ", "); }

std::string TakeScript(std::string_view path, CommandLine* out) { return TakePath("--script", path, &out->scriptPath); }

std::string TakeLang(std::string_view language, CommandLine* out) {
  for (std::string_view known : kLanguages)
    if (language == known) {
      out->language = language;
      return "";
    }
  return "--lang is " + Listed(kLanguages) + ", not " + Quoted(language);
}

std::string LanguageList() { return Listed(kLanguages); }

std::string TakeInAbort(std::string_view, CommandLine* out) {
  out->inAbort = true;
  return "";
}

constexpr OptionRow kOptions[] = {
    {kComponent, "--component", "", "PATH", Place::kEvery, false,
     "loads this module file instead of the one beside ddhost", TakeComponent, nullptr},
    {kValue, "--value", "", "NAME=V", Place::kEvery, true,
     "the kernel holds V (a number, else a text) as the variable's value", TakeValue, nullptr},
    {kKind, "--kind", "", "K", Place::kAfter, false, "only items of the kind K, by name or by number from 0 in this order: ", TakeKind, Kinds},
    {kHide, "--hide", "", "ARRAY[INDEX]|COLLECTION.MEMBER", Place::kEither, true,
     "the kernel answers no item for that element of the array or that member of the collection", TakeHide, nullptr},
    {kScript, "--script", "", "FILE", Place::kAfter, false,
     "the script the run plays; without it, an empty one", TakeScript, nullptr},
    {kLang, "--lang", "", "L", Place::kAfter, false, "the language LocalizeText gives, en by default: ", TakeLang,
     LanguageList},
    {kInAbort, "--in-abort", "", "", Place::kAfter, false, "runs the method as an abort method", TakeInAbort, nullptr},
    {kHelp, "--help", "-h", "", Place::kEvery, false, "this usage, on stdout", nullptr, nullptr},
};

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& o : kOptions)
    if (name == o.name || (!o.alias.empty() && name == o.alias)) return &o;
  return nullptr;
}

const CommandRow* FindCommand(std::string_view word) {
  for (const CommandRow& c : kCommands)
    if (word == c.word) return &c;
  return nullptr;
}

bool Takes(const CommandRow& command, const OptionRow& option) {
  return option.place == Place::kEvery || (command.options & option.bit) != 0;
}

// A word that is an option, rather than a command word, a NAME or a value
// (which may be a negative number).
bool IsOption(std::string_view word) {
  return word.size() > 1 && word[0] == '-' && !std::isdigit(static_cast<unsigned char>(word[1])) && word[1] != '.';
}

// "--kind K", "--in-abort", "[--hide H]...".
std::string Synopsis(const OptionRow& o, bool bracketed) {
  std::string text(o.name);
  if (!o.value.empty()) text += " " + std::string(o.value);
  if (!bracketed) return text;
  return "[" + text + "]" + (o.repeatable ? "..." : "");
}

// One entry of the usage: the form in a column of its own, the help beside
// it, wrapped to the width.
std::string Entry(const std::string& form, const std::string& help) {
  constexpr size_t kColumn = 25, kWidth = 80;
  std::string text = "  " + form;
  size_t line = text.size();
  if (line + 1 > kColumn) {
    text += "\n";
    line = 0;
  }
  text += std::string(kColumn - line, ' ');
  line = kColumn;
  for (size_t at = 0; at < help.size();) {
    const size_t end = std::min(help.find(' ', at), help.size());
    const std::string_view word = std::string_view(help).substr(at, end - at);
    if (line > kColumn && line + 1 + word.size() > kWidth) {
      text += "\n" + std::string(kColumn, ' ');
      line = kColumn;
    } else if (line > kColumn) {
      text += ' ';
      ++line;
    }
    text += word;
    line += word.size();
    at = end + 1;
  }
  return text + "\n";
}

std::string MakeUsage() {
  std::vector<std::string_view> everyCommand;
  for (const OptionRow& o : kOptions)
    if (o.place == Place::kEvery) everyCommand.push_back(o.name);
  std::string text = "usage: ddhost [OPTION]... COMMAND [OPTION]...\ncommands (each takes " +
                     Listed(everyCommand, " and ") + " too):\n";
  for (const CommandRow& c : kCommands) {
    std::string form(c.word);
    if (!c.operand.empty()) form += " " + std::string(c.operand);
    for (const OptionRow& o : kOptions)
      if (o.place != Place::kEvery && Takes(c, o)) form += " " + Synopsis(o, true);
    text += Entry(form, std::string(c.help));
  }
  text += "options, before or after the command word unless said otherwise:\n";
  for (const OptionRow& o : kOptions) {
    std::string form = Synopsis(o, false), help;
    if (!o.alias.empty()) form += ", " + std::string(o.alias);
    if (o.place != Place::kEvery) {
      help = "(";
      for (const CommandRow& c : kCommands)
        if (Takes(c, o)) help += (help.size() > 1 ? ", " : "") + std::string(c.word);
      help += o.place == Place::kAfter ? "; after the command word) " : ") ";
    }
    help += o.help;
    if (o.more) help += o.more();
    text += Entry(form, help);
  }
  return text;
}

// An option as it was given.
struct Given {
  const OptionRow* option;
  std::string value;
  bool beforeCommand;
};

}  // namespace

const std::string& UsageText() {
  static const std::string usage = MakeUsage();
  return usage;
}

Parsed ParseCommandLine(const std::vector<std::string>& args, CommandLine* out) {
  Parsed parsed;
  // The kernel's texts are Unicode: an argument that is no UTF-8 is told
  // where it goes wrong, before anything else.
  for (size_t i = 0; i < args.size(); ++i)
    if (const size_t at = com::Utf8Error(args[i]); at != std::string_view::npos) {
      parsed.wrong = "argument " + std::to_string(i + 1) + " is no well-formed UTF-8 at byte " +
                     std::to_string(at + 1) + ": " + Quoted(args[i], at);
      return parsed;
    }

  // The words in order: the first mistake among them is the one told,
  // unless the usage is asked for anywhere.
  std::string wrong;
  auto note = [&wrong](std::string what) {
    if (wrong.empty()) wrong = std::move(what);
  };
  const CommandRow* command = nullptr;
  bool operand = false;
  std::vector<Given> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!IsOption(word)) {
      if (!command) {
        if (!(command = FindCommand(word))) note("unknown command " + Quoted(word));
      } else if (!command->operand.empty() && !operand) {
        out->name = word;
        operand = true;
      } else {
        note("unexpected argument " + Quoted(word));
      }
      continue;
    }
    const size_t eq = word.find('=');
    const OptionRow* option = FindOption(std::string_view(word).substr(0, eq));
    if (!option) {
      note("unknown option " + Quoted(word));
      continue;
    }
    const std::string name(option->name);
    if (eq != std::string::npos && option->value.empty()) {
      note(word.substr(0, eq) + " takes no value");  // as it was written: -h=1 or --help=1
      continue;
    }
    if (option->bit == kHelp) {
      parsed.help = true;
      continue;
    }
    Given g{option, "", command == nullptr};
    if (!option->value.empty()) {
      // After an equals sign, or the next word; "--kind=" gives none.
      const bool attached = eq != std::string::npos;
      if (attached ? eq + 1 == word.size() : i + 1 == args.size() || IsOption(args[i + 1])) {
        note(name + " needs a value");
        continue;
      }
      g.value = attached ? word.substr(eq + 1) : args[++i];
    }
    given.push_back(std::move(g));
  }
  if (parsed.help) return parsed;
  if (!wrong.empty()) {
    parsed.wrong = wrong;
    return parsed;
  }
  if (!command) {
    parsed.wrong = "no command given";
    return parsed;
  }
  out->command = command->command;
  const std::string word(command->word);

  // Each option where it stands, as often as it may be given.
  unsigned seen = 0;
  for (const Given& g : given) {
    const OptionRow& o = *g.option;
    const std::string name(o.name);
    if (!Takes(*command, o))
      parsed.wrong = word + " takes no " + name;
    else if (o.place == Place::kAfter && g.beforeCommand)
      parsed.wrong = name + " goes after the command word";
    else if (!o.repeatable && (seen & o.bit) != 0)
      parsed.wrong = name + " is given more than once";
    if (!parsed.wrong.empty()) return parsed;
    seen |= o.bit;
  }
  if (!command->operand.empty() && !operand) {
    parsed.wrong = word + " needs " + std::string(command->lacking);
    return parsed;
  }
  for (const Given& g : given)
    if (!(parsed.wrong = g.option->take(g.value, out)).empty()) return parsed;
  return parsed;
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

}  // namespace host
