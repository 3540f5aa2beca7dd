#include "display/RecordingCanvas.h"
#include "display/StructurePicture.h"
#include "display/StructureProjection.h"
#include "model/StructureFileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int Width = 900, Height = 500;
const PictureBox Box = StructurePictureBox(Width, Height);

UserStructure Rods(std::initializer_list<std::pair<Point3, Point3>> ends)
{
    UserStructure s;
    s.name = "test";
    for (const auto& [from, to] : ends) {
        UserRod rod;
        rod.name = "r" + std::to_string(s.rods.size());
        rod.from = from;
        rod.to = to;
        rod.n = Point3{0, 1, 0};
        s.rods.push_back(rod);
    }
    return s;
}

UserStructure Example(const std::string& file)
{
    return ReadStructureFile(std::string(KSW_STRUCTURES_DIR) + "/" + file);
}

// The pixel of a point, rounded as the drawing rounds it.
std::pair<long, long> Pixel(const StructureProjection& view, const Point3& p)
{
    const PicturePoint at = view.At(p);
    return {std::lround(at.x), std::lround(at.y)};
}

// Plane structures lie in their plane: the frame's axes in it keep their sense (x to the right
// before y, the later axis upwards), and the structure fills the box in one direction at least.
struct PlaneCase {
    const char* name;
    Point3 a, b, c; // an L of two rods a-b, b-c
    int rightAxis, upAxis;
};

class PlaneView : public testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneView, LaysTheFrameAxesInThePicturePlane)
{
    const PlaneCase& c = GetParam();
    const UserStructure s = Rods({{c.a, c.b}, {c.b, c.c}});
    const StructureProjection view(s, ViewAngle{}, Box);
    ASSERT_TRUE(view.Plane());
    Point3 right{}, up{};
    right[c.rightAxis] = 1;
    up[c.upAxis] = 1;
    const PicturePoint r = view.Along(right), u = view.Along(up);
    EXPECT_NEAR(r.y, 0, 1e-9);
    EXPECT_GT(r.x, 0);
    EXPECT_NEAR(u.x, 0, 1e-9);
    EXPECT_LT(u.y, 0);
    // Uniform scale, the structure centred and touching the box on one pair of sides.
    EXPECT_NEAR(std::fabs(r.x), std::fabs(u.y), 1e-9);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Point3& p : {c.a, c.b, c.c}) {
        const PicturePoint at = view.At(p);
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
    }
    EXPECT_NEAR(minX + maxX, Box.left + Box.right, 1e-6);
    EXPECT_NEAR(minY + maxY, Box.top + Box.bottom, 1e-6);
    const bool fillsWidth = std::fabs(maxX - minX - (Box.right - Box.left)) < 1e-6;
    const bool fillsHeight = std::fabs(maxY - minY - (Box.bottom - Box.top)) < 1e-6;
    EXPECT_TRUE(fillsWidth || fillsHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Planes, PlaneView,
    testing::Values(PlaneCase{"xy", {0, 0, 0}, {1, 0, 0}, {1, 0.8, 0}, 0, 1},
                    PlaneCase{"xz", {0, 0, 0}, {0, 0, 3}, {4, 0, 3}, 0, 2},
                    PlaneCase{"yz", {0, 2, 0}, {0, 2, 1}, {0, 5, 1}, 1, 2},
                    PlaneCase{"xy_offset_in_z", {2, 1, 7}, {3, 1, 7}, {3, 3, 7}, 0, 1}),
    [](const testing::TestParamInfo<PlaneCase>& info) { return info.param.name; });

// A rod alone, or rods on one line, lie level from left to right whatever their direction.
TEST(LineView, LiesLevelFromLeftToRight)
{
    for (const Point3 to : {Point3{0, 0, 2}, Point3{-1, 0, 0}, Point3{1, 1, 1}}) {
        const UserStructure s = Rods({{{0, 0, 0}, to}});
        const StructureProjection view(s, ViewAngle{}, Box);
        EXPECT_TRUE(view.Plane());
        const auto [x0, y0] = Pixel(view, {0, 0, 0});
        const auto [x1, y1] = Pixel(view, to);
        EXPECT_EQ(y0, y1);
        EXPECT_EQ(std::abs(x1 - x0), std::lround(Box.right - Box.left));
    }
}

// Three dimensions: z stays upright at every turn, and a turn and its inverse restore the view.
TEST(AxonometricView, KeepsZUprightAndTurnsBack)
{
    const UserStructure s = Example("table-frame.json");
    for (const double azimuth : {-60.0, 0.0, 45.0, 170.0}) {
        const ViewAngle angle{azimuth, 25};
        const StructureProjection view(s, angle, Box);
        ASSERT_FALSE(view.Plane());
        const PicturePoint z = view.Along({0, 0, 1});
        EXPECT_NEAR(z.x, 0, 1e-9) << azimuth;
        EXPECT_LT(z.y, 0) << azimuth;
        const ViewAngle back = Turned(Turned(angle, 37, -12), -37, 12);
        EXPECT_NEAR(back.azimuth, angle.azimuth, 1e-12);
        EXPECT_NEAR(back.elevation, angle.elevation, 1e-12);
    }
    EXPECT_EQ(Turned({170, 80}, 20, 30), (ViewAngle{-170, 90}));
}

