// The Python module ksw: the command line's computations, called with its options as keywords,
// returning NumPy arrays.

#include "KswVersion.h"
#include "cli/BatchResult.h"
#include "cli/CliRuns.h"
#include "display/ResultTableText.h"
#include "python/CaseLine.h"
#include "python/ResultArrays.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <exception>
#include <string>

namespace py = pybind11;

namespace {

// The options of a call of `function`, which computes what `mode` asks for: the variant (None:
// the command line's default, or a structure file's structure="FILE") and the keywords read as
// the batch reads a case, so a bad value gets the command line's message (as ValueError).
CliOptions Options(const char* function, CliMode mode, const py::object& variant,
                   const py::kwargs& keywords)
{
    // Indexed by the value of CliMode, so the texts must stand in the enumeration's order. Each
    // one completes the message thrown at the end of this function.
    static const char* const needs[] = {
        "no sweep, resonances or mode (those are ksw.sweep(), ksw.natural_frequencies() and "
        "ksw.mode_shape())",
        "sweep=\"FROM:TO:N\" (and no resonances or mode)",
        "resonances=\"FROM:TO\" (and no sweep or mode)",
        "mode=\"W[:K]\" (and no sweep or resonances)"};
    py::dict keys;
    // A None is left out rather than handed on, as CaseLine refuses a value of a type it does not
    // know.
    if (!variant.is_none())
        keys["variant"] = variant;
    for (const auto& [key, value] : keywords) {
        const std::string name = py::str(key);
        // These two keys would pass the batch's reader, but a call that returns arrays has no
        // result line to carry them, so they are refused by name first.
        if (name == "id" || name == "table")
            throw py::value_error(
                "\"" + name + "\" belongs to a batch's case (ksw.batch_line), not to " + function);
        keys[key] = value;
    }
    BatchCase c;
    // Both steps can refuse the case: CaseLine for a key or a type, ReadBatchCase for a value.
    // Either way a CliUsageError becomes a ValueError with the same text.
    try {
        std::string id;
        c = ReadBatchCase(CaseLine(keys), id);
    } catch (const CliUsageError& error) {
        throw py::value_error(error.what());
    }
    // The mode follows from the options themselves, so an option of another function shows up
    // here: ksw.run(sweep="0:1000:200") reads as a sweep, not as Single, and raises ValueError
    // with the first text above.
    if (c.options.mode != mode)
        throw py::value_error(std::string(function) + " needs " + needs[static_cast<int>(mode)]);
    return c.options;
}

// Refuses a negative count before anything is computed; 0 passes through, and the runs take it as
// one thread per core.
int Threads(int threads)
{
    if (threads < 0)
        throw py::value_error("threads must be 0 (one per core) or above, not " +
                              std::to_string(threads));
    return threads;
}

// compute() without the GIL; a run that fails raises RuntimeError naming where, as the command
// line's message does.
template <typename Compute> auto Released(const CliOptions& options, Compute compute)
{
    // Declared outside the block so that the reason leaves it as plain text, to be thrown only
    // once the GIL is held again.
    std::string failure;
    {
        // The GIL stays released until this object is destroyed, so compute may touch C++ values
        // only, no Python object.
        py::gil_scoped_release released;
        try {
            // The result is constructed before the GIL is taken back on the way out, so the caller
            // can build NumPy arrays from it at once.
            return compute();
        } catch (const std::exception& error) {
            // Left to pybind11, a std::invalid_argument thrown by a run would reach Python as
            // ValueError, which here stands for refused options; as text it ends in the
            // runtime_error below.
            failure = RunPlace(options) + ": " + error.what();
        }
    }
    throw std::runtime_error(failure);
}

// The order the computing functions share: read the options with the GIL held, compute on the C++
// options without it, then build the arrays once it is back.
py::dict Run(const py::object& variant, const py::kwargs& keywords)
{
    const CliOptions o = Options("ksw.run()", CliMode::Single, variant, keywords);
    return TableArrays(Released(o, [&] { return SingleRun(o).table; }));
}

// The thread count is a parameter of its own and never reaches the case's reader. It is checked
// after the options, so a call with both wrong reports the option.
py::dict Sweep(const py::object& variant, int threads, const py::kwargs& keywords)
{
    const CliOptions o = Options("ksw.sweep()", CliMode::Sweep, variant, keywords);
    Threads(threads);
    return SweepArrays(Released(o, [&] { return SweepRun(o, threads); }));
}

py::dict NaturalFrequencies(const py::object& variant, int threads,
                            const py::kwargs& keywords)
{
    const CliOptions o =
        Options("ksw.natural_frequencies()", CliMode::Resonances, variant, keywords);
    Threads(threads);
    // The flag is needed again after the search: unless it is set, the arrays leave out what the
    // load is not known to excite.
    return NaturalFrequencyArrays(Released(o, [&] { return ResonanceRun(o, threads); }),
                                  o.allModes);
}

// Without a mode keyword the case does not read as a mode shape, so Options refuses the call
// before any run.
py::dict Mode(const py::object& variant, int threads, const py::kwargs& keywords)
{
    const CliOptions o = Options("ksw.mode_shape()", CliMode::ModeShape, variant, keywords);
    Threads(threads);
    return ModeArrays(Released(o, [&] { return ModeShapeRun(o, threads); }));
}

// An argument that cannot be made into a line raises, while a line that does not run comes back as
// the batch's error line, so a study can go on past it.
std::string BatchLine(const py::object& c, long line)
{
    if (line < 1)
        throw py::value_error("line counts from 1, not " + std::to_string(line));
    std::string text;
    if (py::isinstance<py::str>(c))
        text = c.cast<std::string>();
    else if (py::isinstance<py::dict>(c)) {
        try {
            text = CaseLine(c.cast<py::dict>());
        } catch (const CliUsageError& error) {
            throw py::value_error(error.what());
        }
    } else
        throw py::type_error("a case is a dict of options or a batch's JSON line (str)");
    // From here on only C++ values are touched. The GIL comes back as the function returns, before
    // pybind11 makes a str of the result.
    py::gil_scoped_release released;
    // Required by BatchLineResult but not handed on: the caller learns of a failure from the
    // returned line.
    bool failed = false;
    return BatchLineResult(text, line, failed);
}

// Copies the C strings into a vector, a form pybind11/stl.h can cast to a Python list.
std::vector<std::string> Names(const char* const* first, std::size_t count)
{
    return std::vector<std::string>(first, first + count);
}

} // namespace

