/*
 * Checks how rod records become the columns of a result table, and how row 0 of that table is
 * turned into plot scales. CollectResults lays the records out from row 1 and leaves a zero row on
 * either side; mode 2 appends a second rod to what is there. ComputeMaxima then writes each result
 * column's largest absolute value into row 0, and ComputeScales replaces it with a scale, so the
 * two run in that order. The helpers build rods with distinct values and compare whole rows
 * against one mapping table.
 */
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

// Walks the columns by enumerator value, ResNum included, so the record number must be cleared as
// well.
void ExpectZeroRow(const ResultTable& Res, int row) {
    for (int c = ResX; c <= ResNum; ++c)
        EXPECT_EQ(Res.col[c][row], 0.0) << "column " << c << ", row " << row;
}

void ExpectLength(const ResultTable& Res, std::size_t length) {
    for (const auto& column : Res.col)
        EXPECT_EQ(column.size(), length);
}

TEST(CollectResults, OneRodFillsRowsOneToRecordsPlusOneWithSpareRow) {
    const auto rod = MakeRod(83, 1.0, 0.5);
    ResultTable Res;
    CollectResults(Res, rod, 1);

    // 84 records, plus row 0 and the spare row 85.
    ExpectLength(Res, 86);
    ExpectZeroRow(Res, 0);
    ExpectRowsHold(Res, 1, rod);
    ExpectZeroRow(Res, 85);
}

TEST(CollectResults, SecondRodStartsOnTheFirstRodsSpareRow) {
    const auto rodA = MakeRod(83, 1.0, 0.5);
    const auto rodB = MakeRod(123, 1.5, 1000.5);
    ResultTable Res;
    CollectResults(Res, rodA, 1);
    CollectResults(Res, rodB, 2);

    // The spare row 85 is reused: 86 + 124 = 210, with the second rod in rows 85 to 208.
    ExpectLength(Res, 210);
    ExpectRowsHold(Res, 1, rodA);
    ExpectRowsHold(Res, 85, rodB);
    ExpectZeroRow(Res, 209);
    // The plot finds the second rod where x falls back to 0.
    EXPECT_EQ(Res.col[ResX][84], 1.0);
    EXPECT_EQ(Res.col[ResX][85], 0.0);
    EXPECT_EQ(Res.col[ResNum][85], 0.0);
    EXPECT_EQ(Res.col[ResNum][208], 123.0);
}

// Appending to a table without rows must still create row 0, so the records start at row 1 as in
// mode 1.
TEST(CollectResults, AppendToEmptyTableStartsFresh) {
    const auto rod = MakeRod(83, 1.0, 0.5);
    ResultTable appended, fresh;
    CollectResults(appended, rod, 2);
    CollectResults(fresh, rod, 1);
    EXPECT_EQ(appended.col, fresh.col);
}

TEST(CollectResults, ChainWithoutRecordsLeavesOnlyZeroRows) {
    ResultTable Res;
    CollectResults(Res, {}, 1);
    ExpectLength(Res, 2);
    ExpectZeroRow(Res, 0);
    ExpectZeroRow(Res, 1);

    const auto rod = MakeRod(83, 1.0, 0.5);
    CollectResults(Res, rod, 1);
    // Appending no records must neither add a row nor use up the spare one.
    CollectResults(Res, {}, 2);
    ExpectLength(Res, 86);
    ExpectZeroRow(Res, 85);
}

// Every mode but 2 discards the previous run, its second rod and the plot's scratch row.
class CollectResultsFreshModeTest : public testing::TestWithParam<int> {};

TEST_P(CollectResultsFreshModeTest, DiscardsThePreviousTable) {
    ResultTable Res;
    CollectResults(Res, MakeRod(83, 1.0, 0.5), 1);
    CollectResults(Res, MakeRod(123, 1.5, 1000.5), 2);
    // Makes row 0 nonzero, so the zero check below proves that it is reset.
    ComputeMaxima(Res);

    const auto rod = MakeRod(40, 0.5, -7.5);
    CollectResults(Res, rod, GetParam());
    // 41 records and two zero rows; the table shrinks from 210.
    ExpectLength(Res, 43);
    ExpectZeroRow(Res, 0);
    ExpectRowsHold(Res, 1, rod);
    ExpectZeroRow(Res, 42);
}

