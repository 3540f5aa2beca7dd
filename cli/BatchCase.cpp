#include "cli/BatchCase.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace {

using nlohmann::json;

// The value as the command line's text.
std::string ValueText(const std::string& key, const json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return value.dump(); // reads back as the same number
    if (value.is_array() && key.rfind("link", 0) == 0) {
        std::string text;
        for (const json& element : value) {
            if (!element.is_number())
                throw CliUsageError("\"" + key + "\" needs numbers in its array");
            text += (text.empty() ? "" : ",") + element.dump();
        }
        return text;
    }
    throw CliUsageError("\"" + key + "\" needs a string or a number, not " + value.dump());
}

bool Flag(const std::string& key, const json& value)
{
    if (!value.is_boolean())
        throw CliUsageError("\"" + key + "\" needs true or false, not " + value.dump());
    return value.get<bool>();
}

// The object of a line, refusing a key given twice (JSON itself would keep the last).
json ParseObject(const std::string& line)
{
    std::set<std::string> keys;
    std::string twice;
    const json::parser_callback_t noteKeys = [&](int depth, json::parse_event_t event,
                                                 json& parsed) {
        if (event == json::parse_event_t::key && depth == 1 &&
            !keys.insert(parsed.get<std::string>()).second && twice.empty())
            twice = parsed.get<std::string>();
        return true;
    };
    json object;
    try {
        object = json::parse(line, noteKeys);
    } catch (const json::exception& error) {
        throw CliUsageError(std::string("the line is not JSON: ") + error.what());
    }
    if (!object.is_object())
        throw CliUsageError("a case must be a JSON object, not " + std::string(object.type_name()));
    if (!twice.empty())
        throw CliUsageError("\"" + twice + "\" is given twice");
    return object;
}

} // namespace

BatchCase ReadBatchCase(const std::string& line)
{
    static const std::set<std::string> notInACase = {"help", "format", "output", "batch"};
    const json object = ParseObject(line);
    BatchCase c;
    std::vector<std::string> args;
    for (const auto& [key, value] : object.items()) {
        if (notInACase.count(key))
            throw CliUsageError("\"" + key + "\" belongs to the command line, not to a case");
        if (key == "table")
            c.table = Flag(key, value);
        else if (key == "log") {
            if (Flag(key, value))
                args.push_back("--log");
        } else {
            args.push_back("--" + key);
            args.push_back(ValueText(key, value));
        }
    }
    c.options = ParseCliArguments(args);
    if (c.table && c.options.mode != CliMode::Single)
        throw CliUsageError("\"table\" belongs to a single run, not to a sweep or resonances");
    return c;
}
