#include "display/ListingText.h"

#include "display/NumberText.h"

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

std::string DataLine(const ResultTable& Res, int row, char sep) {
    std::string line = RightAligned(FormatFixed(Res.col[ResNum][row], 0, 1, sep), 6);
    line += RightAligned(FormatMask(Res.col[ResX][row], "0.000", sep), 9);
    for (int c = ResWn; c <= ResNk; ++c)
        line += RightAligned(FormatMask(Res.col[c][row], "0.00e+00", sep), 15);
    return line;
}

} // namespace

std::vector<std::string> ListingLines(const ResultTable& Res, char sep) {
    std::vector<std::string> lines{HeaderLine(), ""};
    // Row 0 is the plot's scratch and row H the zero spare row: neither is a record.
    for (int row = 1; row <= Res.H() - 1; ++row)
        lines.push_back(DataLine(Res, row, sep));
    return lines;
}