INSTANTIATE_TEST_SUITE_P(Modes, CollectResultsFreshModeTest, testing::Values(-1, 0, 1, 3));

// Two rods of two records each (rows 1-2 and 3-4, spare row 5), row 0 holding stale scales.
ResultTable TwoShortRods() {
    ResultTable Res;
    // Larger than the data of every column but ResWk, so a maximum that wrongly included row 0
    // would show.
    const double stale = 1e9;
    Res.col[ResX] = {stale, 0.0, 1.0, 0.0, 1.5, 0.0};
    Res.col[ResWn] = {stale, -1.0, -3.0, -2.0, -0.5, 0.0}; // all negative
    Res.col[ResVb] = {stale, 0.0, 0.0, 0.0, 0.0, 0.0};     // zero everywhere
    Res.col[ResMb] = {stale, 1.0, 2.0, -7.0, 4.0, 0.0};    // largest on the second rod
    Res.col[ResNn] = {stale, 0.25, 0.0, 0.0, 0.0, 0.0};
    Res.col[ResMk] = {stale, 0.0, 0.0, 0.0, 1e-30, 0.0};
    Res.col[ResVk] = {stale, 5.0, -5.0, 5.0, -5.0, 0.0};
    Res.col[ResWk] = {stale, 0.0, 1e20, 0.0, 0.0, 0.0};
    Res.col[ResNk] = {stale, -0.0, 0.0, 0.0, 3.0, 0.0};
    Res.col[ResNum] = {0.0, 0.0, 1.0, 0.0, 1.0, 0.0};
    return Res;
}

// Indexed by column from ResX to ResNk. The entry for ResX is 0 although x reaches 1.5: positions
// get no maximum.
const double Maxima[] = {0.0, 3.0, 0.0, 7.0, 0.25, 1e-30, 5.0, 1e20, 3.0};

TEST(ComputeMaxima, TakesLargestAbsoluteValueOverBothRods) {
    ResultTable Res = TwoShortRods();
    ComputeMaxima(Res);
    for (int c = ResX; c <= ResNk; ++c)
        EXPECT_EQ(Res.col[c][0], Maxima[c]) << "column " << c;
}

TEST(ComputeScales, PutsTheLargestValueSixtyPixelsOutAndKeepsZero) {
    ResultTable Res = TwoShortRods();
    ComputeMaxima(Res);
    ComputeScales(Res);
    EXPECT_EQ(Res.col[ResVb][0], 0.0);
    for (int c = ResWn; c <= ResNk; ++c) {
        if (Maxima[c] > 0) {
            // For ResMb the maximum 7 gives a scale of 60/7; the product may be off by rounding,
            // hence no exact comparison.
            EXPECT_DOUBLE_EQ(Res.col[c][0] * Maxima[c], 60.0) << "column " << c;
        }
    }
}

// After scaling, row 0 of ResNn holds 60 / 0.25 = 240, far above its data, so the second pass must
// ignore row 0 to find 0.25 again.
TEST(ComputeMaxima, RedrawAfterScalesFindsTheSameMaxima) {
    ResultTable Res = TwoShortRods();
    ComputeMaxima(Res);
    const auto first = Res.col;
    ComputeScales(Res);
    ComputeMaxima(Res);
    EXPECT_EQ(Res.col, first);
}

// Without rows there is no row 0 to write, so both calls must leave the columns at length 0.
TEST(ComputeMaxima, EmptyTableStaysEmpty) {
    ResultTable Res;
    ComputeMaxima(Res);
    ComputeScales(Res);
    EXPECT_TRUE(Res.Empty());
    ExpectLength(Res, 0);
}

} // namespace
