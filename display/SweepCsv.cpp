#include "display/SweepCsv.h"

#include "display/NumberText.h"

std::string SweepCsvText(const std::vector<ResponsePoint>& points)
{
    std::string text = "w";
    for (const char* name : QuantityNames)
        text += std::string(",") + name;
    text += '\n';
    for (const ResponsePoint& p : points) {
        text += RoundTripText(p.w);
        for (double m : p.maxima) {
            text += ',';
            if (p.ok)
                text += RoundTripText(m);
        }
        text += '\n';
    }
    return text;
}
