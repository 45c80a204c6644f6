// How ddhost's diagnostics show what they quote: a word cut when it is long,
// quoted where it would not show, and every byte a terminal would act on or
// would not show as a letter written out as \xHH.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// A word as a diagnostic quotes it: at most kQuotedBytes bytes of it, cut at
// a character and marked "...", when it is longer.
inline constexpr std::size_t kQuotedBytes = 64;
std::string Cut(std::string_view word);

// A word of the command line as a diagnostic shows it: cut as above, and in
// single quotes where it is empty or holds a space or a tab.
std::string Quoted(std::string_view word);

// A diagnostic as it may reach a terminal: every byte of a control (C0, DEL
// and the C1 controls), of a letter that shows as a space other than the
// ASCII space (such as the no-break spaces), of one that shows as nothing
// (the zero-width and direction marks, the direction embeddings, overrides
// and isolates, the byte-order mark, the fillers and the tags), and every
// byte of no well-formed UTF-8 sequence, written as \xHH; all else as it is.
std::string Printable(std::string_view text);

}  // namespace host
