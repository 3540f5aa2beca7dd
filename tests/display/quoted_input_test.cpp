// How a message quotes the user's input: short, on one line, and never a broken character.

#include "display/QuotedInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Quoting {
    const char* name;
    std::string input;
    std::size_t limit;
    std::string quoted;
};

class QuotedInputCases : public ::testing::TestWithParam<Quoting> {};

TEST_P(QuotedInputCases, QuotesAsAMessageShowsIt)
{
    const Quoting& q = GetParam();
    EXPECT_EQ(QuotedInput(q.input, q.limit), q.quoted);
}

const std::string Ae = "\xC3\xA4";          // ä, 2 bytes
const std::string Zhe = "\xD0\x96";         // Ж, 2 bytes
const std::string Euro = "\xE2\x82\xAC";    // €, 3 bytes
const std::string Emoji = "\xF0\x9F\x98\x80"; // 4 bytes

INSTANTIATE_TEST_SUITE_P(
    Inputs, QuotedInputCases,
    ::testing::Values(
        Quoting{"short_text_as_given", "1,5", 60, "1,5"},
        Quoting{"empty", "", 60, ""},
        Quoting{"exactly_the_limit", std::string(60, 'x'), 60, std::string(60, 'x')},
        Quoting{"one_beyond_the_limit", std::string(61, 'x'), 60, std::string(60, 'x') + "…"},
        Quoting{"newline_tab_return", "A\nB\tC\rD", 60, "A\\nB\\tC\\rD"},
        Quoting{"other_controls_in_hex", std::string("\x01\x1b[0m\x7f", 6), 60, "\\x01\\x1B[0m\\x7F"},
        Quoting{"nul_inside", std::string("a\0b", 3), 60, "a\\x00b"},
        Quoting{"c1_control", "a\xC2\x85" "b", 60, "a\\u0085b"},
        Quoting{"non_breaking_space_is_text", "a\xC2\xA0" "b", 60, "a\xC2\xA0" "b"},
        Quoting{"multibyte_kept_whole", Zhe + Euro + Emoji + Ae, 60, Zhe + Euro + Emoji + Ae},
        Quoting{"cut_counts_characters_not_bytes", Zhe + Zhe + Zhe + Zhe, 3, Zhe + Zhe + Zhe + "…"},
        Quoting{"cut_before_a_four_byte_character", "ab" + Emoji + "c", 2, "ab…"},
        Quoting{"escape_counts_as_one_character", "\n\n\n\n", 3, "\\n\\n\\n…"},
        Quoting{"stray_continuation_byte", "a\x80" "b", 60, "a\\x80b"},
        Quoting{"truncated_character_at_the_end", "a\xE2\x82", 60, "a\\xE2\\x82"},
        Quoting{"overlong_form", "\xC0\xAF", 60, "\\xC0\\xAF"},
        Quoting{"surrogate", "\xED\xA0\x80", 60, "\\xED\\xA0\\x80"},
        Quoting{"beyond_u10ffff", "\xF4\x90\x80\x80", 60, "\\xF4\\x90\\x80\\x80"},
        Quoting{"invalid_byte", "\xff", 60, "\\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// The worst input a command line takes: 120 kB in one value, a newline in it.
TEST(QuotedInput, KeepsAHugeValueShortAndOnOneLine)
{
    std::string huge(120000, 'A');
    huge[10] = '\n';
    const std::string quoted = QuotedInput(huge);
    EXPECT_EQ(quoted, "AAAAAAAAAA\\n" + std::string(49, 'A') + "…");
    EXPECT_EQ(quoted.find('\n'), std::string::npos);
}

} // namespace
