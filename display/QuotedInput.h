#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A piece of the user's input as a message quotes it: at most `limit` characters of it, whole
// UTF-8 characters, with "…" added where it was cut; control characters shown escaped (\n, \r,
// \t, others as \xNN, a C1 control as \u0085), and each byte that is not part of a UTF-8
// character as \xNN (one character each). The quote marks around it are the message's own.
//   "1,5" -> "1,5";  "A\nB" -> "A\\nB";  120 000 times 'x' -> 60 times 'x' and "…"
std::string QuotedInput(std::string_view text, std::size_t limit = 60);

// The limit for a file's path: a message names the file, and the name stands at the path's end.
constexpr std::size_t QuotedPathLimit = 240;
