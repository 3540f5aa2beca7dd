#include "cli/BatchResult.h"

#include "cli/CliRuns.h"
#include "display/NumberText.h"
#include "display/ResultTableText.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// Members in the order they are set: a result line reads "line" first, then "id".
using Json = nlohmann::ordered_json;

// JSON text that is already written (the case's "id", echoed as the case's line wrote it), held
// in the document as bytes that Write copies unchanged.
Json Raw(const std::string& text)
{
    return Json::binary({text.begin(), text.end()});
}

// The compact text of value. A number is the shortest text that reads back to the same double
// ("100", not "100.0"), which nlohmann's writer does not give; a non-finite one throws, since
// JSON has no text for it. A message may quote a line that is not UTF-8: such bytes become
// U+FFFD.
void Write(const Json& value, std::string& text)
{
    const auto dump = [](const Json& v) {
        return v.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    switch (value.type()) {
    case Json::value_t::object: {
        text += '{';
        for (auto member = value.begin(); member != value.end(); ++member) {
            text += (member == value.begin() ? "" : ",") + dump(member.key()) + ':';
            Write(*member, text);
        }
        text += '}';
        break;
    }
    case Json::value_t::array:
        text += '[';
        for (auto element = value.begin(); element != value.end(); ++element) {
            if (element != value.begin())
                text += ',';
            Write(*element, text);
        }
        text += ']';
        break;
    case Json::value_t::number_float:
        text += RoundTripText(value.get<double>());
        break;
    case Json::value_t::binary:
        text.append(value.get_binary().begin(), value.get_binary().end());
        break;
    default:
        text += dump(value);
    }
}

Json Maxima(const std::array<double, 8>& maxima)
{
    Json object = Json::object();
    for (size_t q = 0; q < maxima.size(); ++q)
        object[QuantityNames[q]] = maxima[q];
    return object;
}

Json Table(const ResultTable& Res)
{
    Json rows = Json::array();
    const std::vector<int> rods = RodOfRows(Res);
    for (int i = 0; i < Res.Rows(); ++i) {
        Json row = {rods[i], std::lround(Res.col[ResNum][i])};
        for (int c = ResX; c <= ResNk; ++c)
            row.push_back(Res.col[c][i]);
        rows.push_back(std::move(row));
    }
    Json table = Json::object();
    table["columns"] = ResultTableColumns;
    table["rows"] = std::move(rows);
    return table;
}

Json Sweep(const std::vector<ResponsePoint>& points)
{
    Json sweep = Json::array();
    for (const ResponsePoint& p : points) {
        Json point = {{"w", p.w}};
        if (p.ok)
            point["maxima"] = Maxima(p.maxima);
        else
            point["error"] = p.error;
        sweep.push_back(std::move(point));
    }
    return sweep;
}

// The natural frequencies the load excites, as the command line lists them.
Json Resonances(const NaturalFrequencySearch& found)
{
    Json list = Json::array();
    for (const NaturalFrequency& f : found.found)
        if (f.excitation == Excitation::Excited)
            list.push_back(f.w);
    return list;
}

// Every natural frequency, as --all lists them: [{"w": ..., "modes": 2, "load": "not excited"},
// ...], "modes" left out where a scan found the frequency and could not count.
Json NaturalFrequencies(const NaturalFrequencySearch& found)
{
    Json list = Json::array();
    for (const NaturalFrequency& f : found.found) {
        Json entry = {{"w", f.w}};
        if (f.modes > 0)
            entry["modes"] = f.modes;
        entry["load"] = ExcitationText(f.excitation);
        list.push_back(std::move(entry));
    }
    return list;
}

// The stretches of a search that could not be counted.
Json Uncounted(const NaturalFrequencySearch& found)
{
    Json list = Json::array();
    for (const UncountedRange& r : found.uncounted)
        list.push_back({{"from", r.from}, {"to", r.to}, {"reason", r.reason}});
    return list;
}

// A natural mode: {"w": ..., "index": 1, "of": 2, "scaled": "deflection", "driven": true,
// "table": {...}}.
Json Mode(const NaturalMode& mode)
{
    Json object = Json::object();
    object["w"] = mode.w;
    object["index"] = mode.index;
    object["of"] = mode.of;
    object["scaled"] = mode.normal == ModeNormal::Deflection ? "deflection" : "rotation";
    object["driven"] = mode.loadShare > DrivenShare;
    object["table"] = Table(mode.Res);
    return object;
}

// A result line's start: the line's number and the case's id where it has one.
Json Head(long line, const std::string& id)
{
    Json head = {{"line", line}};
    if (!id.empty())
        head["id"] = Raw(id);
    return head;
}

std::string Text(const Json& result)
{
    std::string text;
    Write(result, text);
    return text;
}

// The result of the case, after its head.
void Compute(const BatchCase& c, Json& result, bool& complete)
{
    const CliOptions& o = c.options;
    if (o.mode == CliMode::Sweep) {
        result["sweep"] = Sweep(SweepRun(o, 1));
    } else if (o.mode == CliMode::ModeShape) {
        result["mode"] = Mode(ModeShapeRun(o, 1));
    } else if (o.mode == CliMode::Resonances) {
        const NaturalFrequencySearch found = ResonanceRun(o, 1);
        if (o.allModes)
            result["natural_frequencies"] = NaturalFrequencies(found);
        else
            result["resonances"] = Resonances(found);
        complete = found.uncounted.empty();
        if (!complete)
            result["uncounted"] = Uncounted(found);
        if (found.countedFrom > 0)
            result["counted_from"] = found.countedFrom;
    } else {
        const RunResult run = SingleRun(o);
        result["maxima"] = Maxima(run.maxima);
        if (c.table)
            result["table"] = Table(run.table);
    }
}

} // namespace

std::string CaseResult(long line, const std::string& id, const BatchCase& c, bool& complete)
{
    Json result = Head(line, id);
    complete = true;
    try {
        Compute(c, result, complete);
        return Text(result);
    } catch (const std::exception& error) {
        throw std::runtime_error(RunPlace(c.options) + ": " + error.what());
    }
}

std::string ErrorResult(long line, const std::string& id, const std::string& message)
{
    Json result = Head(line, id);
    result["error"] = message;
    return Text(result);
}

std::string BatchLineResult(const std::string& text, long line, bool& failed)
{
    failed = false;
    if (text.find_first_not_of(" \t\r\f\v") == std::string::npos)
        return ""; // an editor's last newline, a gap in a file: no case
    std::string id;
    try {
        const BatchCase c = ReadBatchCase(text, id);
        bool complete = true;
        std::string result = CaseResult(line, id, c, complete);
        failed = !complete;
        return result;
    } catch (const std::exception& error) {
        failed = true;
        return ErrorResult(line, id, error.what());
    } catch (...) {
        failed = true;
        return ErrorResult(line, id, "an unknown error");
    }
}
