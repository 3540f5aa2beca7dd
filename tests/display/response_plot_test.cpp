#include "display/RecordingCanvas.h"
#include "display/ResponsePlot.h"
#include "model/Structures.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Width 860: rod a from x1 = 150 to x2 = 365 (215 pixels per metre), rod b of AB to x3 = 580,
// the rod axis on row 156.
constexpr int AxisY = 156;
constexpr int ClientWidth = 876;
constexpr int ImageHeight = 360;

// One element record: its x (m) and Wn, Vb, Mb, Nn, Mk, Vk, Wk, Nk as the table shows them.
struct Row {
    double x;
    std::array<double, 8> q;
};

TElem Record(int num, const Row &row) {
    TElem e;
    e.Num = num;
    e.Pos[0] = row.x;
    e.Disp[1] = -row.q[0]; // the table shows Wn with its sign reversed
    e.Disp[5] = row.q[1];
    e.Force[5] = row.q[2];
    e.Force[1] = row.q[3];
    e.Force[3] = row.q[4];
    e.Disp[3] = row.q[5];
    e.Disp[0] = row.q[6];
    e.Force[0] = row.q[7];
    return e;
}

std::vector<TElem> Records(const std::vector<Row> &rows) {
    std::vector<TElem> records;
    for (std::size_t k = 0; k < rows.size(); ++k)
        records.push_back(Record(static_cast<int>(k), rows[k]));
    return records;
}

// Values chosen so that every scaled value is a whole or half pixel: maxima Wn 4 (on rod b),
// Vb 1 (all negative), Mb 0 (zero everywhere), Nn 8, Mk 0.5 (rod b only), Vk 1, Wk 2, Nk 16.
// Rod a repeats x = 0.5 as a node record does.
// clang-format off
const std::vector<Row> RodA = {
    //  x      Wn   Vb      Mb  Nn  Mk  Vk  Wk  Nk
    {0.00, {0.0, -0.5, 0, 8, 0, 1, -2, 0}},
    {0.25, {1.0, -1.0, 0, 4, 0, 0, 2, 0}},
    {0.50, {1.5, -0.25, 0, -2, 0, 0, 0, 0}},
    {0.50, {2.0, -0.25, 0, -2, 0, 0, 0, 0}},
    {1.00, {0.0, -0.5, 0, 0, 0, 0, 0, 16}},
};
const std::vector<Row> RodB = {
    {0.0, {0.0, -0.125, 0, 1, 0, 0, 0, 0}},
    {0.5, {-4.0, -0.25, 0, 2, 0.5, 0, 0, 0}},
    {1.0, {1.0, -0.5, 0, 3, 0.25, 0, 0, -16}},
};
// clang-format on

ResultTable OneRod() {
    ResultTable Res;
    AppendRod(Res, Records(RodA));
    return Res;
}

ResultTable TwoRods() {
    ResultTable Res = OneRod();
    AppendRod(Res, Records(RodB));
    return Res;
}

ResponseInput Input(Variant variant, RodsShown rodsShown = RodsShown::Both) {
    ResponseInput in;
    in.schematic.imageWidth = 860;
    in.schematic.imageHeight = ImageHeight;
    in.schematic.axisBandTop = 84;
    in.schematic.axisBandHeight = 145;
    in.schematic.variant = variant;
    in.rodsShown = rodsShown;
    in.clientWidth = ClientWidth;
    return in;
}

struct Point {
    int x, y;
    bool line; // drawn with a line from the previous point, not a pen move
    friend bool operator==(const Point &a, const Point &b) {
        return a.x == b.x && a.y == b.y && a.line == b.line;
    }
    friend std::ostream &operator<<(std::ostream &os, const Point &p) {
        return os << (p.line ? "line to (" : "move to (") << p.x << ", " << p.y << ")";
    }
};

struct Curve {
    TColor color;
    std::vector<Point> points;
};

