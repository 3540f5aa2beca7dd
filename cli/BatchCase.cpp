#include "cli/BatchCase.h"

#include "display/QuotedInput.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace {

using nlohmann::json;

// A key of the line, or a value as JSON text, as a message quotes it.
std::string Key(const std::string& key) { return "\"" + QuotedInput(key) + "\""; }
std::string Value(const json& value) { return QuotedInput(value.dump()); }

// The parser's message, its quote of the line kept short: it quotes from where the token it
// could not read begins, and a string token runs to the end of the line.
std::string NotJson(const std::string& message)
{
    const std::string quote = "; last read: '";
    const size_t at = message.find(quote);
    if (at == std::string::npos)
        return message;
    return message.substr(0, at + quote.size()) + QuotedInput(message.substr(at + quote.size()));
}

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
                throw CliUsageError(Key(key) + " needs numbers in its array");
            text += (text.empty() ? "" : ",") + element.dump();
        }
        return text;
    }
    throw CliUsageError(Key(key) + " needs a string or a number, not " + Value(value));
}

bool Flag(const std::string& key, const json& value)
{
    if (!value.is_boolean())
        throw CliUsageError(Key(key) + " needs true or false, not " + Value(value));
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
        throw CliUsageError("the line is not JSON: " + NotJson(error.what()));
    }
    if (!object.is_object())
        throw CliUsageError("a case must be a JSON object, not " + std::string(object.type_name()));
    if (!twice.empty())
        throw CliUsageError(Key(twice) + " is given twice");
    return object;
}

// The case's "id" as JSON text: a string with its quotes, a number as the line writes it (an
// integer stays one).
std::string Id(const json& value)
{
    if (!value.is_string() && !value.is_number())
        throw CliUsageError("\"id\" needs a string or a number, not " + Value(value));
    return value.dump();
}

} // namespace

BatchCase ReadBatchCase(const std::string& line, std::string& id)
{
    static const std::set<std::string> notInACase = {"help", "version", "format", "output", "batch"};
    const json object = ParseObject(line);
    if (const auto found = object.find("id"); found != object.end())
        id = Id(*found);
    BatchCase c;
    std::vector<std::string> args;
    for (const auto& [key, value] : object.items()) {
        if (notInACase.count(key))
            throw CliUsageError(Key(key) + " belongs to the command line, not to a case");
        if (key == "id")
            continue;
        if (key == "table")
            c.table = Flag(key, value);
        else if (key == "log" || key == "all") {
            if (Flag(key, value))
                args.push_back("--" + key);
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
