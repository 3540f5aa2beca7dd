#include "cli/BatchResult.h"

#include "cli/CliRuns.h"
#include "display/NumberText.h"
#include "display/ResultTableText.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// A message may quote a line that is not UTF-8: such bytes become U+FFFD.
std::string String(const std::string& text)
{
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Throws for a value that is not finite: JSON has no text for it.
std::string Number(double value) { return RoundTripText(value); }

std::string Maxima(const std::array<double, 8>& maxima)
{
    std::string text = "{";
    for (size_t q = 0; q < maxima.size(); ++q)
        text += std::string(q ? "," : "") + String(QuantityNames[q]) + ":" + Number(maxima[q]);
    return text + "}";
}

std::string Table(const ResultTable& Res)
{
    std::string text = "{\"columns\":[";
    for (size_t c = 0; c < ResultTableColumns.size(); ++c)
        text += std::string(c ? "," : "") + String(ResultTableColumns[c]);
    text += "],\"rows\":[";
    const std::vector<int> rods = RodOfRows(Res);
    for (int i = 1; i < Res.H(); ++i) {
        text += std::string(i > 1 ? "," : "") + "[" + std::to_string(rods[i]) + "," +
                std::to_string(std::lround(Res.col[ResNum][i]));
        for (int c = ResX; c <= ResNk; ++c)
            text += "," + Number(Res.col[c][i]);
        text += "]";
    }
    return text + "]}";
}

std::string Sweep(const std::vector<ResponsePoint>& points)
{
    std::string text = "[";
    for (size_t i = 0; i < points.size(); ++i) {
        const ResponsePoint& p = points[i];
        text += std::string(i ? "," : "") + "{\"w\":" + Number(p.w) + "," +
                (p.ok ? "\"maxima\":" + Maxima(p.maxima) : "\"error\":" + String(p.error)) + "}";
    }
    return text + "]";
}

// The natural frequencies the load excites, as the command line lists them.
std::string Resonances(const NaturalFrequencySearch& found)
{
    std::string text = "[";
    for (const NaturalFrequency& f : found.found)
        if (f.excitation == Excitation::Excited)
            text += std::string(text.size() > 1 ? "," : "") + Number(f.w);
    return text + "]";
}

// Every natural frequency, as --all lists them: [{"w": ..., "modes": 2, "load": "not excited"},
// ...], "modes" left out where a scan found the frequency and could not count.
std::string NaturalFrequencies(const NaturalFrequencySearch& found)
{
    std::string text = "[";
    for (const NaturalFrequency& f : found.found)
        text += std::string(text.size() > 1 ? "," : "") + "{\"w\":" + Number(f.w) + "," +
                (f.modes > 0 ? "\"modes\":" + std::to_string(f.modes) + "," : "") +
                "\"load\":" + String(ExcitationText(f.excitation)) + "}";
    return text + "]";
}

// The stretches of a search that could not be counted, behind a comma: nothing where there are
// none, and then the search is complete.
std::string Uncounted(const NaturalFrequencySearch& found, bool& complete)
{
    complete = found.uncounted.empty();
    if (complete)
        return "";
    std::string text = ",\"uncounted\":[";
    for (const UncountedRange& r : found.uncounted)
        text += std::string(text.back() == '[' ? "" : ",") + "{\"from\":" + Number(r.from) +
                ",\"to\":" + Number(r.to) + ",\"reason\":" + String(r.reason) + "}";
    return text + "]";
}

// A natural mode: {"w": ..., "index": 1, "of": 2, "scaled": "deflection", "driven": true,
// "table": {...}}.
std::string Mode(const NaturalMode& mode)
{
    return "{\"w\":" + Number(mode.w) + ",\"index\":" + std::to_string(mode.index) +
           ",\"of\":" + std::to_string(mode.of) + ",\"scaled\":" +
           String(mode.normal == ModeNormal::Deflection ? "deflection" : "rotation") +
           ",\"driven\":" + (mode.loadShare > DrivenShare ? "true" : "false") +
           ",\"table\":" + Table(mode.Res) + "}";
}

// The start of a result line, up to the comma before the result.
std::string Head(long line, const std::string& id)
{
    return "{\"line\":" + std::to_string(line) + "," + (id.empty() ? "" : "\"id\":" + id + ",");
}

} // namespace

std::string CaseResult(long line, const std::string& id, const BatchCase& c, bool& complete)
{
    const std::string head = Head(line, id);
    const CliOptions& o = c.options;
    complete = true;
    try {
        if (o.mode == CliMode::Sweep)
            return head + "\"sweep\":" + Sweep(SweepRun(o, 1)) + "}";
        if (o.mode == CliMode::ModeShape)
            return head + "\"mode\":" + Mode(ModeShapeRun(o, 1)) + "}";
        if (o.mode == CliMode::Resonances) {
            const NaturalFrequencySearch found = ResonanceRun(o, 1);
            return head +
                   (o.allModes ? "\"natural_frequencies\":" + NaturalFrequencies(found)
                               : "\"resonances\":" + Resonances(found)) +
                   Uncounted(found, complete) + "}";
        }
        const ResultTable Res = SingleRun(o);
        std::array<double, 8> maxima;
        for (int q = 0; q < 8; ++q)
            maxima[q] = Res.col[ResWn + q][0];
        return head + "\"maxima\":" + Maxima(maxima) +
               (c.table ? ",\"table\":" + Table(Res) : "") + "}";
    } catch (const std::exception& error) {
        throw std::runtime_error(RunPlace(o) + ": " + error.what());
    }
}

std::string ErrorResult(long line, const std::string& id, const std::string& message)
{
    return Head(line, id) + "\"error\":" + String(message) + "}";
}