// The curves are what is drawn after the last maximum line, one per pen colour setting.
std::vector<Curve> CurvesOf(const RecordingCanvas &canvas) {
    const std::vector<CanvasCall> &calls = canvas.Calls();
    std::size_t k = calls.size();
    while (k > 0 && calls[k - 1].kind != CallKind::TextOut)
        --k;
    std::vector<Curve> curves;
    for (; k < calls.size(); ++k) {
        const CanvasCall &call = calls[k];
        if (call.kind == CallKind::PenColor)
            curves.push_back({call.penColor, {}});
        else if (call.kind == CallKind::MoveTo || call.kind == CallKind::LineTo) {
            EXPECT_EQ(call.penWidth, 1);
            curves.back().points.push_back(
                {call.ints[0], call.ints[1], call.kind == CallKind::LineTo});
        }
    }
    return curves;
}

struct Drawing {
    RecordingCanvas canvas;
    SchematicGeometry geometry;
};

void Draw(Drawing &d, const ResultTable &Res, const ResponseInput &in) {
    DrawResponse(d.canvas, Res, in, d.geometry);
}

// ---------------------------------------------------------------------------------------------

TEST(ResponseMaxima, OneLinePerQuantityInItsCurveColourGreyForZero) {
    ResultTable Res = TwoRods();
    ResponseInput in = Input(Variant::AB);
    in.schematic.sep = ',';
    Drawing d;
    Draw(d, Res, in);

    const std::vector<RecordedText> texts = d.canvas.Texts();
    ASSERT_GE(texts.size(), 8u);
    const std::vector<RecordedText> maxima(texts.end() - 8, texts.end());
    const std::vector<std::pair<std::string, TColor>> expected = {
        {"Wn(max) = 4,00e+00 m", clYellow},    {"Vb(max) = 1,00e+00 rad", clRed},
        {"Mb(max) = 0,00e+00 N*m", clGray},    {"Nn(max) = 8,00e+00 N", clLime},
        {"Mk(max) = 5,00e-01 N*m", LightBlue}, {"Vk(max) = 1,00e+00 rad", clRed},
        {"Wk(max) = 2,00e+00 m", clYellow},    {"Nk(max) = 1,60e+01 N", clLime}};
    for (int k = 0; k < 8; ++k) {
        const RecordedText want{ClientWidth - 200, ImageHeight - 160 + 15 * k, expected[k].first, 9,
                                expected[k].second};
        EXPECT_EQ(maxima[k], want);
    }
}

TEST(ResponseCurves, EachLargestAmplitudeLiesSixtyPixelsFromTheAxis) {
    ResultTable Res = TwoRods();
    Drawing d;
    Draw(d, Res, Input(Variant::AB));

    const std::vector<Curve> curves = CurvesOf(d.canvas);
    ASSERT_EQ(curves.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(curves[k].color, CurveColor[k]) << "curve " << k;
        int farthest = 0;
        for (const Point &p : curves[k].points)
            farthest = std::max(farthest, std::abs(p.y - AxisY));
        EXPECT_EQ(farthest, k == 2 ? 0 : 60) << "curve " << k;
    }
    // Mb is zero everywhere: its curve is a single pen move onto the axis.
    EXPECT_EQ(curves[2].points, (std::vector<Point>{{150, AxisY, false}}));
}

