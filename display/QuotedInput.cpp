#include "display/QuotedInput.h"

namespace {

// The length of the well-formed UTF-8 character at the start of text, or 0 for a byte that
// starts none (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t CharacterLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

std::string Hex(unsigned char byte, const char* prefix)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string(prefix) + digits[byte >> 4] + digits[byte & 0xF];
}

} // namespace

std::string QuotedInput(std::string_view text, std::size_t limit)
{
    std::string quoted;
    std::size_t shown = 0, at = 0;
    while (at < text.size()) {
        if (shown == limit)
            return quoted + "…";
        const std::size_t length = CharacterLength(text.substr(at));
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (length == 0)
            quoted += Hex(byte, "\\x");
        else if (byte == '\n')
            quoted += "\\n";
        else if (byte == '\r')
            quoted += "\\r";
        else if (byte == '\t')
            quoted += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            quoted += Hex(byte, "\\x");
        else if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)
            quoted += Hex(static_cast<unsigned char>(text[at + 1]), "\\u00");
        else
            quoted.append(text.substr(at, length));
        at += length == 0 ? 1 : length;
        ++shown;
    }
    return quoted;
}