TEST(StructurePicture, DrawsEachRodWhereTheViewPutsIt)
{
    const UserStructure s = Example("portal-frame.json");
    RecordingCanvas canvas;
    StructurePictureInput in;
    in.imageWidth = Width;
    in.imageHeight = Height;
    DrawStructurePicture(canvas, s, {}, in);
    const StructureProjection view(s, in.angle, Box);
    const std::vector<RecordedLine> lines = canvas.Lines();
    for (const UserRod& rod : s.rods) {
        const auto [x0, y0] = Pixel(view, rod.from);
        const auto [x1, y1] = Pixel(view, rod.to);
        const RecordedLine expected{int(x0), int(y0), int(x1), int(y1), clWhite, 3};
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << rod.name;
    }
    std::vector<std::string> texts;
    for (const RecordedText& t : canvas.Texts())
        texts.push_back(t.text);
    for (const char* label : {"left 3 m", "right 3 m", "beam 4 m", "portal frame"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
}

// A table of one rod whose every quantity is `value` at every record.
ResultTable Uniform(double length, int records, double value)
{
    ResultTable Res;
    Res.rodStart = {0};
    for (int i = 0; i < records; ++i) {
        Res.col[ResX].push_back(length * i / (records - 1));
        for (int c = ResWn; c <= ResNk; ++c)
            Res.col[c].push_back(value);
    }
    return Res;
}

void AppendRows(ResultTable& Res, const ResultTable& more)
{
    Res.rodStart.push_back(Res.Rows());
    for (int c = 0; c < ResNum; ++c)
        Res.col[c].insert(Res.col[c].end(), more.col[c].begin(), more.col[c].end());
}

// Each curve's largest amplitude lies 60 pixels from its rod, across the rod in the picture: above
// the level rod, left of the upright one. Wn and Wk are the yellow curves.
TEST(StructurePicture, DrawsTheCurvesAcrossEachRod)
{
    const UserStructure s = Rods({{{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {2, 2, 0}}});
    ResultTable Res = Uniform(2, 2001, 3.5);
    AppendRows(Res, Uniform(2, 2001, 3.5));
    RecordingCanvas canvas;
    StructurePictureInput in;
    in.imageWidth = Width;
    in.imageHeight = Height;
    in.overlay = StructureOverlay::Curves;
    DrawStructurePicture(canvas, s, Res, in);
    const StructureProjection view(s, in.angle, Box);
    const auto [xCorner, yCorner] = Pixel(view, {2, 0, 0});
    const auto [xStart, yStart] = Pixel(view, {0, 0, 0});
    const auto [xTop, yTop] = Pixel(view, {2, 2, 0});
    long level = 0, upright = 0;
    for (const RecordedLine& l : canvas.Lines()) {
        if (l.color != clYellow || l.width != 1)
            continue;
        if (l.y0 == yCorner - 60 && l.y1 == yCorner - 60 && l.x0 >= xStart && l.x1 <= xCorner)
            level += l.x1 - l.x0;
        else if (l.x0 == xCorner - 60 && l.x1 == xCorner - 60 && l.y0 <= yCorner && l.y1 >= yTop)
            upright += l.y0 - l.y1;
        else
            ADD_FAILURE() << l;
    }
    EXPECT_EQ(level, 2 * (xCorner - xStart));
    EXPECT_EQ(upright, 2 * (yCorner - yTop));
    (void)yStart, (void)xTop;
}

// The deflected shape: the largest displacement `deflectionPixels` long, times the phase; at a
// phase of 0 the shape lies on the rod.
TEST(StructurePicture, DeflectsToTheScaleTimesThePhase)
{
    const UserStructure s = Rods({{{0, 0, 0}, {2, 0, 0}}});
    ResultTable Res = Uniform(2, 161, 0);
    std::fill(Res.col[ResWn].begin(), Res.col[ResWn].end(), 1e-3);
    for (const double phase : {1.0, -1.0, 0.0, 0.5}) {
        RecordingCanvas canvas;
        StructurePictureInput in;
        in.imageWidth = Width;
        in.imageHeight = Height;
        in.overlay = StructureOverlay::DeflectedShape;
        in.deflectionPixels = 50;
        in.phase = phase;
        DrawStructurePicture(canvas, s, Res, in);
        const StructureProjection view(s, in.angle, Box);
        const auto [x1, y1] = Pixel(view, {2, 0, 0});
        int shape = 0;
        for (const RecordedLine& l : canvas.Lines())
            if (l.color == DeflectedShapeColor && l.width == 1) {
                ++shape;
                EXPECT_EQ(l.y1, y1 - std::lround(50 * phase)) << phase;
            }
        EXPECT_EQ(shape, 160) << phase;
        (void)x1;
    }
}

TEST(StructurePicture, RefusesResultsThatCannotBeDrawn)
{
    const UserStructure s = Rods({{{0, 0, 0}, {2, 0, 0}}});
    StructurePictureInput in;
    in.imageWidth = Width;
    in.imageHeight = Height;
    in.overlay = StructureOverlay::Curves;
    ResultTable Res = Uniform(2, 11, 1);
    Res.col[ResMb][5] = NAN;
    RecordingCanvas canvas;
    EXPECT_THROW(DrawStructurePicture(canvas, s, Res, in), std::invalid_argument);
    EXPECT_FALSE(canvas.Lines().empty()) << "the structure stays drawn";
    ResultTable two = Uniform(2, 11, 1);
    two.rodStart = {0, 5};
    EXPECT_THROW(DrawStructurePicture(canvas, s, two, in), std::invalid_argument);
    EXPECT_THROW(StructurePictureBox(300, 150), std::invalid_argument);
}

// Every shipped example draws, in the plane or turned.
TEST(StructurePicture, DrawsEveryExample)
{
    for (const char* file : {"l-frame.json", "portal-frame.json", "table-frame.json",
                             "double-beam.json", "pipe-absorber.json", "A.json", "a3b.json"}) {
        RecordingCanvas canvas;
        StructurePictureInput in;
        in.imageWidth = Width;
        in.imageHeight = Height;
        EXPECT_NO_THROW(DrawStructurePicture(canvas, Example(file), {}, in)) << file;
    }
}

} // namespace
