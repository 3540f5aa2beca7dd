/*
 * Turns input text into a short, one-line quotation for messages. QuotedInput walks the bytes and
 * SequenceLength decodes and checks the UTF-8 sequence at each position; the piece is then copied
 * unchanged, escaped as a control character or escaped as a raw byte. The walk ends early at the
 * first piece that would exceed MaxQuotedChars.
 */
#include "display/QuotedInput.h"

#include <cstdio>

namespace {

// The length of the UTF-8 sequence starting at text[i], or 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t i, char32_t& code)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, which also keeps the loop below
    // within bounds.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // The minimum is looked up by length: e0 80 80 decodes to 0, below the 0x800 that three bytes
    // require, and is refused.
    if (code < least[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
        return 0;
    return length;
}

std::string Escaped(char32_t code)
{
    switch (code) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
    }
    char text[16];
    std::snprintf(text, sizeof text, code < 0x80 ? "\\x%02x" : "\\u%04x",
                  static_cast<unsigned>(code));
    return text;
}

bool IsControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029;
}

} // namespace

std::string QuotedInput(std::string_view text)
{
    std::string quoted;
    int chars = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = SequenceLength(text, i, code);
        std::string piece;
        if (length == 0) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "\\x%02x", static_cast<unsigned char>(text[i]));
            piece = byte;
        } else if (IsControl(code)) {
            piece = Escaped(code);
        } else {
            piece = std::string(text.substr(i, length));
        }
        // An escape is ASCII: its characters are its bytes; any other piece is one character.
        const int pieceChars = piece.size() > 1 && piece[0] == '\\' ? static_cast<int>(piece.size()) : 1;
        // Checked before appending, so an escape is never cut: after 58 plain characters the four
        // of "\x1b" would make 62, and the ellipsis is written instead.
        if (chars + pieceChars > MaxQuotedChars)
            return quoted + "…";
        quoted += piece;
        chars += pieceChars;
        // After an invalid byte only that byte is skipped, so decoding resumes at the very next
        // one: a truncated e2 82 becomes "\xe2\x82".
        i += length == 0 ? 1 : length;
    }
    return quoted;
}
