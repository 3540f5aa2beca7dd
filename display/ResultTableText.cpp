/*
 * Turns the result table into delimited text, one line per data row, numbering the rods first
 * because the table holds only record numbers.
 */
#include "display/ResultTableText.h"

#include "display/NumberText.h"

#include <algorithm>
#include <cmath>

const std::array<const char*, 11> ResultTableColumns = {"rod", "n",  "x",  "Wn", "Vb", "Mb",
                                                        "Nn",  "Mk", "Vk", "Wk", "Nk"};

std::vector<int> RodOfRows(const ResultTable& Res)
{
    std::vector<int> rods(std::max(Res.H(), 1), 1);
    // Row 1 has no predecessor and keeps rod 1, so a 0 there starts no new rod: record numbers 0,
    // 1, 2, 0, 1 give rods 1, 1, 1, 2, 2.
    for (int i = 2; i < Res.H(); ++i)
        rods[i] = rods[i - 1] + (std::lround(Res.col[ResNum][i]) == 0 ? 1 : 0);
    return rods;
}

std::string ResultTableText(const ResultTable& Res, char delimiter, char decimalSep)
{
    std::string text;
    for (const char* name : ResultTableColumns)
        text += (text.empty() ? "" : std::string(1, delimiter)) + name;
    text += '\n';
    const std::vector<int> rods = RodOfRows(Res);
    for (int i = 1; i < Res.H(); ++i) {
        text += std::to_string(rods[i]) + delimiter + std::to_string(std::lround(Res.col[ResNum][i]));
        for (int c = ResX; c <= ResNk; ++c) {
            std::string number = RoundTripText(Res.col[c][i]);
            // Fields are not quoted, so decimalSep must differ from delimiter.
            std::replace(number.begin(), number.end(), '.', decimalSep);
            text += delimiter + number;
        }
        text += '\n';
    }
    return text;
}
