// How ddhost's diagnostics show what they quote: a word cut when it is long,
// quoted where it would not show, and every byte a terminal would act on or
// would not show as a letter written out as \xHH.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// A word as a diagnostic quotes it: at most kQuotedBytes bytes of it, cut
// after a whole letter or a single byte of no letter (as Printable shows
// them) and marked "...", when it is longer. Where the diagnostic points at
// a byte of the word (keep), the cut never takes that byte away: when it
// lies past the first kQuotedBytes bytes, the word is shown from "..."
// before the letters that end with it.
inline constexpr std::size_t kQuotedBytes = 64;
std::string Cut(std::string_view word, std::size_t keep = std::string_view::npos);

// A word of the command line or of a script as a diagnostic shows it: cut
// as above, every byte Printable writes as \xHH so written and a backslash
// as \x5c (so that a typed "\x1b" cannot pass for an escape), and in single
// quotes where the word is empty or holds a space or any byte so written.
std::string Quoted(std::string_view word, std::size_t keep = std::string_view::npos);

// A path as a diagnostic shows it: as Quoted shows a word, but whole.
std::string QuotedPath(std::string_view path);

// A diagnostic as it may reach a terminal: every byte of a control (C0, DEL
// and the C1 controls), of a letter that shows as a space other than the
// ASCII space (such as the no-break spaces and the braille blank), of every
// format control (Unicode's category Cf: among them the zero-width and
// direction marks, the direction embeddings, overrides and isolates, the
// byte-order mark and the tags), of the other letters that show as nothing
// (the fillers and the variation selectors), and every byte of no
// well-formed UTF-8 sequence, written as \xHH; all else as it is.
std::string Printable(std::string_view text);

}  // namespace host
