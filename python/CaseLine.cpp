/*
 * Turns a Python dict into one line of JSON text. CaseLine walks the dict and hands each value to
 * Value, which picks the JSON type by a fixed order of tests and calls itself for the elements of
 * a sequence. The first key or value that passes no test throws, so a partial line never comes
 * back.
 */
#include "python/CaseLine.h"

#include "cli/CliOptions.h"
#include "display/QuotedInput.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace py = pybind11;
using nlohmann::json;

namespace {

json Value(const std::string& key, const py::handle& value)
{
    // This test comes first because Python's bool is a kind of int: True would otherwise go out as
    // 1.
    if (py::isinstance<py::bool_>(value))
        return value.cast<bool>();
    if (py::isinstance<py::str>(value))
        return value.cast<std::string>();
    if (PyIndex_Check(value.ptr())) {
        // Beyond 64 bits an integer goes as its digits: the command line's number reader
        // decides on it as on any text.
        const py::int_ whole = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
        long long n = 0;
        try {
            n = whole.cast<long long>();
        } catch (const py::cast_error&) {
            return py::repr(whole).cast<std::string>();
        }
        return n;
    }
    if (PyFloat_Check(value.ptr()) || py::hasattr(value, "__float__")) {
        const double x = py::float_(py::reinterpret_borrow<py::object>(value));
        if (std::isfinite(x))
            return x;
        // dump() writes a double that is not finite as null, which would lose which one it was.
        return py::repr(py::float_(x)).cast<std::string>();
    }
    // A str is a sequence too, but has returned above.
    if (py::isinstance<py::sequence>(value)) {
        json array = json::array();
        for (const py::handle element : value.cast<py::sequence>())
            array.push_back(Value(key, element));
        return array;
    }
    throw CliUsageError("\"" + QuotedInput(key) + "\" needs a string or a number, not " +
                        QuotedInput(py::repr(value).cast<std::string>()));
}

} // namespace

std::string CaseLine(const py::dict& keys)
{
    json object = json::object();
    for (const auto& [key, value] : keys) {
        if (!py::isinstance<py::str>(key))
            throw CliUsageError("a case's keys are strings, not " +
                                QuotedInput(py::repr(key).cast<std::string>()));
        const std::string name = key.cast<std::string>();
        object[name] = Value(name, value);
    }
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}
