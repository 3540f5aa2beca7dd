/*
 * Builds the sweep's text from one header and one line per point, so that lines written singly
 * match the whole text.
 */
#include "display/SweepCsv.h"

#include "display/NumberText.h"

std::string SweepCsvHeader()
{
    std::string text = "w";
    for (const char* name : QuantityNames)
        text += std::string(",") + name;
    return text + '\n';
}

std::string SweepCsvLine(const SweptPoint& p)
{
    std::string text = RoundTripText(p.w);
    for (double m : p.maxima) {
        text += ',';
        // The comma is already written, so a failed point keeps its column count.
        if (p.ok())
            text += RoundTripText(m);
    }
    return text + '\n';
}

std::string SweepCsvText(const std::vector<SweptPoint>& points)
{
    std::string text = SweepCsvHeader();
    for (const SweptPoint& p : points)
        text += SweepCsvLine(p);
    return text;
}
