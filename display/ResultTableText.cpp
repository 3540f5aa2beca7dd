#include "display/ResultTableText.h"

#include "display/NumberText.h"

#include <algorithm>
#include <cmath>

std::string ResultTableText(const ResultTable& Res, char delimiter, char decimalSep)
{
    const char* const header[] = {"rod", "n", "x", "Wn", "Vb", "Mb", "Nn", "Mk", "Vk", "Wk", "Nk"};
    std::string text;
    for (const char* name : header)
        text += (text.empty() ? "" : std::string(1, delimiter)) + name;
    text += '\n';
    int rod = 1;
    for (int i = 1; i < Res.H(); ++i) {
        const long record = std::lround(Res.col[ResNum][i]);
        if (i > 1 && record == 0)
            ++rod;
        text += std::to_string(rod) + delimiter + std::to_string(record);
        for (int c = ResX; c <= ResNk; ++c) {
            std::string number = RoundTripText(Res.col[c][i]);
            std::replace(number.begin(), number.end(), '.', decimalSep);
            text += delimiter + number;
        }
        text += '\n';
    }
    return text;
}
