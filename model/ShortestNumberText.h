#pragma once

#include <charconv>
#include <string>

// The shortest text that reads back as the same double: how a structure file's numbers are
// written and quoted in its messages.
inline std::string ShortestNumberText(double v)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}
