#include "display/ListingText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 133 characters: 6 for n, 7 for x and 15 for each of the eight quantities. The record lines are
// 135 long because their x field is 9 wide, so from x on the titles end two characters left of the
// numbers below them.
const std::string Header =
    "     n      x             Wn             Vb             Mb             Nn"
    "             Mk             Vk             Wk             Nk";

TElem SampleRecord() {
    TElem e;
    e.Num = 7;
    e.Pos[0] = 0.125;
    e.Disp[1] = 1.5e-3; // listed as Wn = -1.50e-03
    e.Disp[5] = 2e-4;
    e.Force[5] = 999.0;
    // A negative zero must lose its sign: the Nn column expects 0.00e+00.
    e.Force[1] = -0.0;
    // Three exponent digits make the number one character longer; it takes a padding space, so the
    // column keeps its width of 15.
    e.Force[3] = 1e-100;
    e.Disp[3] = 12345.678;
    e.Disp[0] = 0.0;
    e.Force[0] = -999.5; // an exact half of the mantissa's last digit, rounded to even: -1.00e+03
    return e;
}

std::vector<TElem> Rod(int lastRecord, double length) {
    std::vector<TElem> rod(lastRecord + 1);
    for (int k = 0; k <= lastRecord; ++k) {
        rod[k].Num = k;
        // lastRecord must be at least 1, as it is the divisor; x then runs evenly from 0 to length
        // over lastRecord + 1 records.
        rod[k].Pos[0] = length * k / lastRecord;
        rod[k].Disp[1] = -1e-3 * k;
        rod[k].Force[5] = 10.0 * k;
    }
    return rod;
}

ResultTable Collected(const std::vector<TElem>& rodA, const std::vector<TElem>& rodB = {}) {
    ResultTable Res;
    AppendRod(Res, rodA);
    // An empty rodB means no second rod, whereas rodA is appended even without records.
    if (!rodB.empty())
        AppendRod(Res, rodB);
    return Res;
}

std::string NumberField(int n) {
    const std::string text = std::to_string(n);
    // n may have at most six characters: the unsigned difference would wrap for a longer one.
    return std::string(6 - text.size(), ' ') + text;
}

TEST(ListingLines, EmptyTableGivesHeaderAndEmptyLineOnly) {
    const auto lines = ListingLines(ResultTable{}, ',');
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Header);
    EXPECT_EQ(lines[0].size(), 133u);
    EXPECT_EQ(lines[1], "");
}

TEST(ListingLines, ChainWithoutRecordsListsNoRow) {
    EXPECT_EQ(ListingLines(Collected({}), '.'), (std::vector<std::string>{Header, ""}));
}

struct SampleLineCase {
    const char* name;
    char sep;
    const char* expected;
};

class SampleLineTest : public testing::TestWithParam<SampleLineCase> {};

// n in 6, x in 9, then eight fields of 15; a negative value is 9 characters after 6 spaces.
TEST_P(SampleLineTest, WritesEveryFieldRightAligned) {
    const auto lines = ListingLines(Collected({SampleRecord()}), GetParam().sep);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], GetParam().expected);
    EXPECT_EQ(lines[2].size(), 135u);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, SampleLineTest,
    testing::Values(
        SampleLineCase{"Point", '.',
                       "     7    0.125      -1.50e-03       2.00e-04       9.99e+02       0.00e+00"
                       "      1.00e-100       1.23e+04       0.00e+00      -1.00e+03"},
        SampleLineCase{"Comma", ',',
                       "     7    0,125      -1,50e-03       2,00e-04       9,99e+02       0,00e+00"
                       "      1,00e-100       1,23e+04       0,00e+00      -1,00e+03"}),
    [](const testing::TestParamInfo<SampleLineCase>& info) {
        return std::string(info.param.name);
    });

TEST(ListingLines, OverlongFieldIsWrittenWholeAndShiftsTheLine) {
    TElem e = SampleRecord();
    e.Num = 1234567;
    const std::string normal = ListingLines(Collected({SampleRecord()}), '.')[2];
    const std::string shifted = ListingLines(Collected({e}), '.')[2];
    EXPECT_EQ(shifted.substr(0, 7), "1234567");
    EXPECT_EQ(shifted.substr(7), normal.substr(6));
}

TEST(ListingLines, OneLinePerRecordOfOneRod) {
    const auto lines = ListingLines(Collected(Rod(83, 1.0)), '.');
    ASSERT_EQ(lines.size(), 2u + 84u);
    for (int k = 0; k <= 83; ++k) {
        EXPECT_EQ(lines[2 + k].size(), 135u) << "record " << k;
        EXPECT_EQ(lines[2 + k].substr(0, 6), NumberField(k));
    }
    EXPECT_EQ(lines[2 + 83].substr(6, 9), "    1.000");
}

TEST(ListingLines, SecondRodRestartsRecordNumberAndX) {
    const auto lines = ListingLines(Collected(Rod(83, 1.0), Rod(123, 1.5)), ',');
    ASSERT_EQ(lines.size(), 2u + 84u + 124u);
    EXPECT_EQ(lines[2 + 83].substr(0, 15), "    83    1,000");
    EXPECT_EQ(lines[2 + 84].substr(0, 15), "     0    0,000");
    EXPECT_EQ(lines.back().substr(0, 15), "   123    1,500");
}

// By rod: the lines of ListingLines, each rod's block under its name, the blocks apart; three
// rods, the way a structure file's table appends them.
TEST(ListingLinesByRod, PutsEachRodsBlockUnderItsName) {
    ResultTable Res = Collected(Rod(3, 1.0), Rod(2, 0.5));
    AppendRod(Res, Rod(4, 2.0));
    const auto plain = ListingLines(Res, '.');
    std::vector<std::string> expected = {plain[0], "", "rod 1: left"};
    expected.insert(expected.end(), plain.begin() + 2, plain.begin() + 6);
    expected.insert(expected.end(), {"", "rod 2: top beam"});
    expected.insert(expected.end(), plain.begin() + 6, plain.begin() + 9);
    expected.insert(expected.end(), {"", "rod 3"}); // a rod without a name given
    expected.insert(expected.end(), plain.begin() + 9, plain.end());
    EXPECT_EQ(ListingLinesByRod(Res, {"left", "top beam"}, '.'), expected);
    // Without rods the header stands alone, without the empty line that ListingLines adds.
    EXPECT_EQ(ListingLinesByRod(ResultTable{}, {"left"}, '.'), std::vector<std::string>{plain[0]});
}

} // namespace
