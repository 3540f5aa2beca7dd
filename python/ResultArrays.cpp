/*
 * Copies the results of finished computations into Python dicts of NumPy arrays and lists. The
 * arrays own their data, so a dict stays valid after the C++ result is gone. Python objects are
 * created throughout, so the caller must hold the GIL. A mode's table is built by the same
 * function as a run's, so both have the same keys.
 */
#include "python/ResultArrays.h"

#include "cli/CliRuns.h"
#include "display/ResultTableText.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>

namespace py = pybind11;

py::dict TableArrays(const ResultTable& Res)
{
    const py::ssize_t rows = Res.Rows();
    const std::vector<int> rods = RodOfRows(Res);
    py::array_t<int> rod(rows), n(rows);
    for (py::ssize_t i = 0; i < rows; ++i) {
        rod.mutable_at(i) = rods[i];
        // The table holds the record numbers as doubles; rounding keeps a value just below 3 from
        // becoming 2.
        n.mutable_at(i) = static_cast<int>(std::lround(Res.col[ResNum][i]));
    }
    py::dict table;
    table[ResultTableColumns[0]] = rod;
    table[ResultTableColumns[1]] = n;
    // The names begin with rod and n, so table column c has the name at 2 + c. Given no base
    // object, array_t copies the column; an empty table passes no pointer.
    for (int c = ResX; c <= ResNk; ++c)
        table[ResultTableColumns[2 + c]] =
            py::array_t<double>(rows, rows ? Res.col[c].data() : nullptr);
    return table;
}

py::dict SweepArrays(const std::vector<ResponsePoint>& points)
{
    const py::ssize_t count = static_cast<py::ssize_t>(points.size());
    py::array_t<double> w(count);
    std::vector<py::array_t<double>> maxima;
    // Each array is constructed on its own: copies of one array_t would all refer to the same
    // NumPy array.
    for (int q = 0; q < 8; ++q)
        maxima.emplace_back(count);
    py::list errors;
    for (py::ssize_t i = 0; i < count; ++i) {
        const SweptPoint p = Swept(points[i]);
        w.mutable_at(i) = p.w;
        for (int q = 0; q < 8; ++q)
            maxima[q].mutable_at(i) = p.maxima[q];
        // Every point adds an entry, failed or not, so the list stays in step with the arrays.
        errors.append(points[i].ok ? std::string() : points[i].error);
    }
    py::dict sweep;
    sweep["w"] = w;
    for (int q = 0; q < 8; ++q)
        sweep[QuantityNames[q]] = maxima[q];
    sweep["error"] = errors;
    return sweep;
}

py::dict NaturalFrequencyArrays(const NaturalFrequencySearch& search, bool all)
{
    std::vector<double> w;
    std::vector<int> modes;
    py::list excitation;
    for (const NaturalFrequency& f : search.found) {
        // Without all, a frequency whose excitation is unknown is dropped too, not only one that
        // is not excited.
        if (!all && f.excitation != Excitation::Excited)
            continue;
        w.push_back(f.w);
        modes.push_back(f.modes);
        excitation.append(ExcitationText(f.excitation));
    }
    py::list uncounted;
    for (const UncountedRange& r : search.uncounted)
        uncounted.append(
            py::dict(py::arg("from") = r.from, py::arg("to") = r.to, py::arg("reason") = r.reason));
    py::dict found;
    found["w"] = py::array_t<double>(static_cast<py::ssize_t>(w.size()), w.data());
    found["modes"] = py::array_t<int>(static_cast<py::ssize_t>(modes.size()), modes.data());
    found["excitation"] = excitation;
    found["complete"] = search.uncounted.empty();
    found["uncounted"] = uncounted;
    found["note"] = search.note;
    found["counted_from"] = search.countedFrom;
    return found;
}

py::dict ModeArrays(const NaturalMode& mode)
{
    py::dict shape;
    shape["table"] = TableArrays(mode.Res);
    shape["w"] = mode.w;
    shape["index"] = mode.index;
    shape["of"] = mode.of;
    shape["scale"] = mode.normal == ModeNormal::Deflection ? "deflection" : "rotation";
    // The comparison is strict: a share equal to DrivenShare counts as not driven.
    shape["driven"] = mode.loadShare > DrivenShare;
    shape["shown"] = mode.shown;
    return shape;
}
