#include "model/PlacedJson.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <set>

namespace {

// True for bytes of the form 10xxxxxx, which follow a lead byte: 0xA9 & 0xC0 is 0x80, while 0xC3 &
// 0xC0 is 0xC0. Skipping them is how bytes are counted as characters below.
bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Bytes of the UTF-8 sequence starting at text[i], or 0 where it is not one (overlong forms,
// surrogates and code points above U+10FFFF refused).
size_t Utf8Length(std::string_view text, size_t i)
{
    const unsigned char c = text[i];
    // The lead byte's high bits give the length. A continuation byte in lead position, or 0xF8 and
    // above, matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size())
        return 0;
    // The mask strips the length bits from the lead byte: 0x1F for n = 2, 0x0F for 3, 0x07 for 4.
    // Each following byte then adds six bits.
    std::uint32_t code = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if (!IsContinuation(text[i + k]))
            return 0;
        code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    // Smallest code point that needs n bytes, indexed by n. The pair C0 80 decodes to 0, below
    // Least[2] = 0x80, and is refused.
    constexpr std::uint32_t Least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which String sees to before calling.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Recursive-descent parser for one text. It holds a view, so the text must outlive it, and the
// cursor moves forward except where Number steps back to report a fault.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text)
    {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF")
            pos_ = counted_ = 3; // the mark takes no column
        // The whole text is checked first, comments included, so every later step may step by
        // bytes and count a character at each byte that is no continuation byte.
        TextPlace place;
        for (size_t i = 0; i < text_.size();) {
            const size_t n = Utf8Length(text_, i);
            if (n == 0)
                throw JsonSyntaxError(place, {FaultId::NotUtf8});
            if (text_[i] == '\n')
                place = {place.line + 1, 1};
            else
                ++place.column;
            i += n;
        }
    }

    // One value with space or comments around it; anything else after it is a fault. An empty text
    // fails inside Value, which finds the end where a value should start.
    PlacedJson Document()
    {
        SkipSpace();
        PlacedJson value = Value(0);
        SkipSpace();
        if (pos_ < text_.size())
            Fail({FaultId::TextGoesOn});
        return value;
    }

private:
    [[noreturn]] void Fail(FaultText fault) const
    {
        throw JsonSyntaxError(Here(), std::move(fault));
    }

    // Advances the cached place to pos_ and returns it. It cannot go backwards: pos_ must not lie
    // before the last place asked for, or the later place is returned.
    TextPlace Here() const
    {
        while (counted_ < pos_) {
            if (text_[counted_] == '\n')
                place_ = {place_.line + 1, 1};
            else if (!IsContinuation(text_[counted_]))
                ++place_.column;
            ++counted_;
        }
        place_.offset = counted_;
        return place_;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The end reads as '\0', which matches no token, so callers can compare without a bounds
    // check. A zero byte in the text reads the same; where the difference matters, AtEnd decides.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace()
    {
        while (!AtEnd()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//") {
                const size_t end = text_.find('\n', pos_);
                // Stops at the newline itself, which the next turn of the loop skips as space.
                pos_ = end == std::string_view::npos ? text_.size() : end;
            } else if (text_.substr(pos_, 2) == "/*") {
                const size_t end = text_.find("*/", pos_ + 2);
                if (end == std::string_view::npos)
                    Fail({FaultId::CommentNotClosed});
                pos_ = end + 2;
            } else {
                return;
            }
        }
    }

    // The caller must have skipped space, since the place is taken at once. The outermost value
    // has depth 0: with a limit of 2, [[1]] is read and a third nested bracket is refused, which
    // bounds the recursion.
    PlacedJson Value(int depth)
    {
        PlacedJson value;
        value.place = Here();
        // Counts containers as well as their contents, but not object keys.
        if (++values_ > MaxJsonValues)
            Fail({FaultId::TooManyValues, {std::to_string(MaxJsonValues)}});
        const char c = Peek();
        if (c == '{' || c == '[') {
            if (depth >= MaxJsonDepth)
                Fail({FaultId::NestedTooDeep, {std::to_string(MaxJsonDepth)}});
            if (c == '{')
                Object(value, depth + 1);
            else
                Array(value, depth + 1);
        } else if (c == '"') {
            value.type = PlacedJson::Type::String;
            value.text = String();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value.type = PlacedJson::Type::Number;
            value.number = Number();
        } else if (Word("true")) {
            value.type = PlacedJson::Type::Boolean;
            value.boolean = true;
        } else if (Word("false")) {
            // The boolean is left as PlacedJson initialises it, as is the type for null below.
            value.type = PlacedJson::Type::Boolean;
        } else if (!Word("null")) {
            Fail({AtEnd() ? FaultId::TextEndsBeforeValue : FaultId::ValueShouldFollow});
        }
        value.end = pos_;
        return value;
    }

    // Consumes the word if the text continues with it, else leaves the cursor alone. It does not
    // look at what follows: in "truer" the "r" is left for the caller to refuse.
    bool Word(std::string_view word)
    {
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }

    // The qualified ::Word names the free function that words a fault; the member Word would hide
    // it.
    void Expect(char c, FaultId what)
    {
        SkipSpace();
        if (Peek() != c)
            Fail({FaultId::Expected, {::Word(what)}});
        ++pos_;
    }

    // The members of an object or the items of an array, each read by `item`, up to `close`.
    template <typename ReadItem> void Items(char close, ReadItem item)
    {
        ++pos_; // the opening bracket
        SkipSpace();
        if (Peek() == close) {
            ++pos_;
            return;
        }
        for (;;) {
            SkipSpace();
            item();
            SkipSpace();
            // After a comma the loop reads another item, so a trailing comma as in [1,] fails
            // there: the closing bracket is no value and no quoted key.
            if (Peek() != ',') {
                Expect(close, close == '}' ? FaultId::CommaOrBrace : FaultId::CommaOrBracket);
                return;
            }
            ++pos_;
        }
    }

    void Object(PlacedJson& value, int depth)
    {
        value.type = PlacedJson::Type::Object;
        std::set<std::string> keys;
        Items('}', [&] {
            if (Peek() != '"')
                Fail({FaultId::Expected, {::Word(FaultId::QuotedKey)}});
            // Taken before String moves on, so that a repeated key is reported at its own start
            // rather than behind it.
            const TextPlace keyPlace = Here();
            std::string key = String();
            if (!keys.insert(key).second)
                throw JsonSyntaxError(keyPlace, {FaultId::KeyTwice, {QuotedJsonText(key)}});
            Expect(':', FaultId::ColonAfterKey);
            SkipSpace();
            value.members.emplace_back(std::move(key), Value(depth));
        });
    }

    void Array(PlacedJson& value, int depth)
    {
        value.type = PlacedJson::Type::Array;
        Items(']', [&] { value.items.push_back(Value(depth)); });
    }

    std::uint32_t Hex4()
    {
        if (pos_ + 4 > text_.size())
            Fail({FaultId::HexDigits});
        std::uint32_t code = 0;
        const auto [end, error] =
            std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
        // from_chars stops at the first character that is no hex digit and still succeeds if one
        // came before: for "12G4" it ends after two, which the comparison of end catches.
        if (error != std::errc() || end != text_.data() + pos_ + 4)
            Fail({FaultId::HexDigits});
        pos_ += 4;
        return code;
    }

    std::string String()
    {
        ++pos_; // the opening quote
        std::string out;
        for (;;) {
            if (AtEnd())
                Fail({FaultId::StringNotClosed});
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return out;
            }
            // The cast matters where char is signed: bytes of multi-byte characters would be
            // negative there and pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                Fail({FaultId::ControlInString});
            if (c != '\\') {
                out += c;
                ++pos_;
                continue;
            }
            ++pos_;
            const char e = Peek();
            // Parallel strings: the character at an index of the first stands for the one at that
            // index of the second, so 'n' at 5 gives the newline. The length 8 in the search
            // leaves out the terminating zero.
            const char* const escapes = "\"\\/bfnrt";
            const char* const meanings = "\"\\/\b\f\n\r\t";
            if (e == 'u') {
                ++pos_;
                std::uint32_t code = Hex4();
                if (code >= 0xDC00 && code <= 0xDFFF)
                    Fail({FaultId::LoneLowSurrogate});
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (!Word("\\u"))
                        Fail({FaultId::HighSurrogateAlone});
                    const std::uint32_t low = Hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        Fail({FaultId::HighSurrogateAlone});
                    // Joins a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600. Surrogates that form no pair have been refused, so none reaches
                    // AppendUtf8.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, code);
                continue;
            }
            const char* found = e == '\0' ? nullptr : std::char_traits<char>::find(escapes, 8, e);
            if (!found)
                Fail({FaultId::UnknownEscape});
            out += meanings[found - escapes];
            ++pos_;
        }
    }

    // JSON's number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    double Number()
    {
        const size_t start = pos_;
        auto digits = [this] {
            const size_t from = pos_;
            while (Peek() >= '0' && Peek() <= '9')
                ++pos_;
            return pos_ > from;
        };
        if (Peek() == '-')
            ++pos_;
        // A leading zero ends the integer part. In "012" the number is 0 and the "12" is left for
        // the caller to refuse.
        if (Peek() == '0')
            ++pos_;
        else if (!digits())
            Fail({FaultId::NumberDigit});
        if (Peek() == '.') {
            ++pos_;
            if (!digits())
                Fail({FaultId::NumberDigitAfterPoint});
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-')
                ++pos_;
            if (!digits())
                Fail({FaultId::NumberDigitInExponent});
        }
        double number = 0;
        // The grammar has been checked by now, so the conversion covers the whole range from start
        // to pos_; it does not depend on the locale.
        const auto [end, error] =
            std::from_chars(text_.data() + start, text_.data() + pos_, number);
        if (error == std::errc::result_out_of_range) {
            // Puts the fault, for example for 1e999, at the number's first byte. Here() can still
            // give that place because Value asked for it last and nothing has advanced it since.
            pos_ = start;
            Fail({FaultId::NumberOutOfRange});
        }
        (void)end;
        return number;
    }

    std::string_view text_;
    size_t pos_ = 0;
    long values_ = 0;
    // The place of byte counted_, advanced as far as asked: Here() walks each byte once.
    mutable size_t counted_ = 0;
    mutable TextPlace place_;
};

} // namespace

std::string EscapedJsonText(std::string_view text)
{
    std::string out;
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        // Tested at a character's first byte, so the cut never splits a character. The limit
        // counts characters of the input, not the longer escapes written for them.
        if (!IsContinuation(c) && ++characters > MaxQuotedCharacters) {
            out += "\xE2\x80\xA6"; // …
            break;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string QuotedJsonText(std::string_view text)
{
    return "\"" + EscapedJsonText(text) + "\"";
}

PlacedJson ReadPlacedJson(std::string_view text)
{
    return Reader(text).Document();
}

FaultId JsonTypeName(PlacedJson::Type type)
{
    switch (type) {
    case PlacedJson::Type::Null:
        return FaultId::TypeNull;
    case PlacedJson::Type::Boolean:
        return FaultId::TypeBoolean;
    case PlacedJson::Type::Number:
        return FaultId::TypeNumber;
    case PlacedJson::Type::String:
        return FaultId::TypeString;
    case PlacedJson::Type::Array:
        return FaultId::TypeArray;
    case PlacedJson::Type::Object:
        // Leaves the switch for the return at the end, so that the function returns a value on
        // every path.
        break;
    }
    return FaultId::TypeObject;
}
