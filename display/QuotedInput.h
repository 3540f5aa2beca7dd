#pragma once

#include <string>
#include <string_view>

// The part of a user's input (UTF-8) that a message quotes, so that a message stays one short
// line whatever was typed: at most MaxQuotedChars characters of the input, then "…" when there
// was more; a control character (C0, DEL, C1, the Unicode line and paragraph separators) is
// written as an escape ("\n", "\t", "\r", "\x1b", "\u2028"), a byte that is not UTF-8 as "\xff".
// The caller adds the quote marks of its language.
constexpr int MaxQuotedChars = 60;
std::string QuotedInput(std::string_view text);