// A refined run of "a2b" (k = 4: 324 and 484 records): every curve steps through every record,
// its largest amplitude 60 pixels from the axis as at k = 1; rod a runs from x1 to x2, rod b
// from its first link to beyond x2, with a pen move between them.
TEST(ResponseCurves, ARefinedRunIsDrawnFromEveryRecord) {
    for (int k : {1, 4}) {
        SCOPED_TRACE("k = " + std::to_string(k));
        ResponseInput in = Input(Variant::A2B);
        in.schematic.model.refine = k;
        const FixedJointInputs inputs;
        VariantRuns run(in.schematic.model, inputs);
        run.w = 150;
        const RunResult result = run.Run(Variant::A2B);
        const StructureLayout layout = LayoutOf(Variant::A2B, in.schematic.model);
        Drawing d;
        Draw(d, result.table, in);

        const std::vector<Curve> curves = CurvesOf(d.canvas);
        ASSERT_EQ(curves.size(), 8u);
        for (int c = 0; c < 8; ++c) {
            SCOPED_TRACE("curve " + std::to_string(c));
            const std::vector<Point>& points = curves[c].points;
            if (result.maxima[c] == 0) // a quantity at rest everywhere: no curve
                continue;
            ASSERT_EQ(points.size(), static_cast<size_t>(layout.rows));
            int farthest = 0;
            for (const Point& p : points)
                farthest = std::max(farthest, std::abs(p.y - AxisY));
            EXPECT_EQ(farthest, 60);
            const int lastOfA = layout.rods[0].lastIndex;
            EXPECT_EQ(points[0].x, 150);
            EXPECT_EQ(points[lastOfA].x, 365);
            EXPECT_FALSE(points[lastOfA + 1].line);
            EXPECT_EQ(points[lastOfA + 1].x, 258);
            EXPECT_EQ(std::count_if(points.begin(), points.end(), [](const Point& p) { return !p.line; }),
                      2);
        }
    }
}

TEST(ResponseCurves, FollowTheTableAlongBothRods) {
    // Wn at 15 pixels per unit: 1.5 -> 22.5 -> 22 (half to even); x = 0.5 m at 215 pixels
    // per metre is 107.5 -> 108. Rod b starts over at xB0 = x2 with a pen move.
    ResultTable Res = TwoRods();
    Drawing d;
    Draw(d, Res, Input(Variant::AB));
    const std::vector<Point> expected = {
        {150, AxisY, false},     {204, AxisY - 15, true}, {258, AxisY - 22, true},
        {258, AxisY - 30, true}, {365, AxisY, true},      {365, AxisY, false},
        {473, AxisY + 60, true}, {580, AxisY - 15, true}};
    EXPECT_EQ(CurvesOf(d.canvas)[0].points, expected);
}

TEST(ResponseCurves, OneRodIsOneConnectedPolylineFromEndToEnd) {
    ResultTable Res = OneRod();
    Drawing d;
    Draw(d, Res, Input(Variant::A));
    for (const Curve &curve : CurvesOf(d.canvas)) {
        if (curve.points.size() == 1)
            continue; // a quantity zero on this rod
        ASSERT_EQ(curve.points.size(), RodA.size());
        EXPECT_EQ(curve.points.front().x, 150);
        for (std::size_t k = 1; k < RodA.size(); ++k)
            EXPECT_TRUE(curve.points[k].line);
        EXPECT_EQ(curve.points.back().x, 365);
    }
}

// ---------------------------------------------------------------------------------------------

struct RodChoiceCase {
    const char *name;
    Variant variant;
    RodsShown rodsShown;
    int xB0;
    bool rodA, rodB; // whether lines are drawn over each rod
};
void PrintTo(const RodChoiceCase &c, std::ostream *os) {
    *os << c.name;
}

class RodChoice : public testing::TestWithParam<RodChoiceCase> {};

