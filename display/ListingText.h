#pragma once

#include "model/ResultTable.h"

#include <string>
#include <vector>

// Width of the listing window in pixels once it has been filled: a 135-character data line of
// its monospaced font with the list box's frame.
constexpr int ListingFormWidth = 987;

// The lines of the result listing: the header (n, x and the eight quantity labels), an empty
// line, then one line per row of Res. A line holds the record number right-aligned
// in 6 characters, x as "0.000" in 9 and the eight quantities as "0.00e+00" in 15 each; a longer
// text is written whole and shifts the rest of its line. sep is the decimal separator.
std::vector<std::string> ListingLines(const ResultTable& Res, char sep);

// The same with each rod's block of lines under a line that names it ("rod 2: beam"), the blocks
// apart by an empty line: rodNames[r] names rod r + 1, the table's rods in order.
std::vector<std::string> ListingLinesByRod(const ResultTable& Res,
                                           const std::vector<std::string>& rodNames, char sep);
