/*
 * Turns a result table into delimited text, built up in one string. RodOfRows spreads the table's
 * row ranges into one rod number per row, which ResultTableText writes ahead of that row's own
 * values.
 */
#include "display/ResultTableText.h"

#include "display/NumberText.h"

#include <algorithm>
#include <cmath>

const std::array<const char*, 11> ResultTableColumns = {"rod", "n",  "x",  "Wn", "Vb", "Mb",
                                                        "Nn",  "Mk", "Vk", "Wk", "Nk"};

std::vector<int> RodOfRows(const ResultTable& Res)
{
    std::vector<int> rods(Res.Rows());
    // RodEnd is exclusive: rows 0 to 2 and 3 to 4 give 1, 1, 1, 2, 2.
    for (int r = 0; r < Res.Rods(); ++r)
        std::fill(rods.begin() + Res.RodBegin(r), rods.begin() + Res.RodEnd(r), r + 1);
    return rods;
}

std::string ResultTableText(const ResultTable& Res, char delimiter, char decimalSep)
{
    std::string text;
    for (const char* name : ResultTableColumns)
        text += (text.empty() ? "" : std::string(1, delimiter)) + name;
    text += '\n';
    const std::vector<int> rods = RodOfRows(Res);
    for (int i = 0; i < Res.Rows(); ++i) {
        text += std::to_string(rods[i]) + delimiter + std::to_string(std::lround(Res.col[ResNum][i]));
        for (int c = ResX; c <= ResNk; ++c) {
            std::string number = RoundTripText(Res.col[c][i]);
            // The delimiter must differ from decimalSep, or 0,5 would read as two fields.
            std::replace(number.begin(), number.end(), '.', decimalSep);
            text += delimiter + number;
        }
        text += '\n';
    }
    return text;
}