TEST_P(RodChoice, DrawsTheChosenRodsEachStartingAtItsOrigin) {
    const RodChoiceCase &c = GetParam();
    ResultTable Res = TwoRods();
    Drawing d;
    Draw(d, Res, Input(c.variant, c.rodsShown));
    EXPECT_EQ(d.geometry.xB0, c.xB0);

    for (const Curve &curve : CurvesOf(d.canvas)) {
        if (curve.points.size() == 1)
            continue; // Mb: nothing to draw
        // Two pen moves: rod a's start and rod b's.
        std::vector<std::size_t> moves;
        for (std::size_t k = 0; k < curve.points.size(); ++k)
            if (!curve.points[k].line)
                moves.push_back(k);
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_EQ(curve.points[moves[0]].x, 150);
        EXPECT_EQ(curve.points[moves[1]].x, c.xB0);
        EXPECT_EQ(moves[1] - moves[0] - 1, c.rodA ? RodA.size() - 1 : 0);
        EXPECT_EQ(curve.points.size() - moves[1] - 1, c.rodB ? RodB.size() - 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(VariantsAndSelector, RodChoice,
                         testing::Values(RodChoiceCase{"AB_a_ignored", Variant::AB, RodsShown::A, 365, true, true},
                                         RodChoiceCase{"AplusB_b_ignored", Variant::AplusB, RodsShown::B, 365, true, true},
                                         RodChoiceCase{"a1b_a_ignored", Variant::A1B, RodsShown::A, 365, true, true},
                                         RodChoiceCase{"a2b_a", Variant::A2B, RodsShown::A, 258, true, false},
                                         RodChoiceCase{"a2b_b", Variant::A2B, RodsShown::B, 258, false, true},
                                         RodChoiceCase{"a2b_a_plus_b", Variant::A2B, RodsShown::Both, 258, true, true},
                                         RodChoiceCase{"a3b_a", Variant::A3B, RodsShown::A, 173, true, false},
                                         RodChoiceCase{"a3b_b", Variant::A3B, RodsShown::B, 173, false, true},
                                         RodChoiceCase{"a3b_a_plus_b", Variant::A3B, RodsShown::Both, 173, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

void ExpectOnlyTheSchematic(const ResultTable &Res, Variant variant) {
    Drawing plot, schematic;
    Draw(plot, Res, Input(variant));
    DrawVariantSchematic(schematic.canvas, Input(variant).schematic, schematic.geometry);
    EXPECT_EQ(plot.canvas.Calls().size(), schematic.canvas.Calls().size());
    EXPECT_EQ(plot.canvas.Lines(), schematic.canvas.Lines());
    EXPECT_EQ(plot.canvas.Texts(), schematic.canvas.Texts());
}

TEST(ResponseGuards, ATableWithoutRowsDrawsOnlyTheSchematic) {
    ResultTable empty;
    ExpectOnlyTheSchematic(empty, Variant::A);

    ResultTable noRecords; // a rod of an empty chain
    AppendRod(noRecords, {});
    ASSERT_TRUE(noRecords.Empty());
    ExpectOnlyTheSchematic(noRecords, Variant::A3B);
}

TEST(ResponseGuards, ANonFiniteResultIsRefusedAfterTheSchematic) {
    for (double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        ResultTable Res = TwoRods();
        Res.col[ResMk][3] = bad;
        Drawing d;
        EXPECT_THROW(Draw(d, Res, Input(Variant::AB)), std::invalid_argument) << bad;

        Drawing schematic;
        DrawVariantSchematic(schematic.canvas, Input(Variant::AB).schematic, schematic.geometry);
        EXPECT_EQ(d.canvas.Texts(), schematic.canvas.Texts()) << "no maximum line for " << bad;
        EXPECT_EQ(d.canvas.Lines(), schematic.canvas.Lines()) << "no curve for " << bad;
    }
}

} // namespace

// A mode shape is the same drawing with a title over it and the maxima marked as normalised:
// nothing of it reads as a response to the load.
TEST(ResponseModeShape, IsTitledAndItsMaximaAreMarkedNormalised) {
    ResultTable plainRes = TwoRods();
    ResultTable shapeRes = TwoRods();
    ResponseInput in = Input(Variant::AB);
    in.schematic.sep = ',';
    Drawing plain, shape;
    Draw(plain, plainRes, in);
    in.modeShape = ModeShape{309.80371234, ModeNormal::Deflection};
    Draw(shape, shapeRes, in);

    // The plain drawing's texts, then the mark over the maxima and the title's two lines.
    const std::vector<RecordedText> plainTexts = plain.canvas.Texts();
    const std::vector<RecordedText> texts = shape.canvas.Texts();
    ASSERT_EQ(texts.size(), plainTexts.size() + 3);
    EXPECT_TRUE(std::equal(plainTexts.begin(), plainTexts.end(), texts.begin()));
    const RecordedText firstMaximum = plainTexts[plainTexts.size() - 8];
    const RecordedText mark = texts[texts.size() - 3];
    EXPECT_EQ(mark, (RecordedText{firstMaximum.x, firstMaximum.y - 15, "нормированы:",
                                  firstMaximum.size, clWhite}));
    const int size = firstMaximum.size;
    EXPECT_EQ(texts[texts.size() - 2],
              (RecordedText{120, 8, "Форма колебаний при w = 309,8037 рад/с", size, clWhite}));
    EXPECT_EQ(texts.back(),
              (RecordedText{120, 23, "(нормирована: наибольший прогиб 1 m)", size, clWhite}));
    // Clear of the caption box in the top right corner.
    for (const RecordedText &line : {texts[texts.size() - 2], texts.back()})
        EXPECT_LT(line.x + shape.canvas.TextWidth(line.text), in.schematic.imageWidth - 300);
    const std::vector<Curve> plainCurves = CurvesOf(plain.canvas), curves = CurvesOf(shape.canvas);
    ASSERT_EQ(curves.size(), plainCurves.size());
    for (std::size_t k = 0; k < curves.size(); ++k)
        EXPECT_EQ(curves[k].points, plainCurves[k].points) << "curve " << k;
}

TEST(ResponseModeShape, TitleGivesSevenDigitsAndTheNormalisedQuantityInEitherLanguage) {
    const struct {
        Language language;
        ModeShape shape;
        const char *start;
        const char *text;
    } cases[] = {
        {Language::Russian, {3.4567891, ModeNormal::Deflection}, "Форма колебаний при w = ",
         "3,456789 рад/с (нормирована: наибольший прогиб 1 m)"},
        {Language::Russian, {0.012345678, ModeNormal::Deflection}, "Форма колебаний при w = ",
         "0,01234568 рад/с"},
        {Language::Russian, {1234567.8, ModeNormal::Rotation}, "Форма колебаний при w = ",
         "1234568 рад/с (нормирована: наибольший угол поворота 1 rad)"},
        {Language::Russian, {3.2e8, ModeNormal::Deflection}, "Форма колебаний при w = ",
         "320000000 рад/с"},
        {Language::English, {3.4567891, ModeNormal::Deflection}, "Mode shape at w = ",
         "3,456789 rad/s (normalised: largest deflection 1 m)"},
        {Language::English, {1234567.8, ModeNormal::Rotation}, "Mode shape at w = ",
         "1234568 rad/s (normalised: largest rotation 1 rad)"},
        {Language::Russian, {5.0, ModeNormal::Deflection, 2, 3, true}, "Форма колебаний при w = ",
         "5,000000 рад/с, тон 2 из 3 (нормирована"},
        {Language::English, {5.0, ModeNormal::Deflection, 2, 3, true}, "Mode shape at w = ",
         "5,000000 rad/s, mode 2 of 3 (normalised"},
        {Language::Russian, {5.0, ModeNormal::Deflection, 1, 1, false}, "Форма колебаний при w = ",
         "(движется только поперёк плоскости рисунка: Wb, Vn)"},
        {Language::English, {5.0, ModeNormal::Deflection, 1, 1, false}, "Mode shape at w = ",
         "(moves only across the picture's plane: Wb, Vn)"},
    };
    for (const auto &c : cases) {
        const std::array<std::string, 2> title = ModeShapeTitle(c.shape, ',', c.language);
        const std::string both = title[0] + " " + title[1];
        EXPECT_EQ(both.rfind(c.start, 0), 0u) << both;
        EXPECT_NE(both.find(c.text), std::string::npos) << both;
    }
}
