#pragma once

#include "model/FaultText.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// JSON that remembers where each value stands in its text, so that a message about a value can
// name its line and column. Reads UTF-8 JSON with // and /* */ comments; an object keeps its
// members in the text's order.

struct TextPlace {
    int line = 1;   // from 1
    int column = 1; // from 1, in characters (UTF-8 sequences), a tab counting one
    size_t offset = 0; // in bytes from the text's start, for an edit in place
};

struct PlacedJson {
    enum class Type { Null, Boolean, Number, String, Array, Object };
    Type type = Type::Null;
    TextPlace place; // where the value's first character stands
    size_t end = 0;  // the offset of the byte after the value's last one
    bool boolean = false;
    double number = 0;
    std::string text; // a string's value, decoded to UTF-8
    std::vector<PlacedJson> items;
    std::vector<std::pair<std::string, PlacedJson>> members;
};

// What the text breaks of JSON, at its place; what() in English.
class JsonSyntaxError : public std::runtime_error {
public:
    JsonSyntaxError(TextPlace place, FaultText fault)
        : std::runtime_error(fault.In(Language::English)), place(place), fault(std::move(fault))
    {
    }
    TextPlace place;
    FaultText fault;
};

// Arrays and objects nested deeper than this are refused: the reader recurses.
constexpr int MaxJsonDepth = 32;
// Texts of more values than this are refused: each value read is held, some hundred bytes.
constexpr long MaxJsonValues = 1000000;

// The one value of text (white space and comments around it allowed; a UTF-8 byte order mark
// at the start skipped). Throws JsonSyntaxError for text that is not UTF-8, not JSON, nested
// deeper than MaxJsonDepth, of more than MaxJsonValues values, a key given twice in one object,
// or a number beyond the range of a double.
PlacedJson ReadPlacedJson(std::string_view text);

// A text of the file as a message shows it, on one short line: control characters, quotes and
// backslashes escaped as JSON writes them, cut after MaxQuotedCharacters characters with "…".
// QuotedJsonText puts it in double quotes.
constexpr int MaxQuotedCharacters = 60;
std::string EscapedJsonText(std::string_view text);
std::string QuotedJsonText(std::string_view text);

// The words "an object", "a string", ... of a type, for messages.
FaultId JsonTypeName(PlacedJson::Type type);
