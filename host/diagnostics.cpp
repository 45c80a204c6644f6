#include "host/diagnostics.h"

#include <cstdio>

#include "com/utf.h"

namespace host {
namespace {

struct Range {
  char32_t first, last;
};

// The letters past ASCII that a terminal acts on, shows as a space, or shows
// as nothing at all.
constexpr Range kUnseen[] = {
    {0x0080, 0x009F},    // the C1 controls
    {0x00A0, 0x00A0},    // no-break space
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x061C, 0x061C},    // Arabic letter mark
    {0x115F, 0x1160},    // Hangul choseong and jungseong fillers
    {0x1680, 0x1680},    // Ogham space mark
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // Mongolian variation selectors and vowel separator
    {0x2000, 0x200F},    // the spaces of set widths, zero-width space, joiners, direction marks
    {0x2028, 0x202F},    // line and paragraph separators, embeddings, overrides, narrow no-break space
    {0x205F, 0x206F},    // medium mathematical space, word joiner, invisible operators, isolates
    {0x3000, 0x3000},    // ideographic space
    {0x3164, 0x3164},    // Hangul filler
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFEFF, 0xFEFF},    // byte-order mark
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0xFFF9, 0xFFFB},    // interlinear annotation marks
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

}  // namespace

std::string Cut(std::string_view word) {
  if (word.size() <= kQuotedBytes) return std::string(word);
  size_t end = kQuotedBytes;
  while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;  // not inside a character
  return std::string(word.substr(0, end)) + "...";
}

std::string Quoted(std::string_view word) {
  const std::string shown = Cut(word);
  return word.empty() || word.find_first_of(" \t") != std::string_view::npos ? "'" + shown + "'" : shown;
}

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto escape = [&out](std::string_view bytes) {
    for (char b : bytes) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(b));
      out += hex;
    }
  };
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F) escape(text.substr(i, 1)); else out += static_cast<char>(b);
      ++i;
      continue;
    }
    const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    const std::string_view sequence = text.substr(i, n);
    if (sequence.size() != n || com::Utf8Error(sequence) != std::string_view::npos) {
      escape(text.substr(i, 1));  // a byte of no well-formed sequence, on its own
      ++i;
      continue;
    }
    if (Unseen(Letter(sequence))) escape(sequence); else out += sequence;
    i += n;
  }
  return out;
}

}  // namespace host