// The name must match that of the extension's file, as Python's import looks for PyInit_ksw in it.
PYBIND11_MODULE(ksw, m)
{
    m.doc() = R"(Forced harmonic vibration (no damping) of the built-in rod systems, as ksw-cli
computes it. Each function takes the structure ("A", "B", "AB", "A+B", "a1b", "a2b" or "a3b";
default "A"), or instead structure="FILE", a structure file, and ksw-cli's options as keywords
without "--" (load, w, hinge, link1..link3, refine, area, inertia, young, shear, density,
amplitude, sweep, log, part, resonances, all, mode): a value is
a string as ksw-cli takes it ("0:1000:200", "111000") or a number (a link also as six numbers),
log and all True or False. A value ksw-cli refuses raises ValueError with its message; a run
that fails raises RuntimeError naming the structure. Computations release the GIL, so threads
of Python run them at once.)";
    m.attr("__version__") = KswVersionText;
    // The cast gives a list; made a tuple, the names cannot be changed in place by a caller.
    m.attr("COLUMNS") =
        py::tuple(py::cast(Names(ResultTableColumns.data(), ResultTableColumns.size())));
    m.attr("QUANTITIES") = py::tuple(py::cast(Names(QuantityNames.data(), QuantityNames.size())));

    m.def("run", &Run, py::arg("variant") = py::none(),
          R"(One run at w (rad/s, default 0), as ksw-cli --w W --format csv.

Returns a dict of NumPy arrays, one element per record, keys in the order of COLUMNS:
rod (1 for the first rod chain, 2 for the one appended; of a structure file the rod's number in
the file), n (the record's number), x (m), and the amplitudes Wn, Vb, Mb, Nn, Mk, Vk, Wk, Nk (m,
rad, N, N*m).

    >>> ksw.run("a2b", load="Mb", w=120)["Wn"].max()
    >>> ksw.run(structure="structures/portal-frame.json", w=50)["Nk"])");
    // What follows kw_only() is taken by name alone: ksw.sweep("A", 4) raises TypeError instead of
    // reading 4 as the thread count.
    m.def("sweep", &Sweep, py::arg("variant") = py::none(), py::kw_only(), py::arg("threads") = 0,
          R"(The frequency response over sweep="FROM:TO:N" (log=True: logarithmic spacing;
part="I/J": only that part of the points), as ksw-cli --sweep, on `threads` threads (0: one per
core).

Returns a dict: "w" and the largest amplitude over the structure of each of QUANTITIES (NumPy
arrays, NaN where the point's run failed) and "error", a list of the failures' reasons ("" where
the point computed). Raises RuntimeError where no point computes.)");
    m.def("natural_frequencies", &NaturalFrequencies, py::arg("variant") = py::none(), py::kw_only(),
          py::arg("threads") = 0,
          R"(The natural frequencies in resonances="FROM:TO" that the load excites (all=True: every
one), as ksw-cli --resonances [--all], on `threads` threads (0: one per core).

Returns a dict: "w" (rad/s) and "modes" (how many share the frequency, 0 where a scan found it
and could not count) as NumPy arrays, "excitation" ("excited", "not excited" or "unknown" each),
"complete" (False where a stretch of the range could not be counted), "uncounted" (those
stretches: dicts of from, to, reason), "note" (why the whole range was scanned, or "") and
"counted_from" (rad/s: where a structure with a pinned support is counted from, nothing below it
listed; 0 where the count starts at the range's start).)");
    m.def("mode_shape", &Mode, py::arg("variant") = py::none(), py::kw_only(), py::arg("threads") = 0,
          R"(Mode K (default 1) of the natural frequency within a relative 1e-6 of W,
mode="W[:K]" (or mode=W), as ksw-cli --mode.

Returns a dict: "table" (as run() returns, scaled so that the largest translation is 1 m, or
where the mode only turns its largest rotation 1 rad), "w" (the natural frequency), "index" and
"of" (K of how many modes share it), "scale" ("deflection" or "rotation"), "driven" (whether the
load drives it) and "shown" (False where it moves only in Wb and Vn, which the table does not
hold).)");
    // There are no free keywords here: the options belong inside the case, and an unknown keyword
    // raises TypeError.
    m.def("batch_line", &BatchLine, py::arg("case"), py::arg("line") = 1,
          R"(The result line of a ksw-cli --batch for one case, without its newline: the case is a
batch's JSON line (str) or a dict of its keys (id and table included), `line` its number in the
batch. A case that does not run gets the batch's error line; a blank line none (""). The lines
of a study joined with newlines are what ksw-cli --batch writes, byte for byte.)");
}
