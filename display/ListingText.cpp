#include "display/ListingText.h"

#include "display/NumberText.h"
#include "display/ResultTableText.h"

#include <algorithm>

namespace {

std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string HeaderLine() {
    std::string line = RightAligned("n", 6) + RightAligned("x", 7);
    for (const char* label : {"Wn", "Vb", "Mb", "Nn", "Mk", "Vk", "Wk", "Nk"})
        line += RightAligned(label, 15);
    return line;
}

// Widths of the fields of a data line: n, x and each quantity.
constexpr std::size_t NumWidth = 6, XWidth = 9, QuantityWidth = 15;

std::string DataLine(const ResultTable& Res, int row, char sep) {
    // Room for ten fields, each its width or its text, whichever is longer.
    char line[NumWidth + XWidth + 8 * QuantityWidth + 10 * NumberTextRoom];
    char* end = WriteFixed(line, Res.col[ResNum][row], 0, 1, sep, NumWidth);
    end = WriteMask(end, Res.col[ResX][row], NumberMask::Fixed3, sep, XWidth);
    for (int c = ResWn; c <= ResNk; ++c)
        end = WriteMask(end, Res.col[c][row], NumberMask::Scientific2, sep, QuantityWidth);
    return std::string(line, end);
}

} // namespace

std::vector<std::string> ListingLines(const ResultTable& Res, char sep) {
    std::vector<std::string> lines{HeaderLine(), ""};
    lines.reserve(lines.size() + std::max(Res.H() - 1, 0));
    // Row 0 is the plot's scratch and row H the zero spare row: neither is a record.
    for (int row = 1; row <= Res.H() - 1; ++row)
        lines.push_back(DataLine(Res, row, sep));
    return lines;
}

std::vector<std::string> ListingLinesByRod(const ResultTable& Res,
                                           const std::vector<std::string>& rodNames, char sep) {
    std::vector<std::string> lines{HeaderLine()};
    const std::vector<int> rods = RodOfRows(Res);
    for (int row = 1; row <= Res.H() - 1; ++row) {
        if (row == 1 || rods[row] != rods[row - 1]) {
            const size_t r = rods[row];
            lines.push_back("");
            lines.push_back("rod " + std::to_string(r) +
                            (r <= rodNames.size() ? ": " + rodNames[r - 1] : ""));
        }
        lines.push_back(DataLine(Res, row, sep));
    }
    return lines;
}
