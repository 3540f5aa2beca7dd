#include "model/ResultTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records 0..lastRecord of a rod of the given length; every one of the twelve results differs
// from the others (and from the record's neighbours), so any mix-up of the mapping shows.
std::vector<TElem> MakeRod(int lastRecord, double length, double offset) {
    // lastRecord is the index of the last record, not a count, and must be above 0 because the
    // positions below are divided by it.
    std::vector<TElem> rod(lastRecord + 1);
    for (int k = 0; k <= lastRecord; ++k) {
        rod[k].Num = k;
        rod[k].Pos[0] = length * k / lastRecord;
        for (int j = 0; j < 6; ++j) {
            // Sixteenths are exact in binary, so the tests can compare with EXPECT_EQ. The
            // fractions run from 1/16 to 12/16 over Disp and Force together, staying below the
            // step of 1 between records.
            rod[k].Disp[j] = offset + k + (j + 1) / 16.0;
            rod[k].Force[j] = offset + k + (j + 7) / 16.0;
        }
    }
    return rod;
}

// Lambdas without captures convert to the plain function pointer held here.
struct ColumnSource {
    ResColumn column;
    double (*value)(const TElem&);
};

// Which record field each column shows; Wn is the only one with its sign reversed.
const ColumnSource Mapping[] = {
    {ResX, [](const TElem& e) { return e.Pos[0]; }},
    {ResWn, [](const TElem& e) { return -e.Disp[1]; }},
    {ResVb, [](const TElem& e) { return e.Disp[5]; }},
    {ResMb, [](const TElem& e) { return e.Force[5]; }},
    {ResNn, [](const TElem& e) { return e.Force[1]; }},
    {ResMk, [](const TElem& e) { return e.Force[3]; }},
    {ResVk, [](const TElem& e) { return e.Disp[3]; }},
    {ResWk, [](const TElem& e) { return e.Disp[0]; }},
    {ResNk, [](const TElem& e) { return e.Force[0]; }},
    {ResNum, [](const TElem& e) { return static_cast<double>(e.Num); }},
};

void ExpectRowsHold(const ResultTable& Res, int firstRow, const std::vector<TElem>& rod) {
    for (std::size_t k = 0; k < rod.size(); ++k)
        for (const ColumnSource& source : Mapping)
            EXPECT_EQ(Res.col[source.column][firstRow + k], source.value(rod[k]))
                << "column " << source.column << ", row " << firstRow + k;
}

void ExpectLength(const ResultTable& Res, std::size_t length) {
    for (const auto& column : Res.col)
        EXPECT_EQ(column.size(), length);
}

TEST(AppendRod, OneRodFillsOneRowPerRecord) {
    const auto rod = MakeRod(83, 1.0, 0.5);
    ResultTable Res;
    AppendRod(Res, rod);

    ExpectLength(Res, 84);
    ExpectRowsHold(Res, 0, rod);
    EXPECT_EQ(Res.Rods(), 1);
    EXPECT_EQ(Res.RodBegin(0), 0);
    EXPECT_EQ(Res.RodEnd(0), 84);
}

TEST(AppendRod, TheSecondRodFollowsTheFirstAndSaysWhereItStarts) {
    const auto rodA = MakeRod(83, 1.0, 0.5);
    const auto rodB = MakeRod(123, 1.5, 1000.5);
    ResultTable Res;
    AppendRod(Res, rodA);
    AppendRod(Res, rodB);

    ExpectLength(Res, 208);
    ExpectRowsHold(Res, 0, rodA);
    ExpectRowsHold(Res, 84, rodB);
    EXPECT_EQ(Res.Rods(), 2);
    EXPECT_EQ(Res.RodEnd(0), 84);
    EXPECT_EQ(Res.RodBegin(1), 84);
    EXPECT_EQ(Res.RodEnd(1), 208);
}

// A rod without records is a rod of no rows: the rods after it keep their own.
TEST(AppendRod, ARodWithoutRecordsHoldsNoRows) {
    ResultTable Res;
    AppendRod(Res, {});
    EXPECT_TRUE(Res.Empty());
    EXPECT_EQ(Res.Rods(), 1);
    EXPECT_EQ(Res.RodEnd(0), 0);

    const auto rod = MakeRod(3, 1.0, 0.5);
    AppendRod(Res, rod);
    ExpectLength(Res, 4);
    ExpectRowsHold(Res, 0, rod);
    EXPECT_EQ(Res.RodBegin(1), 0);
    EXPECT_EQ(Res.RodEnd(1), 4);
}

// Two rods of two records each (rows 0-1 and 2-3).
ResultTable TwoShortRods() {
    ResultTable Res;
    Res.col[ResX] = {0.0, 1.0, 0.0, 1.5};
    Res.col[ResWn] = {-1.0, -3.0, -2.0, -0.5}; // all negative
    Res.col[ResVb] = {0.0, 0.0, 0.0, 0.0};     // zero everywhere
    Res.col[ResMb] = {1.0, 2.0, -7.0, 4.0};    // largest on the second rod
    Res.col[ResNn] = {0.25, 0.0, 0.0, 0.0};
    Res.col[ResMk] = {0.0, 0.0, 0.0, 1e-30};
    Res.col[ResVk] = {5.0, -5.0, 5.0, -5.0};
    Res.col[ResWk] = {0.0, 1e20, 0.0, 0.0};
    Res.col[ResNk] = {-0.0, 0.0, 0.0, 3.0};
    Res.col[ResNum] = {0.0, 1.0, 0.0, 1.0};
    Res.rodStart = {0, 2};
    return Res;
}

TEST(MaximaOf, TakesLargestAbsoluteValueOverBothRods) {
    const QuantityMaxima expected = {3.0, 0.0, 7.0, 0.25, 1e-30, 5.0, 1e20, 3.0};
    EXPECT_EQ(MaximaOf(TwoShortRods()), expected);
}

TEST(MaximaOf, AnEmptyTableHasMaximaOfZero) {
    EXPECT_EQ(MaximaOf(ResultTable{}), QuantityMaxima{});
}

} // namespace
