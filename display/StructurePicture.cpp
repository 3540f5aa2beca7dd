/*
 * Draws a structure of rods in space as a projected picture and, when results are given, lays the
 * curves or the deflected shape over it. DrawStructurePicture sets up the projection, clears the
 * picture and passes one Painter through the drawing steps; it turns points of the structure into
 * pixels and rod axes into unit picture directions. A direction of (0, 0) stands for an axis seen
 * end-on, and the steps that rely on a direction handle that case apart. The results are checked
 * only after the structure is drawn, so a refusal leaves it on the picture without curves.
 */
#include "display/StructurePicture.h"

#include "display/NumberText.h"
#include "display/PixelRounding.h"
#include "display/ResponsePlot.h"
#include "display/Schematic.h"
#include "model/StructureFileReader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int CurvePixels = 60; // the largest amplitude of a quantity from its rod's axis
constexpr double EndOn = 3;     // pixels: a rod or an axis shorter than this is seen end-on
constexpr TColor RodColor = clWhite;
constexpr TColor LinkColor = RGBColor(255, 160, 0);

Point3 Add(const Point3& a, const Point3& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Point3 Scaled(const Point3& a, double s)
{
    return {a[0] * s, a[1] * s, a[2] * s};
}
Point3 Cross(const Point3& a, const Point3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A rod's axes in space: k along it, n as the reader set it, b = k x n.
struct RodAxes {
    Point3 k, n, b;
};

// The rod must have a length above zero, as it divides here. n is taken as given, neither scaled
// nor turned, so b has unit length only if n does and is square to k. A rod along x without its
// own n gets k = (1, 0, 0), n = (0, 1, 0), b = (0, 0, 1).
RodAxes AxesOf(const UserRod& rod)
{
    const double length = RodLength(rod);
    RodAxes axes;
    axes.k = Scaled({rod.to[0] - rod.from[0], rod.to[1] - rod.from[1], rod.to[2] - rod.from[2]},
                    1 / length);
    axes.n = rod.n.value_or(Point3{0, 1, 0});
    axes.b = Cross(axes.k, axes.n);
    return axes;
}

double Length(const PicturePoint& d)
{
    return std::hypot(d.x, d.y);
}

// A unit direction in the picture; (0, 0) for one seen end-on.
PicturePoint UnitOf(const PicturePoint& d)
{
    // d must be in pixels for the limit to mean anything: (30, 40) gives (0.6, 0.8), while (1, 2),
    // 2.2 long, gives (0, 0). A direction taken from so short a line would be mostly chance.
    const double l = Length(d);
    return l < EndOn ? PicturePoint{0, 0} : PicturePoint{d.x / l, d.y / l};
}

// Across a picture direction: (1, 0) gives (0, -1), upwards, where a rod along +x has its curves'
// positive values.
PicturePoint Across(const PicturePoint& u)
{
    // An end-on (0, 0) stays zero, since -0.0 compares equal to 0, so callers can test the result
    // just as they test u. A rod drawn upwards, (0, -1), gives (-1, 0), to the left.
    return {u.y, -u.x};
}

// Holds references only, so the canvas and the projection must outlive it. Lines and outlines use
// whatever pen the caller has set; Box, Circle and Text change the brush and leave it so.
class Painter {
public:
    Painter(Canvas& canvas, const StructureProjection& view) : canvas_(canvas), view_(view) {}

    void Line(const PicturePoint& a, const PicturePoint& b)
    {
        // Coordinates stay fractional until this point, so offsets added on the way do not pile up
        // rounding errors.
        canvas_.MoveTo(Round(a.x), Round(a.y));
        canvas_.LineTo(Round(b.x), Round(b.y));
    }
    void Segment(const PicturePoint& at, double dx0, double dy0, double dx1, double dy1)
    {
        Line({at.x + dx0, at.y + dy0}, {at.x + dx1, at.y + dy1});
    }
    void Box(const PicturePoint& at, int half, TColor fill)
    {
        canvas_.SetBrushColor(fill);
        // The far corner goes one pixel further than the near one: around (100, 50) with half = 3
        // the box is given as 97 to 104 and 47 to 54.
        canvas_.Rectangle(Round(at.x) - half, Round(at.y) - half, Round(at.x) + half + 1,
                          Round(at.y) + half + 1);
    }
    void Circle(const PicturePoint& at, int radius, TColor fill)
    {
        canvas_.SetBrushColor(fill);
        canvas_.Ellipse(Round(at.x) - radius, Round(at.y) - radius, Round(at.x) + radius + 1,
                        Round(at.y) + radius + 1);
    }
    void Text(const PicturePoint& centre, const std::string& text)
    {
        // Box and Circle leave the brush in their fill colour, so black is set again before a text
        // is written.
        canvas_.SetBrushColor(clBlack);
        canvas_.TextOut(Round(centre.x - canvas_.TextWidth(text) / 2.0),
                        Round(centre.y - canvas_.TextHeight(text) / 2.0), text);
    }
    // An arrow of `length` pixels along the unit u whose tip is at `tip`; `heads` of them stacked
    // (two for a moment's vector).
    void Arrow(const PicturePoint& tip, const PicturePoint& u, double length, int heads)
    {
        // u must have unit length. With the tip at (100, 50), u = (1, 0) and length 36, the shaft
        // starts at x = 64 and the head's strokes at (92, 46) and (92, 54); a second head has its
        // tip at x = 94.
        Line({tip.x - u.x * length, tip.y - u.y * length}, tip);
        const PicturePoint a = Across(u);
        for (int h = 0; h < heads; ++h) {
            const PicturePoint t{tip.x - u.x * 6 * h, tip.y - u.y * 6 * h};
            Segment(t, -u.x * 8 + a.x * 4, -u.y * 8 + a.y * 4, 0, 0);
            Segment(t, -u.x * 8 - a.x * 4, -u.y * 8 - a.y * 4, 0, 0);
        }
    }

    Canvas& canvas() { return canvas_; }
    const StructureProjection& view() const { return view_; }
    PicturePoint At(const UserStructure& s, const RodPoint& p) const
    {
        return view_.At(PointOnRod(s.rods[p.rod], p.x));
    }
    // The unit picture direction of a rod's axis; (0, 0) seen end-on.
    PicturePoint Direction(const Point3& axis) const
    {
        // The axis is first stretched to 100 pixels at the picture's scale, so the end-on limit
        // does not depend on the zoom or the rod's length: an axis counts as end-on when less than
        // 3 of those 100 pixels remain visible.
        return UnitOf(view_.Along(Scaled(axis, 1 / view_.PixelsPerMetre() * 100)));
    }

private:
    Canvas& canvas_;
    const StructureProjection& view_;
};

// The frame's axes in the upper left corner, each 30 pixels long as the picture shows it.
void DrawFrameAxes(Painter& p)
{
    const PicturePoint origin{50, 50};
    const char* names[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        Point3 axis{0, 0, 0};
        axis[a] = 1;
        // Not brought to unit length, so an axis turned towards the viewer looks shorter.
        const PicturePoint d = p.view().Along(Scaled(axis, 30 / p.view().PixelsPerMetre()));
        const PicturePoint end{origin.x + d.x, origin.y + d.y};
        p.Line(origin, end);
        // For an axis seen end-on u is (0, 0), and the name falls on the axis's end itself.
        const PicturePoint u = UnitOf(d);
        p.Text({end.x + u.x * 8, end.y + u.y * 8}, names[a]);
    }
}

void DrawRods(Painter& p, const UserStructure& s, char sep)
{
    Canvas& canvas = p.canvas();
    canvas.SetPenWidth(3);
    canvas.SetPenColor(RodColor);
    // The rods are all drawn before the first label, so no rod crosses out a label written
    // earlier.
    for (const UserRod& rod : s.rods)
        p.Line(p.view().At(rod.from), p.view().At(rod.to));
    canvas.SetPenWidth(1);
    canvas.SetFontColor(clSilver);
    for (const UserRod& rod : s.rods) {
        const PicturePoint a = p.view().At(rod.from), b = p.view().At(rod.to);
        // Taken from the projected ends and not from the axis, so a rod that is merely very short
        // in the picture counts as end-on too. It then gets the upward direction, which puts its
        // label 14 pixels below.
        PicturePoint across = Across(UnitOf({b.x - a.x, b.y - a.y}));
        if (across.x == 0 && across.y == 0)
            across = {0, -1};
        // Below a level rod, on the right of an upright one: the side its curves come less often.
        const PicturePoint mid{(a.x + b.x) / 2 - across.x * 14, (a.y + b.y) / 2 - across.y * 14};
        p.Text(mid, rod.name + " " + FormatGeneral(RodLength(rod), sep) + " m");
    }
}

void DrawSupports(Painter& p, const UserStructure& s)
{
    p.canvas().SetPenColor(RodColor);
    p.canvas().SetPenWidth(2);
    for (const UserSupport& u : s.supports) {
        const PicturePoint at = p.At(s, u.at);
        const UserRod& rod = s.rods[u.at.rod];
        PicturePoint k = p.Direction(AxesOf(rod).k);
        // The triangle hangs downwards in the picture whichever way the rod runs.
        if (!u.clamp) { // springs to the ground: a triangle on a ground line
            p.Segment(at, 0, 0, -7, 12);
            p.Segment(at, 0, 0, 7, 12);
            p.Segment(at, -10, 12, 10, 12);
            continue;
        }
        if (k.x == 0 && k.y == 0) { // along the line of sight: a block
            p.Box(at, 6, clGray);
            continue;
        }
        // A wall across the rod, hatched on the side away from the rod.
        if (u.at.x > 0)
            k = {-k.x, -k.y};
        // By now k points from the wall into the rod; a clamp at x > 0 is taken to be at the far
        // end and had it reversed. For a level rod clamped at its left end the wall runs 20 pixels
        // up and down, and five strokes, 10 pixels apart, each end 8 to the left and 7 lower.
        const PicturePoint a = Across(k);
        p.Segment(at, a.x * 20, a.y * 20, -a.x * 20, -a.y * 20);
        for (int j = -2; j <= 2; ++j)
            p.Segment(at, a.x * 10 * j, a.y * 10 * j, a.x * (10 * j - 7) - k.x * 8,
                      a.y * (10 * j - 7) - k.y * 8);
    }
}

void DrawJoints(Painter& p, const UserStructure& s)
{
    p.canvas().SetPenWidth(1);
    // Rigid joints and hinges are marked at a alone. A link also gets a line to b, which shows
    // when its two ends lie apart.
    for (const UserJoint& j : s.joints) {
        const PicturePoint a = p.At(s, j.a), b = p.At(s, j.b);
        switch (j.kind) {
        case JointKind::Rigid:
            p.canvas().SetPenColor(RodColor);
            p.Box(a, 3, RodColor);
            break;
        case JointKind::Hinge:
            p.canvas().SetPenColor(RodColor);
            // Filled black over the rods already drawn, so the hinge shows as an open ring.
            p.Circle(a, 4, clBlack);
            break;
        case JointKind::Link: // the two short strokes of an elastic link, a diamond where they meet
            p.canvas().SetPenColor(LinkColor);
            p.Segment(a, -5, 0, 0, -5);
            p.Segment(a, 0, -5, 5, 0);
            p.Segment(a, 5, 0, 0, 5);
            p.Segment(a, 0, 5, -5, 0);
            p.Line(a, b);
            break;
        }
    }
}

void DrawMassesAndAbsorbers(Painter& p, const UserStructure& s)
{
    p.canvas().SetPenWidth(1);
    p.canvas().SetPenColor(clSilver);
    for (const UserMass& m : s.masses)
        p.Box(p.At(s, m.at), 5, clSilver);
    // A spring upwards, a mass on top.
    p.canvas().SetPenColor(clTeal);
    for (const UserAbsorber& a : s.absorbers) {
        const PicturePoint at = p.At(s, a.at);
        const double zig[] = {0, -4, -8, -12, -16, -20};
        // Five strokes swing from side to side: x goes 0, 4, -4, 4, -4, 0 while the height climbs
        // from 0 to 20 pixels. The box centred at 25 with half-width 5 then rests on the spring's
        // top.
        for (int i = 0; i + 1 < 6; ++i)
            p.Segment(at, i == 0 ? 0 : (i % 2 ? 4 : -4), zig[i], i + 1 == 5 ? 0 : (i % 2 ? -4 : 4),
                      zig[i + 1]);
        p.Box({at.x, at.y - 25}, 5, clTeal);
    }
}

void DrawLoads(Painter& p, const UserStructure& s)
{
    // The order matches load.entry, which must be 0 to 5: the remainder by 3 selects k, n or b,
    // and entries from 3 on are moments. Entry 4 is thus Mn, along n with two heads.
    static const char* names[6] = {"Qk", "Qn", "Qb", "Mk", "Mn", "Mb"};
    Canvas& canvas = p.canvas();
    canvas.SetPenWidth(1);
    canvas.SetPenColor(RodColor);
    canvas.SetFontColor(clWhite);
    canvas.SetFontSize(9);
    for (const UserLoad& load : s.loads) {
        if (load.amplitude == 0)
            continue;
        const RodAxes axes = AxesOf(s.rods[load.at.rod]);
        const Point3& axis = load.entry % 3 == 0 ? axes.k : load.entry % 3 == 1 ? axes.n : axes.b;
        PicturePoint u = p.Direction(axis);
        const PicturePoint at = p.At(s, load.at);
        // With no direction in the picture the sign cannot be shown, so both signs get the same
        // mark.
        if (u.x == 0 && u.y == 0) { // along the line of sight: a dot in a circle
            p.Circle(at, 6, clBlack);
            p.Circle(at, 1, RodColor);
            p.Text({at.x + 16, at.y - 12}, names[load.entry]);
            continue;
        }
        // A negative load turns the arrow round, but its tip stays on the loaded point; the name
        // moves with the tail, 46 pixels from the tip.
        if (load.amplitude < 0)
            u = {-u.x, -u.y};
        const double length = 36;
        p.Arrow(at, u, length, load.entry < 3 ? 1 : 2);
        p.Text({at.x - u.x * (length + 10), at.y - u.y * (length + 10)}, names[load.entry]);
    }
}

// Rod r of the table is looked up as rod r of the structure, so both must hold the same rods in
// the same order; the caller compares their number.
void DrawCurves(Painter& p, const UserStructure& s, const ResultTable& Res,
                const QuantityMaxima& maxima)
{
    // Each record's place in the picture and its rod's direction across, once for all curves.
    std::vector<PicturePoint> at(Res.Rows()), across(Res.Rods());
    for (int r = 0; r < Res.Rods(); ++r) {
        const UserRod& rod = s.rods[r];
        across[r] = Across(p.Direction(AxesOf(rod).k));
        for (int i = Res.RodBegin(r); i < Res.RodEnd(r); ++i)
            at[i] = p.view().At(PointOnRod(rod, Res.col[ResX][i]));
    }
    Canvas& canvas = p.canvas();
    canvas.SetPenWidth(1);
    for (int c = ResWn; c <= ResNk; ++c) {
        // A quantity that is zero everywhere has no scale, and dividing by its maximum would fail.
        // Columns count from 1 and the maxima and colours from 0, hence c - 1.
        if (!(maxima[c - 1] > 0))
            continue;
        // With a maximum of 0.002 one unit is 30000 pixels, so a value of -0.001 lies 30 pixels
        // out on the negative side of the rod.
        const double perUnit = CurvePixels / maxima[c - 1];
        canvas.SetPenColor(CurveColor[c - 1]);
        for (int r = 0; r < Res.Rods(); ++r) {
            const PicturePoint a = across[r];
            // A rod seen end-on is a single spot with no side to plot towards, so it gets no
            // curves.
            if (a.x == 0 && a.y == 0)
                continue;
            for (int i = Res.RodBegin(r); i < Res.RodEnd(r); ++i) {
                const double v = perUnit * Res.col[c][i];
                const int X = Round(at[i].x + a.x * v), Y = Round(at[i].y + a.y * v);
                // Starting each rod with a move keeps a line from joining its curve to the
                // previous rod's.
                if (i == Res.RodBegin(r))
                    canvas.MoveTo(X, Y);
                else
                    canvas.LineTo(X, Y);
            }
        }
    }
}

// A record's displacement in space: Wk along k, Wn along n (the table holds no Wb).
Point3 Displacement(const RodAxes& axes, const ResultTable& Res, int i)
{
    return Add(Scaled(axes.k, Res.col[ResWk][i]), Scaled(axes.n, Res.col[ResWn][i]));
}

// One factor serves the whole structure, so the rods keep their relative movements. With a largest
// displacement of 0.002 m, deflectionPixels 40, phase 1 and 100 pixels per metre the factor is
// 200: 0.002 m is drawn as 0.4 m, or 40 pixels where seen square on. A negative phase shows the
// shape mirrored, and phase 0 puts it on the rods.
void DrawDeflectedShape(Painter& p, const UserStructure& s, const ResultTable& Res,
                        const StructurePictureInput& in)
{
    double largest = 0;
    for (int r = 0; r < Res.Rods(); ++r)
        for (int i = Res.RodBegin(r); i < Res.RodEnd(r); ++i)
            largest = std::max(largest, std::hypot(Res.col[ResWk][i], Res.col[ResWn][i]));
    // Nothing moves, so there is no shape to show and no largest value to divide by.
    if (!(largest > 0))
        return;
    // Metres of displacement to metres of the picture's space.
    const double factor = in.deflectionPixels * in.phase / (largest * p.view().PixelsPerMetre());
    Canvas& canvas = p.canvas();
    // One pixel wide: a wider pen's round joins at each of thousands of records cost most of
    // an animation's frame.
    canvas.SetPenWidth(1);
    canvas.SetPenColor(DeflectedShapeColor);
    for (int r = 0; r < Res.Rods(); ++r) {
        const UserRod& rod = s.rods[r];
        const RodAxes axes = AxesOf(rod);
        for (int i = Res.RodBegin(r); i < Res.RodEnd(r); ++i) {
            // The movement is added in space, before projection, so the part of it towards the
            // viewer is foreshortened like the rods.
            const Point3 moved =
                Add(PointOnRod(rod, Res.col[ResX][i]), Scaled(Displacement(axes, Res, i), factor));
            const PicturePoint at = p.view().At(moved);
            if (i == Res.RodBegin(r))
                canvas.MoveTo(Round(at.x), Round(at.y));
            else
                canvas.LineTo(Round(at.x), Round(at.y));
        }
    }
}

} // namespace

PictureBox StructurePictureBox(int imageWidth, int imageHeight)
{
    PictureBox box{double(StructureMarginLeft), double(StructureMarginTop),
                   double(imageWidth - StructureMarginRight),
                   double(imageHeight - StructureMarginBottom)};
    // Edges that just meet are refused as well, since they leave no room to scale the structure
    // into.
    if (!(box.right > box.left) || !(box.bottom > box.top))
        throw std::invalid_argument("The picture is too small to draw the structure");
    return box;
}

void DrawStructurePicture(Canvas& canvas, const UserStructure& structure, const ResultTable& Res,
                          const StructurePictureInput& in)
{
    // Made before the picture is cleared, so a picture that is too small throws while the canvas
    // is still untouched.
    const StructureProjection view(structure, in.angle,
                                   StructurePictureBox(in.imageWidth, in.imageHeight));
    StartPicture(canvas, in.imageWidth, in.imageHeight);
    Painter p(canvas, view);
    DrawFrameAxes(p);
    canvas.SetBrushColor(clBlack);
    const char* turnHint = in.language == Language::English ? "  (Shift+arrows: turn)"
                                                            : "  (Shift+стрелки: поворот)";
    canvas.TextOut(120, 50, structure.name + (view.Plane() ? "" : turnHint));
    // The rods go first because the later marks are meant to lie on top of them.
    DrawRods(p, structure, in.sep);
    DrawSupports(p, structure);
    DrawJoints(p, structure);
    DrawMassesAndAbsorbers(p, structure);
    DrawLoads(p, structure);

    if (Res.Empty() || in.overlay == StructureOverlay::None)
        return;
    // Both overlays index the structure's rods by the table's rod number, so a table with more
    // rods would read past the end.
    if (Res.Rods() != static_cast<int>(structure.rods.size()))
        throw std::invalid_argument("The results are not of this structure: no curves are drawn");
    if (!AllFinite(Res))
        throw std::invalid_argument(
            "The results hold a value that is not a finite number: no curves are drawn");
    const QuantityMaxima maxima = MaximaOf(Res);
    // DrawLoads has left the font at 9.
    canvas.SetFontSize(10);
    DrawMaxima(canvas, maxima, in.clientWidth, in.imageHeight, in.sep, in.language,
               in.modeShape.has_value());
    if (in.modeShape) {
        canvas.SetFontColor(clWhite);
        const std::array<std::string, 2> title = ModeShapeTitle(*in.modeShape, in.sep, in.language);
        // The two title lines fit above the structure's name, which is written at row 50.
        canvas.TextOut(120, 8, title[0]);
        canvas.TextOut(120, 23, title[1]);
    }
    // None has returned already, so whatever is not Curves draws the deflected shape. The maxima
    // are written in both cases.
    if (in.overlay == StructureOverlay::Curves)
        DrawCurves(p, structure, Res, maxima);
    else
        DrawDeflectedShape(p, structure, Res, in);
}
