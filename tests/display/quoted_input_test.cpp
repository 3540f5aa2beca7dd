/*
 * Checks how an input string is turned into short printable text. Control characters, line
 * separators and invalid UTF-8 bytes become visible escapes, while printable text such as Cyrillic
 * stays as it is. The result is cut after 60 characters, counted with the escapes already written
 * out, and an ellipsis then follows as the 61st.
 */
#include "display/QuotedInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct QuoteCase {
    const char* name;
    // Held as std::string, not as a C string, because one input has a NUL in the middle; it is
    // built with an explicit length of 3, or it would end after "1".
    std::string input;
    std::string expected;
};

class QuotedInputTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedInputTest, QuotesAShortLine)
{
    EXPECT_EQ(QuotedInput(GetParam().input), GetParam().expected);
}

// The parentheses matter: braces would make a two-character string from the codes 60 and '7'.
const std::string Sixty(60, '7');

INSTANTIATE_TEST_SUITE_P(
    Inputs, QuotedInputTest,
    testing::Values(
        QuoteCase{"Empty", "", ""},
        QuoteCase{"PlainNumber", "120.5", "120.5"},
        QuoteCase{"CyrillicKept", "частота", "частота"},
        QuoteCase{"NewlineEscaped", "A\nB", "A\\nB"},
        QuoteCase{"TabAndReturnEscaped", "1\t2\r", "1\\t2\\r"},
        QuoteCase{"EscapeAndDeleteEscaped", std::string("\x1b[31m\x7f", 6), "\\x1b[31m\\x7f"},
        QuoteCase{"NulEscaped", std::string("1\0002", 3), "1\\x002"},
        QuoteCase{"C1AndLineSeparatorEscaped", "a\u0085b\u2028c", "a\\u0085b\\u2028c"},
        QuoteCase{"InvalidUtf8Escaped", "1\xff\xc3", "1\\xff\\xc3"},
        QuoteCase{"SixtyCharactersWhole", Sixty, Sixty},
        QuoteCase{"SixtyOneCut", Sixty + "8", Sixty + "…"},
        // Characters, not bytes: 61 Cyrillic letters are cut after 60, never inside one.
        QuoteCase{"CutByCharacters", [] {
                      std::string s;
                      // Each letter takes two bytes in UTF-8, so the input is 122 bytes long; a
                      // cut at byte 60 would leave only 30 letters.
                      for (int i = 0; i < 61; ++i)
                          s += "ж";
                      return s;
                  }(),
                  [] {
                      std::string s;
                      for (int i = 0; i < 60; ++i)
                          s += "ж";
                      return s + "…";
                  }()},
        // An escape is not split: 58 characters and "\n" make 60, one more escape does not fit.
        QuoteCase{"EscapeNotSplit", std::string(58, 'x') + "\n\n", std::string(58, 'x') + "\\n…"}),
    [](const testing::TestParamInfo<QuoteCase>& info) { return info.param.name; });

TEST(QuotedInput, AHugeInputStaysShort)
{
    const std::string huge(120 * 1024, 'A');
    const std::string quoted = QuotedInput(huge);
    EXPECT_EQ(quoted, std::string(60, 'A') + "…");
}

} // namespace
