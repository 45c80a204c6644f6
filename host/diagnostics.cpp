#include "host/diagnostics.h"

#include <cstdio>

#include "com/utf.h"

namespace host {
namespace {

struct Range {
  char32_t first, last;
};

// The letters past ASCII that a terminal acts on, shows as a space, or shows
// as nothing at all: the C1 controls; every space but the ASCII one, the
// line and paragraph separators and the braille blank; every format control
// (Unicode's general category Cf, as of Unicode 15.1), the fillers, the
// variation selectors and the other marks that show as nothing.
constexpr Range kUnseen[] = {
    {0x0080, 0x009F},    // the C1 controls
    {0x00A0, 0x00A0},    // no-break space
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x0600, 0x0605},    // Arabic number signs and marks that span the digits after them
    {0x061C, 0x061C},    // Arabic letter mark
    {0x06DD, 0x06DD},    // Arabic end of ayah
    {0x070F, 0x070F},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2},    // Arabic disputed end of ayah
    {0x115F, 0x1160},    // Hangul choseong and jungseong fillers
    {0x1680, 0x1680},    // Ogham space mark
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // Mongolian variation selectors and vowel separator
    {0x2000, 0x200F},    // the spaces of set widths, zero-width space, joiners, direction marks
    {0x2028, 0x202F},    // line and paragraph separators, embeddings, overrides, narrow no-break space
    {0x205F, 0x206F},    // medium mathematical space, word joiner, invisible operators, isolates
    {0x2800, 0x2800},    // braille pattern blank
    {0x3000, 0x3000},    // ideographic space
    {0x3164, 0x3164},    // Hangul filler
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFEFF, 0xFEFF},    // byte-order mark
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0xFFF9, 0xFFFB},    // interlinear annotation marks
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical formatting
    {0xE0000, 0xE0FFF},  // tags and the variation selectors supplement
};

bool Unseen(char32_t c) {
  for (const Range& r : kUnseen)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

// The letter a well-formed sequence of two to four bytes writes.
char32_t Letter(std::string_view sequence) {
  const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(sequence[i])); };
  const size_t n = sequence.size();
  char32_t c = byte(0) & (0xFF >> (n + 1));
  for (size_t i = 1; i < n; ++i) c = (c << 6) | (byte(i) & 0x3F);
  return c;
}

// The length of what begins at text[i]: a well-formed sequence of two to
// four bytes is one letter; any other byte stands alone.
size_t Unit(std::string_view text, size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) return 1;
  const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
  const std::string_view sequence = text.substr(i, n);
  return sequence.size() == n && com::Utf8Error(sequence) == std::string_view::npos ? n : 1;
}

void Escape(std::string_view bytes, std::string* out) {
  for (char b : bytes) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(b));
    *out += hex;
  }
}

}  // namespace

std::string Cut(std::string_view word, size_t keep) {
  if (word.size() <= kQuotedBytes) return std::string(word);
  // The letters that fit from the start.
  size_t end = 0;
  while (end + Unit(word, end) <= kQuotedBytes) end += Unit(word, end);
  if (keep == std::string_view::npos || keep < end) return std::string(word.substr(0, end)) + "...";
  // Else those that end with the letter of the byte kept, as many as fit.
  size_t start = 0;
  for (size_t at = 0; at < word.size(); at += Unit(word, at)) {
    end = at + Unit(word, at);
    while (end - start > kQuotedBytes) start += Unit(word, start);
    if (keep < end) break;
  }
  return "..." + std::string(word.substr(start, end - start)) + (end < word.size() ? "..." : "");
}

namespace {

// A word's letters and bytes as a diagnostic shows them: as Printable shows
// them, and a backslash as \x5c. *changed tells whether any is shown other
// than as it is.
std::string Escaped(std::string_view word, bool* changed) {
  std::string out;
  *changed = false;
  for (size_t i = 0; i < word.size();) {
    const std::string_view unit = word.substr(i, Unit(word, i));
    const std::string shown = unit == "\\" ? "\\x5c" : Printable(unit);
    *changed = *changed || shown != unit;
    out += shown;
    i += unit.size();
  }
  return out;
}

// shown (word, or a cut of it) as a diagnostic shows it, in quotes where the
// word needs them.
std::string QuotedAs(std::string_view word, std::string_view shown) {
  bool changed = false;
  Escaped(word, &changed);
  const bool quote = word.empty() || changed || word.find(' ') != std::string_view::npos;
  const std::string text = Escaped(shown, &changed);
  return quote ? "'" + text + "'" : text;
}

}  // namespace

std::string Quoted(std::string_view word, size_t keep) { return QuotedAs(word, Cut(word, keep)); }

std::string QuotedPath(std::string_view path) { return QuotedAs(path, path); }

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = Unit(text, i);
    const std::string_view unit = text.substr(i, n);
    const auto b = static_cast<unsigned char>(unit[0]);
    // A control, a byte of no letter, a letter that shows as a space or as nothing.
    const bool unseen = n == 1 ? b < 0x20 || b >= 0x7F : Unseen(Letter(unit));
    if (unseen) Escape(unit, &out); else out += unit;
    i += n;
  }
  return out;
}

}  // namespace host
