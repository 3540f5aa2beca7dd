/*
 * Draws the structure picture on a RecordingCanvas and compares the recorded lines, texts,
 * ellipses and drawing state with exact pixel coordinates. Input supplies the picture's measures
 * and the variant; the drawing functions write the rod positions into a SchematicGeometry. The
 * first tests fix the rounding rules and the small primitives on which the later coordinates
 * depend. Parameterised tests then go through image widths, variants, load symbols and captions,
 * with one named case per row. Many expected columns are sums of rounded parts, so a change from
 * Round to Trunc in one place can shift them by a pixel.
 */
#include "display/PixelRounding.h"
#include "display/RecordingCanvas.h"
#include "display/Schematic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Colour in which the tests expect the left wall with its hatching and rod a; the right wall and
// rod b are expected in white.
constexpr TColor PalePeach = RGBColor(255, 230, 204);

// The picture of the main window: the variant selector 145 high at top 84 puts the rod axis on
// row 84 + 72.
constexpr int AxisY = 156;

// The model, load kind, language and separator keep their defaults, so expected texts such as "L=
// 1.00 m;" and "Qn(t)" depend on those.
SchematicInput Input(Variant variant, int width = 860) {
    SchematicInput in;
    in.imageWidth = width;
    in.imageHeight = 360;
    in.axisBandTop = 84;
    in.axisBandHeight = 145;
    in.variant = variant;
    return in;
}

// Finds the line anywhere in the recording, so a check through it says nothing of when the line
// was drawn or how often. Tests where the order matters compare whole vectors instead.
bool Has(const std::vector<RecordedLine> &lines, const RecordedLine &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Keeps the order of drawing, which lets a caller take the first aqua line as the shaft of the
// load symbol.
std::vector<RecordedLine> LinesIn(const RecordingCanvas &canvas, TColor color) {
    std::vector<RecordedLine> found;
    for (const RecordedLine &line : canvas.Lines())
        if (line.color == color)
            found.push_back(line);
    return found;
}

// Keeps the order of drawing too: callers compare a whole caption, drop the first four white texts
// or take the last one.
std::vector<RecordedText> TextsIn(const RecordingCanvas &canvas, TColor color) {
    std::vector<RecordedText> found;
    for (const RecordedText &text : canvas.Texts())
        if (text.color == color)
            found.push_back(text);
    return found;
}

// ---------------------------------------------------------------------------------------------

TEST(PixelRounding, RoundsHalvesToEvenAndTruncatesTowardZero) {
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2, 214.5 gives 214 but 107.5 gives
    // 108. The values just beside 2.5 show that the even rule is for exact halves alone.
    const std::vector<std::pair<double, int>> rounded = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},       {107.5, 108},   {214.5, 214}, {-0.5, 0},
        {-1.5, -2}, {-2.5, -2}, {2.4999999, 2}, {2.5000001, 3}, {-2.7, -3},   {80.625, 81}};
    for (const auto &[value, pixel] : rounded)
        EXPECT_EQ(Round(value), pixel) << "Round(" << value << ")";

    // Negative values move up towards zero: -1.7 gives -1 and -8.5 gives -8, where a floor would
    // give -2 and -9.
    const std::vector<std::pair<double, int>> truncated = {
        {214.5, 214}, {1.99, 1}, {-1.7, -1}, {-8.5, -8}, {0.0, 0}};
    for (const auto &[value, pixel] : truncated)
        EXPECT_EQ(Trunc(value), pixel) << "Trunc(" << value << ")";
}

