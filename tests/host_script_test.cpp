// What ddhost reads in its own process: a script's lines and words, the
// values --value gives, and how its diagnostics show the words they quote.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ddhost_runner.h"
#include "host/command_line.h"
#include "host/diagnostics.h"
#include "host/script.h"

namespace {

using hostrun::Bytes;

TEST(HostScript, ReadsEachStatementAndTellsTheFirstBadLine) {
  standin::Script s;
  std::istringstream good("select -1\nvalue nan\nvalue 4.5   # a reading\n  # a note\nrc 40 3 0\nabort Delay 2\nabort Send\n");
  EXPECT_EQ(host::ReadScript(good, &s), "");
  EXPECT_EQ(s.selections, std::deque<LONG>{-1});
  ASSERT_EQ(s.values.size(), 2u);
  EXPECT_TRUE(std::isnan(s.values[0].value) && std::isnan(s.values[0].single));
  EXPECT_EQ(s.values[1].value, 4.5);
  EXPECT_EQ(s.replies[40], (std::deque<BYTE>{3, 0}));
  EXPECT_EQ(s.aborts, (std::map<std::string, std::set<int>, std::less<>>{{"Delay", {2}}, {"Send", {1}}}));
  const struct {
    std::string text;
    std::string wrong;
  } kBad[] = {
      {"pick 1", "line 1: unknown statement pick"},
      {"\nselect x", "line 2: select takes an integer, not x"},
      {"value", "line 1: value takes one number"},
      {"value 4mA", "line 1: value takes a number, not 4mA"},
      {"rc 40", "line 1: rc takes a command number and at least one response code"},
      {"abort Dance", "line 1: abort names no builtin: Dance"},
      {"abort Delay 0", "line 1: abort counts calls from 1 to 1000000000, not 0"},
      {Bytes("abort Delay\0"), "line 1: a word holds a NUL byte"},
      {Bytes("select 0\nvalue 4\0.5"), "line 2: a word holds a NUL byte"},
      {"select 0\n\n  caf\xE9 1", "line 3: byte 6 is no well-formed UTF-8"},
      {"\xED\xA0\x80", "line 1: byte 1 is no well-formed UTF-8"},
      // A byte-order mark is skipped where an editor writes one, at the start.
      {"\xEF\xBB\xBFselect 1\n\xEF\xBB\xBFselect 2", "line 2: unknown statement '\\xef\\xbb\\xbfselect'"},
      // The first line's bytes count from after its mark, as an editor shows
      // them; on a later line, a mark is a letter like any other.
      {"\xEF\xBB\xBFselect \xFF", "line 1: byte 8 is no well-formed UTF-8"},
      {"select 1\n\xEF\xBB\xBFselect \xFF", "line 2: byte 11 is no well-formed UTF-8"},
      {"select 1\nvalue " + std::string(200, '9') + "x", "line 2: value takes a number, not " + std::string(64, '9') + "..."},
  };
  for (const auto& c : kBad) {
    standin::Script t;
    std::istringstream in(c.text);
    EXPECT_EQ(host::ReadScript(in, &t), c.wrong) << c.text;
  }
}

// A script is read in bounded memory: a line of up to 4096 bytes (its
// newline not counted) and a script of up to 16 MiB are read, one byte more
// is refused there.
TEST(HostScript, LinesAndScriptsAreReadUpToTheirLimits) {
  const std::string fill(4096 - 9, ' ');
  const struct {
    std::string text;
    std::string wrong;
  } kCases[] = {
      {"select 1" + fill + "#\nselect 2", ""},
      {"select 1" + fill + "##\nselect 2", "line 1: longer than 4096 bytes"},
      {"select 1\nselect 1" + fill + "# \r", "line 2: longer than 4096 bytes"},
      // Neither a CRLF line end nor the byte-order mark before the first line
      // counts towards the line.
      {"select 1" + fill + "#\r\nselect 2\r\n", ""},
      {"select 1" + fill + "##\r\nselect 2", "line 1: longer than 4096 bytes"},
      {"select 1\r\nselect 1" + fill + "#\r\r\n", "line 2: longer than 4096 bytes"},
      {"\xEF\xBB\xBFselect 1" + fill + "#\r\nselect 2", ""},
      {"\xEF\xBB\xBFselect 1" + fill + "##\nselect 2", "line 1: longer than 4096 bytes"},
      {"select 1\n\xEF\xBB\xBFselect 1" + fill.substr(1), "line 2: longer than 4096 bytes"},  // not the first line
      // A CR that ends the script ends no line.
      {"select 1" + fill + "#\r", "line 1: longer than 4096 bytes"},
      {std::string(16 << 20, '\n'), ""},
      {std::string((16 << 20) + 1, '\n'), "line 16777217: the script is longer than 16777216 bytes"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    standin::Script script;
    std::istringstream in(c.text);
    EXPECT_EQ(host::ReadScript(in, &script), c.wrong);
  }
}

// What a script's words hold: the first line may begin with a byte-order
// mark; each number is read to the ends of its range and refused one past
// them.
TEST(HostScript, EveryNumberIsReadToTheEndsOfItsRange) {
  const struct {
    std::string line;
    std::string held;  // what the script holds afterwards, or what is wrong
  } kCases[] = {
      {"\xEF\xBB\xBFselect 1", "select 1"},
      {"select 2147483647", "select 2147483647"},
      {"select 2147483648", "line 1: select takes an integer, not 2147483648"},
      {"select -2147483648", "select -2147483648"},
      {"select -2147483649", "line 1: select takes an integer, not -2147483649"},
      {"rc 65535 7", "rc 65535 7"},
      {"rc 65536 7", "line 1: rc takes a command number, not 65536"},
      {"rc 0 7", "rc 0 7"},
      {"rc -1 7", "line 1: rc takes a command number, not -1"},
      {"rc 48 255", "rc 48 255"},
      {"rc 48 256", "line 1: a response code is 0 to 255, not 256"},
      {"rc 48 0", "rc 48 0"},
      {"rc 48 -1", "line 1: a response code is 0 to 255, not -1"},
      {"abort Delay 1", "abort Delay 1"},
      {"abort Delay 0", "line 1: abort counts calls from 1 to 1000000000, not 0"},
      {"abort Delay 1000000000", "abort Delay 1000000000"},
      {"abort Delay 1000000001", "line 1: abort counts calls from 1 to 1000000000, not 1000000001"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    standin::Script s;
    std::istringstream in(c.line);
    std::string held = host::ReadScript(in, &s);
    for (LONG n : s.selections) held += "select " + std::to_string(n);
    for (const auto& [command, codes] : s.replies)
      for (BYTE code : codes) held += "rc " + std::to_string(command) + " " + std::to_string(code);
    for (const auto& [op, calls] : s.aborts)
      for (int n : calls) held += "abort " + op + " " + std::to_string(n);
    EXPECT_EQ(held, c.held);
  }
}

// --value holds an integral number as the narrowest of a 16-bit and a 32-bit
// integer that holds it, else as a Single (up to the largest Single); any
// other text as a text, when it is well-formed UTF-8.
TEST(HostScript, AGivenValueIsHeldInTheNarrowestTypeThatHoldsIt) {
  const struct {
    const char* text;
    VARTYPE vt;  // VT_EMPTY: refused
    double number;
  } kCases[] = {
      {"32767", VT_I2, 32767},
      {"32768", VT_I4, 32768},
      {"-32768", VT_I2, -32768},
      {"-32769", VT_I4, -32769},
      {"2147483647", VT_I4, 2147483647},
      {"2147483648", VT_R4, 2147483648.0},
      {"-2147483648", VT_I4, -2147483648.0},
      {"-2147483649", VT_R4, -2147483648.0},  // the nearest Single
      {"1.0", VT_I2, 1},
      {"2147483647.0", VT_I4, 2147483647},
      {"0.5", VT_R4, 0.5},
      {"3.4028235e38", VT_R4, FLT_MAX},
      {"3.4028236e38", VT_EMPTY, 0},
      {"-3.4028235e38", VT_R4, -FLT_MAX},
      {"-3.4028236e38", VT_EMPTY, 0},
      {"1e-50", VT_R4, 0},
      {"ok", VT_BSTR, 0},
      {"caf\xC3\xA9", VT_BSTR, 0},
      {"caf\xE9", VT_EMPTY, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    com::Variant v;
    const std::string wrong = host::GivenValue(c.text, &v);
    EXPECT_EQ(wrong.empty(), c.vt != VT_EMPTY) << wrong;
    EXPECT_EQ((*v).vt, c.vt);
    switch ((*v).vt) {
      case VT_I2: EXPECT_EQ((*v).iVal, c.number); break;
      case VT_I4: EXPECT_EQ((*v).lVal, c.number); break;
      case VT_R4: EXPECT_EQ((*v).fltVal, static_cast<float>(c.number)); break;
      case VT_BSTR: EXPECT_EQ(com::ToUtf8(com::View((*v).bstrVal)), c.text); break;
      default: break;
    }
  }
}

// A diagnostic shows every byte a terminal would act on, or would not show,
// as \xHH; and a quoted word is cut at 64 bytes, never inside a letter.
TEST(HostText, DiagnosticsShowWhatATerminalWouldHide) {
  const struct {
    std::string text, shown;
  } kPrintable[] = {
      {"Ger\xD0\xB4t \xC2\xB0" "C", "Ger\xD0\xB4t \xC2\xB0" "C"},
      {"a\x1B[2Jb\x07\x7F\t\n", "a\\x1b[2Jb\\x07\\x7f\\x09\\x0a"},
      {"\xC2\x80\xC2\x9B" "31m\xC2\x9F", "\\xc2\\x80\\xc2\\x9b" "31m\\xc2\\x9f"},  // C1 controls
      {"caf\xE9 \xED\xA0\x80", "caf\\xe9 \\xed\\xa0\\x80"},  // no UTF-8
      {"\xEF\xBB\xBFx", "\\xef\\xbb\\xbfx"},
  };
  for (const auto& c : kPrintable) EXPECT_EQ(host::Printable(c.text), c.shown) << c.shown;
  // The letters that show as a space or as nothing, and the format controls,
  // at the ends of each run of them, and the letters beside those ends,
  // which show as themselves.
  const char32_t kUnseen[] = {
      0x80,    0x9F,    0xA0,    0xAD,    0x34F,   0x600,   0x605,   0x61C,   0x6DD,   0x70F,   0x890,   0x891,
      0x8E2,   0x115F,  0x1160,  0x1680,  0x17B4,  0x17B5,  0x180B,  0x180F,  0x2000,  0x2007,  0x200A,  0x200B,
      0x200F,  0x2028,  0x202E,  0x202F,  0x205F,  0x2060,  0x2069,  0x206F,  0x2800,  0x3000,  0x3164,  0xFE00,
      0xFE0F,  0xFEFF,  0xFFA0,  0xFFF9,  0xFFFB,  0x110BD, 0x110CD, 0x13430, 0x1343F, 0x1BCA0, 0x1BCA3, 0x1D173,
      0x1D17A, 0xE0000, 0xE0001, 0xE0FFF,
  };
  const char32_t kSeen[] = {
      0xA1,    0xAC,    0xAE,    0x34E,   0x350,   0x5FF,   0x606,   0x61B,   0x61D,   0x6DC,   0x6DE,   0x70E,
      0x710,   0x88F,   0x892,   0x8E1,   0x8E3,   0x115E,  0x1161,  0x167F,  0x1681,  0x17B3,  0x17B6,  0x180A,
      0x1810,  0x1FFF,  0x2010,  0x2027,  0x2030,  0x205E,  0x2070,  0x27FF,  0x2801,  0x2FFF,  0x3001,  0x3163,
      0x3165,  0xFDFF,  0xFE10,  0xFEFE,  0xFF00,  0xFF9F,  0xFFA1,  0xFFF8,  0xFFFC,  0x110BC, 0x110BE, 0x110CC,
      0x110CE, 0x1342F, 0x13440, 0x1BC9F, 0x1BCA4, 0x1D172, 0x1D17B, 0xDFFFF, 0xE1000,
  };
  auto utf8 = [](char32_t c) {
    if (c < 0x800) return std::string{char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    if (c < 0x10000) return std::string{char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
    return std::string{char(0xF0 | c >> 18), char(0x80 | (c >> 12 & 0x3F)), char(0x80 | (c >> 6 & 0x3F)),
                       char(0x80 | (c & 0x3F))};
  };
  auto escaped = [](const std::string& bytes) {
    std::string text;
    for (char b : bytes) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(b));
      text += hex;
    }
    return text;
  };
  for (char32_t c : kUnseen) EXPECT_EQ(host::Printable("a" + utf8(c) + "b"), "a" + escaped(utf8(c)) + "b") << std::hex << static_cast<unsigned long>(c);
  for (char32_t c : kSeen) EXPECT_EQ(host::Printable("a" + utf8(c) + "b"), "a" + utf8(c) + "b") << std::hex << static_cast<unsigned long>(c);
  // A cut falls after a whole letter or a single byte of no letter, and
  // never takes away the byte kept.
  const size_t kNone = std::string::npos;
  const struct {
    std::string word;
    size_t keep;
    std::string cut;
  } kCut[] = {
      {std::string(64, 'x'), kNone, std::string(64, 'x')},
      {std::string(65, 'x'), kNone, std::string(64, 'x') + "..."},
      {std::string(62, 'x') + "\xD0\xB4", kNone, std::string(62, 'x') + "\xD0\xB4"},
      {std::string(63, 'x') + "\xD0\xB4", kNone, std::string(63, 'x') + "..."},
      {std::string(100, '\x80'), kNone, std::string(64, '\x80') + "..."},
      {std::string(63, 'x') + "\xED\xBF\xBF", 63, std::string(63, 'x') + "\xED..."},
      {std::string(100, 'x'), 63, std::string(64, 'x') + "..."},
      {std::string(100, 'x'), 64, "..." + std::string(64, 'x') + "..."},
      {std::string(100, 'x'), 99, "..." + std::string(64, 'x')},
      {std::string(100, 'x') + "\xD0\xB4" + "y", 101, "..." + std::string(62, 'x') + "\xD0\xB4..."},
  };
  for (const auto& c : kCut) EXPECT_EQ(host::Cut(c.word, c.keep), c.cut) << c.word.size() << " " << c.keep;
}

// A value is a decimal number (sign, point and exponent optional), nan, inf
// or -inf, read as a Double and as a Single; no other form.
TEST(HostScript, ValuesAreDecimalNumbersOrNanOrInfinities) {
  const struct {
    const char* word;
    double value;
    float single;
  } kNumbers[] = {
      {"4.02", 4.02, 4.02f}, {"-3", -3, -3}, {"+3", 3, 3}, {".5", 0.5, 0.5f}, {"4.", 4, 4},
      {"1e3", 1000, 1000}, {"-1.5E-2", -0.015, -0.015f}, {"16777217", 16777217, 16777216},
      {"inf", HUGE_VAL, HUGE_VALF}, {"-inf", -HUGE_VAL, -HUGE_VALF},
      // The ends of a Single's range: the largest decimal that rounds to the
      // largest Single; one too small for a Single rounds towards 0.
      {"3.4028235e38", 3.4028235e38, FLT_MAX}, {"-3.4028235e38", -3.4028235e38, -FLT_MAX},
      {"1e-50", 1e-50, 0.0f}, {"-1e-400", -0.0, -0.0f},
  };
  for (const auto& c : kNumbers) {
    SCOPED_TRACE(c.word);
    standin::Script s;
    std::istringstream in(std::string("value ") + c.word);
    ASSERT_EQ(host::ReadScript(in, &s), "");
    ASSERT_EQ(s.values.size(), 1u);
    EXPECT_EQ(s.values[0].value, c.value);
    EXPECT_EQ(s.values[0].single, c.single);
  }
  for (const char* word : {"0x1p3", "0x10", "1e", "e3", ".", "-", "+", "1.2.3", "1e3.0", "1,5", "4mA", "infinity",
                           "NaN", "+inf", "-nan", "nan(1)", "1e+", "--1"}) {
    standin::Script s;
    std::istringstream in(std::string("value ") + word);
    EXPECT_EQ(host::ReadScript(in, &s), std::string("line 1: value takes a number, not ") + word);
  }
  // A finite number no Single can hold is no value; it never becomes an
  // infinity.
  for (const char* word : {"3.4028236e38", "-3.4028236e38", "1e39", "1e400", "-1e400"}) {
    standin::Script s;
    std::istringstream in(std::string("value ") + word);
    EXPECT_EQ(host::ReadScript(in, &s), std::string("line 1: value ") + word + " is beyond the range of a Single");
  }
}

}  // namespace
