/*
 * Writes a result table as CSV text, one line per row from row 1 on.
 */
#include "app/cli/CsvTable.h"

#include <charconv>
#include <cmath>

namespace {

void AppendNumber(std::string& text, double value)
{
    // Enough for any double: the shortest form takes at most 24 characters, as in
    // -2.2250738585072014e-308.
    char buffer[32];
    // A zero is written without sign: the table keeps -0 where it negates a zero displacement.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value);
    text.append(buffer, result.ptr);
}

} // namespace

std::string CsvText(const ResultTable& Res)
{
    std::string text = "rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk\n";
    int rod = 1;
    for (int i = 1; i < Res.H(); ++i) {
        const long record = std::lround(Res.col[ResNum][i]);
        // Row 1 is excepted because rod already starts at 1: records 0, 1, 2, 0, 1 give rods 1, 1,
        // 1, 2, 2.
        if (i > 1 && record == 0)
            ++rod;
        text += std::to_string(rod) + ',' + std::to_string(record);
        for (int c = ResX; c <= ResNk; ++c) {
            text += ',';
            AppendNumber(text, Res.col[c][i]);
        }
        text += '\n';
    }
    return text;
}