TEST(PixelRounding, RefusesValuesThatAreNoPixel) {
    // 1e10 is finite but beyond a 32-bit int; infinity and NaN have no integer value. Both
    // functions must throw instead of converting, since such a conversion is undefined in C++.
    for (double bad : {1e10, -1e10, HUGE_VAL, std::nan("")}) {
        EXPECT_THROW(Round(bad), std::range_error) << bad;
        EXPECT_THROW(Trunc(bad), std::range_error) << bad;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(SchematicPrimitives, ArrowHeadsPointAtTheirEndOfTheLine) {
    // Size 2, offset 1: the tip one pixel inside the end, the head 8 long and 4 wide.
    RecordingCanvas canvas;
    // The last argument picks the end: true puts the tip at 150 + 1 and opens the head to the
    // right, false puts it at 365 - 1 and opens it to the left.
    DrawArrowHead(canvas, 150, 221, 2, 1, true);
    DrawArrowHead(canvas, 365, 221, 2, 1, false);
    // Each head is two strokes joined at the tip. The second head is the first turned by half a
    // circle, hence it starts with the upper stroke where the other starts with the lower.
    const std::vector<RecordedLine> expected = {{159, 223, 151, 221, clBlack, 1},
                                                {151, 221, 159, 219, clBlack, 1},
                                                {356, 219, 364, 221, clBlack, 1},
                                                {364, 221, 356, 223, clBlack, 1}};
    EXPECT_EQ(canvas.Lines(), expected);
}

// The left edge is Trunc(x - width / 2) and the top is y minus the text height. For the letter o
// that is Trunc(45 - 3.5) = 41 and 30 - 14 = 16. The five characters of the Cyrillic label give
// Trunc(206 - 17.5) = 188, where a width taken from its seven UTF-8 bytes would give 181.
TEST(SchematicPrimitives, CenteredTextStandsOnYAndTruncatesTowardZero) {
    struct Case {
        const char *name;
        int x, y;
        std::string text;
        int left, top;
    };
    // 7 pixels a character, 14 high.
    const Case cases[] = {
        {"one letter", 45, 30, "o", 41, 16},
        {"Cyrillic counts characters, not bytes", 206, 87, "эл.30", 188, 73},
        {"left edge left of the image truncates up", 2, 10, "abc", -8, -4},
    };
    for (const Case &c : cases) {
        RecordingCanvas canvas;
        DrawCenteredText(canvas, c.x, c.text, c.y);
        ASSERT_EQ(canvas.Texts().size(), 1u) << c.name;
        EXPECT_EQ(canvas.Texts()[0].x, c.left) << c.name;
        EXPECT_EQ(canvas.Texts()[0].y, c.top) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------

// s = width / 320 pixels per unit; rod a is Round(80 s) long, rod b Trunc(80 s).
struct FrameCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in its list. The other case tables follow the same rule.
    const char *name;
    int width;
    // Right ends of rod a and rod b. At width 858, 80 s is 214.5: Round and Trunc both give 214,
    // so the ends are 364 and 578. At 862 it is 215.5: Round gives 216 but Trunc 215, so they are
    // 366 and 581.
    int x2, x3;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the bytes of the struct, so it must stay in the namespace of its type.
void PrintTo(const FrameCase &c, std::ostream *os) {
    *os << c.name;
}

class SchematicFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(SchematicFrame, RodsAndWallsFollowTheImageWidth) {
    const FrameCase &c = GetParam();
    RecordingCanvas canvas;
    SchematicGeometry geometry;
    DrawSchematic(canvas, Input(Variant::A, c.width), geometry);

    EXPECT_EQ(geometry.xA1, c.x2);
    const std::vector<RecordedLine> lines = canvas.Lines();
    // The wall stands 2 pixels outside the rod's end and reaches 30 pixels to each side of the
    // axis.
    EXPECT_TRUE(Has(lines, {148, AxisY - 30, 148, AxisY + 30, PalePeach, 3})) << "left wall";
    // The rods stop 3 pixels short of x2 on either side; the junction marks of the two-rod
    // variants are centred on that gap.
    EXPECT_TRUE(Has(lines, {150, AxisY, c.x2 - 3, AxisY, PalePeach, 3})) << "rod a";
    EXPECT_TRUE(Has(lines, {c.x2 + 3, AxisY, c.x3, AxisY, clWhite, 3})) << "rod b";
    EXPECT_TRUE(Has(lines, {c.x3 + 2, AxisY - 30, c.x3 + 2, AxisY + 30, clWhite, 3}))
        << "right wall";
    // A single stroke is checked per wall: the left one goes down to the right, the right one down
    // to the left, each over ten columns and ten rows.
    EXPECT_TRUE(Has(lines, {140, AxisY - 30, 150, AxisY - 20, PalePeach, 2})) << "hatching";
    EXPECT_TRUE(Has(lines, {c.x3 + 11, AxisY + 20, c.x3 + 1, AxisY + 30, clWhite, 2}))
        << "hatching";
    EXPECT_TRUE(Has(lines, {150, AxisY + 65, c.x2, AxisY + 65, clGray, 1})) << "dimension";
    EXPECT_TRUE(Has(lines, {c.x2, AxisY + 65, c.x3, AxisY + 65, clGray, 1})) << "dimension";

    // The picture is cleared to black over its whole size first.
    ASSERT_GE(canvas.Calls().size(), 2u);
    // The fill is the second recorded call. It has to come before the lines, which it would
    // otherwise paint over.
    EXPECT_EQ(canvas.Calls()[1].kind, CallKind::FillRect);
    EXPECT_EQ(canvas.Calls()[1].ints, (CallArguments{0, 0, c.width, 360}));
    EXPECT_EQ(canvas.Calls()[1].brushColor, clBlack);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, SchematicFrame,
    testing::Values(FrameCase{"width860_s2_6875", 860, 365, 580},
                    FrameCase{"width858_half_rounds_down_to_even", 858, 364, 578},
                    FrameCase{"width862_half_rounds_up_to_even", 862, 366, 581}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

enum class Junction { None, RigidBars, Hinge };

// Width 860: s = 2.6875, x1 = 150, x2 = 365, x3 = 580. The load point eQ = 30 units from the
// clamped end: Round(80.625) = 81 pixels. In a2b the first link stands 40 units from the wall
// (Round(107.5) = 108); in a3b link 1 at Round(0.1 * 100 s) + 146 = 173.
struct VariantCase {
    const char *name;
    Variant variant;
    SchematicGeometry expected; // from {-1, -2, -3, -4}: a field not written keeps its value
    // Column of the load: 150 + 81 = 231 where the clamped end is on the left, 580 - 81 = 499 for
    // B, measured from the right end, and the free left end 150 in a3b.
    int loadX;
    // Whether a grey line and a label with the element's number mark the loaded element; a3b, with
    // its load on the free end, has neither.
    bool marker;
    Junction junction;
};
void PrintTo(const VariantCase &c, std::ostream *os) {
    *os << c.name;
}

class SchematicVariant : public testing::TestWithParam<VariantCase> {};

TEST_P(SchematicVariant, PlacesRodsLoadAndJunction) {
    const VariantCase &c = GetParam();
    RecordingCanvas canvas;
    // Each field starts with its own negative value, so one the drawing leaves alone can be told
    // from one it writes: A and B keep -3 in xB0, as they have a single rod.
    SchematicGeometry geometry{-1, -2, -3, -4};
    DrawVariantSchematic(canvas, Input(c.variant), geometry);

    EXPECT_EQ(geometry.xA0, c.expected.xA0);
    EXPECT_EQ(geometry.xA1, c.expected.xA1);
    EXPECT_EQ(geometry.xB0, c.expected.xB0);
    EXPECT_EQ(geometry.yA, c.expected.yA);

    const std::vector<RecordedLine> load = LinesIn(canvas, clAqua);
    ASSERT_FALSE(load.empty());
    // The first aqua line is the shaft, which starts on the rod axis and goes up 40 pixels; the
    // arrow head follows it.
    EXPECT_EQ(load.front(), (RecordedLine{c.loadX, AxisY, c.loadX, AxisY - 40, clAqua, 2}));

    const std::vector<RecordedLine> lines = canvas.Lines();
    const std::vector<RecordedText> texts = canvas.Texts();
    const bool hasMarkerLine = Has(lines, {c.loadX, AxisY - 70, c.loadX, AxisY, clGray, 1});
    // The count must be exactly one, so a label drawn twice also fails where a marker is expected.
    const bool hasMarkerText = std::count_if(texts.begin(), texts.end(), [](const RecordedText &t) {
                                   return t.text == "эл.30";
                               }) == 1;
    EXPECT_EQ(hasMarkerLine, c.marker);
    EXPECT_EQ(hasMarkerText, c.marker);
    // The left wall is expected in each variant but a3b, whose left end is free, and so also for B
    // and for the unknown index.
    EXPECT_EQ(Has(lines, {148, AxisY - 30, 148, AxisY + 30, PalePeach, 3}), c.variant != Variant::A3B)
        << "left wall";

    // Rigid bars are two parallel lines across the joint, 7 pixels to each side of column 365.
    const bool bars = Has(lines, {358, AxisY - 1, 372, AxisY - 1, clWhite, 2}) &&
                      Has(lines, {358, AxisY + 2, 372, AxisY + 2, clWhite, 2});
    const std::vector<CanvasCall> ellipses = canvas.CallsOf(CallKind::Ellipse);
    EXPECT_EQ(bars, c.junction == Junction::RigidBars);
    // Fatal, since the hinge branch indexes the first ellipse. With rigid bars or no junction
    // there must be no ellipse at all.
    ASSERT_EQ(ellipses.size(), c.junction == Junction::Hinge ? 1u : 0u);
    if (c.junction == Junction::Hinge) {
        EXPECT_EQ(ellipses[0].ints, (CallArguments{361, AxisY - 4, 369, AxisY + 5}));
        EXPECT_EQ(ellipses[0].penColor, clWhite);
    }
}

// B's one rod is reported in the xA fields, as 365 to 580. In a2b rod b starts at 150 + 108 = 258,
// beside rod a, and in a3b at 173, while AB, AplusB and a1b start it at 365. An index outside the
// enum still draws the load, at column 0, and its marker.
INSTANTIATE_TEST_SUITE_P(
    Variants, SchematicVariant,
    testing::Values(
        VariantCase{"A", Variant::A, {150, 365, -3, AxisY}, 231, true, Junction::None},
        VariantCase{
            "B_load_from_the_right_end", Variant::B, {365, 580, -3, AxisY}, 499, true, Junction::None},
        VariantCase{"AB", Variant::AB, {150, 365, 365, AxisY}, 231, true, Junction::RigidBars},
        VariantCase{"AplusB", Variant::AplusB, {150, 365, 365, AxisY}, 231, true, Junction::Hinge},
        VariantCase{"a1b", Variant::A1B, {150, 365, 365, AxisY}, 231, true, Junction::Hinge},
        VariantCase{
            "a2b_second_rod_from_link_1", Variant::A2B, {150, 365, 258, AxisY}, 231, true, Junction::Hinge},
        VariantCase{"a3b_free_end_loaded", Variant::A3B, {150, 365, 173, AxisY}, 150, false, Junction::Hinge},
        VariantCase{
            "unknown_index_writes_only_yA", static_cast<Variant>(9), {-1, -2, -3, AxisY}, 0, true, Junction::None}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SchematicLinks, A2BMarksItsLinkAndTheHinge) {
    // Link 1 at x1 + Round(40 s) = 258, the hinge (link 2) at x2 = 365.
    RecordingCanvas canvas;
    SchematicGeometry geometry;
    DrawSchematic(canvas, Input(Variant::A2B), geometry);
    const std::vector<RecordedLine> lines = canvas.Lines();
    // The link is a pair of short bars, 2 pixels to each side of its column, one above and one
    // below the axis.
    EXPECT_TRUE(Has(lines, {256, AxisY - 3, 260, AxisY - 3, clWhite, 2}));
    EXPECT_TRUE(Has(lines, {256, AxisY + 4, 260, AxisY + 4, clWhite, 2}));
    // Between link 1 and the hinge the rods run side by side: rod b appears there as two thin
    // lines, 5 pixels above and below rod a.
    EXPECT_TRUE(Has(lines, {258, AxisY - 5, 365, AxisY - 5, clWhite, 1})) << "rod b beside a";
    EXPECT_TRUE(Has(lines, {258, AxisY + 5, 365, AxisY + 5, clWhite, 1})) << "rod b beside a";
    EXPECT_TRUE(Has(lines, {258, AxisY - 15, 258, AxisY + 25, clGray, 1})) << "link marker";

    // A digit is 7 pixels wide, so the left edges are Trunc(258 - 3.5) = 254 and Trunc(365 - 3.5)
    // = 361. It stands 19 pixels above the axis, which puts its top at -19 - 14 = -33.
    const std::vector<RecordedText> numbers = {{254, AxisY - 33, "1", 8, clWhite},
                                               {361, AxisY - 33, "2", 8, clWhite}};
    for (const RecordedText &number : numbers)
        EXPECT_NE(std::find(canvas.Texts().begin(), canvas.Texts().end(), number),
                  canvas.Texts().end())
            << number;
}

TEST(SchematicLinks, A3BDrawsThreeLinksAndItsOwnDimensions) {
    // p1 = Round(0.1 * 100 s) + 146 = 173, p2 = Round(0.4 * 100 s) + 150 = Round(107.5) + 150
    // = 258; the hinge at x2 = 365; rod b ends at x3 = 580.
    RecordingCanvas canvas;
    SchematicGeometry geometry;
    DrawSchematicA3B(canvas, Input(Variant::A3B), geometry);
    const std::vector<RecordedLine> lines = canvas.Lines();
    // Links 1 and 2 are drawn alike; the third is the hinge and has no bars to look for here.
    for (int p : {173, 258}) {
        EXPECT_TRUE(Has(lines, {p - 2, AxisY - 4, p + 2, AxisY - 4, clWhite, 3})) << p;
        EXPECT_TRUE(Has(lines, {p, AxisY - 15, p, AxisY + 25, clGray, 1})) << p;
    }
    EXPECT_TRUE(Has(lines, {173, AxisY + 5, 365, AxisY + 5, clWhite, 1})) << "rod b beside a";
    EXPECT_TRUE(Has(lines, {173, AxisY + 85, 580, AxisY + 85, clGray, 1})) << "L2 dimension";
    EXPECT_TRUE(Has(lines, {150, AxisY + 105, 580, AxisY + 105, clGray, 1})) << "2*L";

    std::vector<RecordedText> white = TextsIn(canvas, clWhite);
    // This needs at least four white texts. The remaining ones must match in number and order,
    // which also shows that a3b draws no white element label.
    white.erase(white.begin(), white.begin() + 4); // the axis triad
    // Left edges follow from centring at 7 pixels a character, whatever the font size. The text u2
    // is 14 wide and centred on 258 + 53 = 311, so it starts at 304; L2 is centred on 173 + 64 =
    // 237 and starts at 230; L is centred on 365 + 107 = 472 and starts at Trunc(468.5) = 468.
    const std::vector<RecordedText> expected = {
        {304, AxisY + 51, "u2", 10, clWhite}, // centred on 258 + Trunc(107 / 2)
        {468, AxisY + 51, "L", 10, clWhite},
        {230, AxisY + 71, "L2", 10, clWhite}, // centred on 173 + Trunc(192 / 3)
        {354, AxisY + 91, "2*L", 10, clWhite},
        {169, AxisY - 33, "1", 8, clWhite},
        {254, AxisY - 33, "2", 8, clWhite},
        {361, AxisY - 33, "3", 8, clWhite},
        {157, AxisY - 84, "Qn(t)", 9, clWhite}, // centred on 150 + 25
    };
    EXPECT_EQ(white, expected);
}

TEST(Schematic, LeavesCourierNine) {
    // The caption and the maximum lines go on in the font and pen the drawing leaves.
    for (Variant variant : {Variant::A, Variant::A2B, Variant::A3B}) {
        // A new canvas for each variant, so the state read below cannot be left over from the
        // drawing before.
        RecordingCanvas canvas;
        SchematicGeometry geometry;
        DrawVariantSchematic(canvas, Input(variant), geometry);
        EXPECT_EQ(canvas.State().fontName, "Courier new") << DescriptionOf(variant).name;
        EXPECT_EQ(canvas.State().fontSize, 9) << DescriptionOf(variant).name;
        EXPECT_EQ(canvas.State().fontColor, clSilver) << DescriptionOf(variant).name;
        EXPECT_EQ(canvas.State().penColor, clSilver) << DescriptionOf(variant).name;
        EXPECT_EQ(canvas.State().penWidth, 1) << DescriptionOf(variant).name;
    }
}

// Infinity and NaN are refused as well, so L must be both positive and finite. Both drawing
// functions are called, as each has to refuse it when used directly.
TEST(Schematic, RejectsARodLengthThatIsNotPositive) {
    for (double L : {0.0, -1.0, HUGE_VAL, std::nan("")}) {
        SchematicInput in = Input(Variant::A);
        in.model.L = L;
        RecordingCanvas canvas;
        SchematicGeometry geometry;
        EXPECT_THROW(DrawSchematic(canvas, in, geometry), std::invalid_argument) << L;
        in.variant = Variant::A3B;
        EXPECT_THROW(DrawSchematicA3B(canvas, in, geometry), std::invalid_argument) << L;
    }
}

// ---------------------------------------------------------------------------------------------

struct Point {
    int x, y;
};

// Every polyline of the load symbol drawn at (100, 200), shaft first.
struct LoadCase {
    const char *name;
    LoadKind load;
    double Q;
    // Corner points of the strokes in drawing order; a polyline of n points stands for n - 1
    // recorded lines.
    std::vector<std::vector<Point>> polylines;
    // Empty when the symbol must not be drawn; the test then expects no recorded call.
    std::string label;
};
void PrintTo(const LoadCase &c, std::ostream *os) {
    *os << c.name;
}

class LoadSymbol : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadSymbol, DrawsShaftArmsAndHeadsInAqua) {
    const LoadCase &c = GetParam();
    RecordingCanvas canvas;
    DrawLoadSymbol(canvas, 100, 200, c.load, c.Q);

    std::vector<RecordedLine> expected;
    for (const std::vector<Point> &polyline : c.polylines)
        for (std::size_t k = 1; k < polyline.size(); ++k)
            expected.push_back(
                {polyline[k - 1].x, polyline[k - 1].y, polyline[k].x, polyline[k].y, clAqua, 2});
    EXPECT_EQ(canvas.Lines(), expected);
    // One pen move per polyline shows that its strokes are joined, which the list of lines alone
    // would not.
    EXPECT_EQ(canvas.CallsOf(CallKind::MoveTo).size(), c.polylines.size());

    const std::vector<RecordedText> texts = canvas.Texts();
    if (c.label.empty()) {
        // Not even a pen or font setting may be recorded for a zero load or an unknown kind.
        EXPECT_TRUE(canvas.Calls().empty());
    } else {
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.label);
        EXPECT_EQ(texts[0].x, 107); // Trunc(125 - 35 / 2)
        // The label stands 70 pixels above the load point, on row 130, and 25 pixels to the right
        // of it, for each kind and sign.
        EXPECT_EQ(texts[0].y, 130 - 14);
    }
}

// Of a nonzero Q only the sign shapes the symbol: Mb with -1 has arms as long as with 999,
// pointing the other way, and the shafts stay the same. The positive Qn tip stops at 196, 4 pixels
// above the rod, while the negative one reaches the shaft's upper end at 160. The arms of Mk
// slant: from the lower end the offset is (+15, -10), and reversed it is (-15, +10).
INSTANTIATE_TEST_SUITE_P(
    Kinds, LoadSymbol,
    testing::Values(LoadCase{"Qn_points_down_onto_the_rod",
                             LoadKind::Qn,
                             999,
                             {{{100, 200}, {100, 160}}, {{103, 185}, {100, 196}, {97, 185}}},
                             "Qn(t)"},
                    LoadCase{"Qn_negative_points_up",
                             LoadKind::Qn,
                             -999,
                             {{{100, 200}, {100, 160}}, {{103, 175}, {100, 160}, {97, 175}}},
                             "Qn(t)"},
                    LoadCase{"Mb",
                             LoadKind::Mb,
                             999,
                             {{{100, 225}, {100, 175}},
                              {{100, 225}, {115, 225}},
                              {{112, 223}, {115, 225}, {112, 227}},
                              {{100, 175}, {85, 175}},
                              {{88, 177}, {85, 175}, {88, 173}}},
                             "Mb(t)"},
                    LoadCase{"Mb_negative_arms_reversed",
                             LoadKind::Mb,
                             -1,
                             {{{100, 225}, {100, 175}},
                              {{100, 225}, {85, 225}},
                              {{88, 223}, {85, 225}, {88, 227}},
                              {{100, 175}, {115, 175}},
                              {{112, 177}, {115, 175}, {112, 173}}},
                             "Mb(t)"},
                    LoadCase{"Mk",
                             LoadKind::Mk,
                             999,
                             {{{100, 225}, {100, 175}},
                              {{100, 225}, {115, 215}},
                              {{111, 220}, {115, 215}, {111, 216}},
                              {{100, 175}, {85, 185}},
                              {{88, 180}, {85, 185}, {88, 184}}},
                             "Mk(t)"},
                    LoadCase{"Mk_negative_arms_reversed",
                             LoadKind::Mk,
                             -999,
                             {{{100, 225}, {100, 175}},
                              {{100, 225}, {85, 235}},
                              {{88, 230}, {85, 235}, {88, 236}},
                              {{100, 175}, {115, 165}},
                              {{112, 170}, {115, 165}, {112, 164}}},
                             "Mk(t)"},
                    LoadCase{"Qk_points_right_at_the_load_point",
                             LoadKind::Qk,
                             999,
                             {{{100, 200}, {60, 200}}, {{92, 196}, {100, 200}, {92, 204}}},
                             "Qk(t)"},
                    LoadCase{"Qk_negative_points_left",
                             LoadKind::Qk,
                             -999,
                             {{{100, 200}, {60, 200}}, {{68, 196}, {60, 200}, {68, 204}}},
                             "Qk(t)"},
                    LoadCase{"zero_Q_draws_nothing", LoadKind::Qn, 0, {}, ""},
                    LoadCase{"unknown_kind_draws_nothing", static_cast<LoadKind>(4), 999, {}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LoadMarker, ZeroLoadStillMarksTheLoadedElement) {
    SchematicInput in = Input(Variant::A);
    // Zero removes the symbol but not the marker, which shows where the load stands and not how
    // large it is.
    in.model.Q = 0;
    RecordingCanvas canvas;
    SchematicGeometry geometry;
    DrawSchematic(canvas, in, geometry);

    EXPECT_TRUE(LinesIn(canvas, clAqua).empty());
    EXPECT_TRUE(Has(canvas.Lines(), {231, AxisY - 70, 231, AxisY, clGray, 1}));
    const std::vector<RecordedText> white = TextsIn(canvas, clWhite);
    ASSERT_FALSE(white.empty());
    // The last white text is the marker's label, centred on 231 - 25 and standing on y - 69.
    EXPECT_EQ(white.back(), (RecordedText{188, AxisY - 83, "эл.30", 10, clWhite}));
}

// Refined, the load stays where it was and its label names the loaded element's new number:
// 30 segments from the clamp are 30 k of them, in either language.
TEST(LoadMarker, NamesTheLoadedElementAtTheRefinement) {
    const struct {
        Language language;
        const char *label;
    } languages[] = {{Language::Russian, "эл.480"}, {Language::English, "el.480"}};
    // The label is 30 * 16 = 480 for both variants because B counts from its clamped right end;
    // the columns 231 and 499 are those of the unrefined model.
    for (const auto &[language, label] : languages)
        for (const auto &[variant, loadX] : {std::pair{Variant::A, 231}, std::pair{Variant::B, 499}}) {
            SchematicInput in = Input(variant);
            in.model.refine = 16;
            in.language = language;
            RecordingCanvas canvas;
            SchematicGeometry geometry;
            DrawSchematic(canvas, in, geometry);
            EXPECT_TRUE(Has(canvas.Lines(), {loadX, AxisY - 70, loadX, AxisY, clGray, 1}))
                << DescriptionOf(variant).name;
            // Collects any text with the number in it, so a second label or one in the other
            // language fails the comparison.
            std::vector<std::string> labels;
            for (const RecordedText &t : canvas.Texts())
                if (t.text.find("480") != std::string::npos)
                    labels.push_back(t.text);
            EXPECT_EQ(labels, std::vector<std::string>{label}) << DescriptionOf(variant).name;
        }
}

// ---------------------------------------------------------------------------------------------

struct CaptionCase {
    const char *name;
    Variant variant;
    LoadKind load;
    double Q;
    char sep;
    int width;
    std::vector<RecordedText> texts; // xL = width - 300
    // Last and with a default, so that cases without refinement can leave it out.
    int refine = 1;
};
void PrintTo(const CaptionCase &c, std::ostream *os) {
    *os << c.name;
}

class Caption : public testing::TestWithParam<CaptionCase> {};

TEST_P(Caption, ListsTheModelParametersInTheBox) {
    const CaptionCase &c = GetParam();
    SchematicInput in = Input(c.variant, c.width);
    in.load = c.load;
    in.model.Q = c.Q;
    in.sep = c.sep;
    in.model.refine = c.refine;
    RecordingCanvas canvas;
    SchematicGeometry geometry;
    DrawVariantSchematic(canvas, in, geometry);

    const std::vector<CanvasCall> boxes = canvas.CallsOf(CallKind::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    const int xL = c.width - 300;
    // The box hangs on the right edge of the image: its right side is width - 300 + 296, which is
    // column 856 at width 860 and 996 at width 1000.
    EXPECT_EQ(boxes[0].ints, (CallArguments{xL, 3, xL + 296, 103}));
    EXPECT_EQ(boxes[0].penColor, clSilver);
    EXPECT_EQ(boxes[0].brushColor, clBlack);
    // The caption must be the sole silver text of the picture. Whole lists are compared in drawing
    // order, so a parameter added, dropped or moved fails here.
    EXPECT_EQ(TextsIn(canvas, clSilver), c.texts);
}

// Only x is relative to the box; y is a row of the image, since the box keeps its top when the
// width changes.
std::vector<RecordedText> CaptionTexts(int xL, std::vector<std::pair<Point, std::string>> texts) {
    std::vector<RecordedText> result;
    for (const auto &[at, text] : texts)
        result.push_back({xL + at.x, at.y, text, 9, clSilver});
    return result;
}

// kE is 80 times the refinement plus 3, padded to three digits: 83 shows as 083, while 80 * 16 + 3
// = 1283 is written in full. The row at y = 23 with L2 and u2 belongs to a3b; the other variants
// here leave it empty. Forces carry the unit N and moments Nm, and a negative Q keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Parameters, Caption,
    testing::Values(CaptionCase{"A_Qn_point", Variant::A, LoadKind::Qn, 999.0, '.', 860,
                                CaptionTexts(560, {{{15, 8}, "L= 1.00 m;"},
                                                   {{100, 8}, "kE= 083;"},
                                                   {{205, 8}, "Qn= 999 N;"},
                                                   {{7, 48}, "So= 6.00e-03 m^2;"},
                                                   {{155, 48}, "Jo= 4.50e-08 m^4;"},
                                                   {{7, 63}, "Eo= 2.10e+11 N/m^2;"},
                                                   {{7, 78}, "Po= 7.80e+03 kg/m^3;"}})},
                    CaptionCase{"a3b_Mb_comma_adds_L2_and_u2", Variant::A3B, LoadKind::Mb, 999.0, ',', 860,
                                CaptionTexts(560, {{{15, 8}, "L= 1,00 m;"},
                                                   {{100, 8}, "kE= 083;"},
                                                   {{205, 8}, "Mb= 999 Nm;"},
                                                   {{7, 23}, "L2= 1,90 m;"},
                                                   {{100, 23}, "u2= 0,60 m;"},
                                                   {{7, 48}, "So= 6,00e-03 m^2;"},
                                                   {{155, 48}, "Jo= 4,50e-08 m^4;"},
                                                   {{7, 63}, "Eo= 2,10e+11 N/m^2;"},
                                                   {{7, 78}, "Po= 7,80e+03 kg/m^3;"}})},
                    CaptionCase{"a2b_Mk_box_follows_a_wider_image", Variant::A2B, LoadKind::Mk, 999.0, '.', 1000,
                                CaptionTexts(700, {{{15, 8}, "L= 1.00 m;"},
                                                   {{100, 8}, "kE= 083;"},
                                                   {{205, 8}, "Mk= 999 Nm;"},
                                                   {{7, 48}, "So= 6.00e-03 m^2;"},
                                                   {{155, 48}, "Jo= 4.50e-08 m^4;"},
                                                   {{7, 63}, "Eo= 2.10e+11 N/m^2;"},
                                                   {{7, 78}, "Po= 7.80e+03 kg/m^3;"}})},
                    CaptionCase{"B_Qk_negative", Variant::B, LoadKind::Qk, -999.0, '.', 860,
                                CaptionTexts(560, {{{15, 8}, "L= 1.00 m;"},
                                                   {{100, 8}, "kE= 083;"},
                                                   {{205, 8}, "Qk= -999 N;"},
                                                   {{7, 48}, "So= 6.00e-03 m^2;"},
                                                   {{155, 48}, "Jo= 4.50e-08 m^4;"},
                                                   {{7, 63}, "Eo= 2.10e+11 N/m^2;"},
                                                   {{7, 78}, "Po= 7.80e+03 kg/m^3;"}})},
                    // 80 * 16 segments: kE of the refined first rod, four digits.
                    CaptionCase{"a3b_refined_16_times", Variant::A3B, LoadKind::Qn, 999.0, '.', 860,
                                CaptionTexts(560, {{{15, 8}, "L= 1.00 m;"},
                                                   {{100, 8}, "kE= 1283;"},
                                                   {{205, 8}, "Qn= 999 N;"},
                                                   {{7, 23}, "L2= 1.90 m;"},
                                                   {{100, 23}, "u2= 0.60 m;"},
                                                   {{7, 48}, "So= 6.00e-03 m^2;"},
                                                   {{155, 48}, "Jo= 4.50e-08 m^4;"},
                                                   {{7, 63}, "Eo= 2.10e+11 N/m^2;"},
                                                   {{7, 78}, "Po= 7.80e+03 kg/m^3;"}}),
                                16}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
