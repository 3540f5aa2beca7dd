/*
 * Draws two rods in line with their walls, joint, dimensions, load and parameter box, and hands
 * back the pixel columns and row on which the curves are later plotted. DrawVariantSchematic picks
 * one of two drawings; both take their scale and positions from CommonStart, draw the rods first
 * and end with the load symbol and the parameter box. Pen and font settings stay on the canvas
 * from one step to the next, so the order of the calls decides the colour and width of each line
 * and what lies on top.
 */
#include "display/Schematic.h"

#include "display/NumberText.h"
#include "display/PictureTexts.h"
#include "display/PixelRounding.h"
#include "model/Structures.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr TColor PalePeach = 13428479; // rod a, its wall and hatching
static_assert(PalePeach == RGBColor(255, 230, 204));

constexpr int RodStartX = 150; // x1: the left end of rod a, whatever the image width
const std::string FontName = "Courier new";

// The drawing's frame: s pixels per unit, rod a RodUnits units long from x1 to the junction x2,
// rod b from x2 to x3, both on row y.
constexpr int RodUnits = 80;
// With a picture 960 wide and L = 0.8, s is 960 / 256 = 3.75, so x1 = 150, x2 = 150 + 300 = 450
// and x3 = 750.
struct Frame {
    double s;
    int x1, x2, x3, y;
};

void Line(Canvas &canvas, int x0, int y0, int x1, int y1) {
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

Frame CommonStart(Canvas &canvas, const SchematicInput &in) {
    const double L = in.model.L;
    // Written as !(L > 0) so that NaN is refused along with zero and negatives. L divides the
    // scale below, and the check comes before any drawing, so a throw leaves canvas and geometry
    // as they were.
    if (!(L > 0) || !std::isfinite(L))
        throw std::invalid_argument("The rod length L must be a positive number");

    StartPicture(canvas, in.imageWidth, in.imageHeight);

    // The axis triad from its origin at (50, 30): k to the right, n down and b to the lower left.
    Line(canvas, 50, 30, 90, 30);
    Line(canvas, 50, 30, 50, 70);
    Line(canvas, 50, 30, 30, 50);
    DrawCenteredText(canvas, 45, "o", 30);
    DrawCenteredText(canvas, 85, "k", 27);
    DrawCenteredText(canvas, 40, "n", 70);
    DrawCenteredText(canvas, 30, "b", 45);

    Frame f;
    f.s = in.imageWidth / (320 * L);
    f.x1 = RodStartX;
    // The first rod is rounded and the second truncated, so they can differ by a pixel: 80 * s =
    // 266.7 gives 267 and 266.
    f.x2 = f.x1 + Round(RodUnits * f.s);
    f.x3 = f.x2 + Trunc(RodUnits * f.s);
    f.y = Trunc(in.axisBandHeight / 2.0) + in.axisBandTop;
    return f;
}

// Six strokes, each dropping 10 pixels on its way from xFrom to xTo, cover the wall's height from
// y - 30 to y + 30. xFrom may lie right of xTo, which leans the strokes the other way, as the
// right wall needs.
void DrawHatching(Canvas &canvas, TColor color, int xFrom, int xTo, int y) {
    canvas.SetPenColor(color);
    for (int j = 0; j <= 5; ++j) {
        const int yj = y - 30 + 10 * j;
        Line(canvas, xFrom, yj, xTo, yj + 10);
    }
}

// Rod a (pale peach) and rod b (white) as thick lines with a gap at the junction, the right
// wall and, for a clamped rod a, the left wall.
void DrawRods(Canvas &canvas, const Frame &f, bool leftWall) {
    // Three pixels wide for rods and walls, two for the hatching. The pen is left white and 2
    // wide, so callers set their own before drawing on.
    canvas.SetPenWidth(3);
    canvas.SetPenColor(PalePeach);
    if (leftWall)
        Line(canvas, f.x1 - 2, f.y - 30, f.x1 - 2, f.y + 30);
    Line(canvas, f.x1, f.y, f.x2 - 3, f.y);
    canvas.SetPenColor(clWhite);
    Line(canvas, f.x2 + 3, f.y, f.x3, f.y);
    Line(canvas, f.x3 + 2, f.y - 30, f.x3 + 2, f.y + 30);

    canvas.SetPenWidth(2);
    if (leftWall)
        DrawHatching(canvas, PalePeach, f.x1 - 10, f.x1, f.y);
    DrawHatching(canvas, clWhite, f.x3 + 11, f.x3 + 1, f.y);
}

// A dimension line from xLeft to xRight on row y, arrow heads pointing at both ends.
void DrawDimension(Canvas &canvas, int xLeft, int xRight, int y, int labelX,
                   const std::string &label) {
    // The heads' tips lie one pixel inside the two ends. labelX is passed separately because a
    // label need not stand in the middle of its line.
    Line(canvas, xLeft, y, xRight, y);
    DrawArrowHead(canvas, xLeft, y, 2, 1, true);
    DrawArrowHead(canvas, xRight, y, 2, 1, false);
    DrawCenteredText(canvas, labelX, label, y);
}

void DrawHinge(Canvas &canvas, int x, int y) {
    canvas.Ellipse(x - 4, y - 4, x + 4, y + 5);
}

// The two short strokes of an elastic link across the rod at x.
void DrawLinkStrokes(Canvas &canvas, int x, int yAbove, int yBelow) {
    Line(canvas, x - 2, yAbove, x + 2, yAbove);
    Line(canvas, x - 2, yBelow, x + 2, yBelow);
}

// The second rod running beside the first from its first link at x to the hinge at x2.
void DrawRodBeside(Canvas &canvas, int x, int x2, int y) {
    Line(canvas, x, y - 5, x2, y - 5);
    Line(canvas, x, y + 5, x2, y + 5);
}

void DrawLinkMarker(Canvas &canvas, int x, int y) {
    Line(canvas, x, y - 15, x, y + 25);
}

void DrawLinkNumber(Canvas &canvas, int x, const std::string &number, int y) {
    // The bottom of the number is 4 pixels above the top of a link marker, which reaches y - 15.
    DrawCenteredText(canvas, x, number, y - 19);
}

void FinishWithLoadAndCaption(Canvas &canvas, const SchematicInput &in, int loadX, int y) {
    // Sets the size for both the load's label and the parameter box; the link numbers before it
    // may have left the font at 8. The box comes last and so covers whatever reaches into its
    // corner.
    canvas.SetFontSize(9);
    DrawLoadSymbol(canvas, loadX, y, in.load, in.model.Q);
    DrawCaption(canvas, in);
}

// One polyline of the load symbol, as offsets from the load point.
struct Offset {
    // dy grows downwards: {0, -40} is 40 pixels above the load point.
    int dx, dy;
};
using Polyline = std::vector<Offset>;

// The shaft serves both signs of Q and only the other parts are exchanged. For Qn the head sits at
// the rod end of the shaft, pointing down, when Q > 0, and at the top, pointing up, when Q < 0.
struct LoadGlyph {
    Polyline shaft;
    std::vector<Polyline> positive; // arms and heads for Q > 0
    std::vector<Polyline> negative; // for Q < 0: every head reversed
    std::string label;
};

// By load kind: a force along n (onto the rod), a moment about b (arms along the rod), a
// moment about k (arms slanted, the rod axis seen obliquely), a force along k.
const LoadGlyph &GlyphOf(LoadKind load) {
    // The entries stand in the order of IndexOf(LoadKind). The index is not checked here, so
    // callers must pass a kind within the table, as DrawLoadSymbol does. The table is built at the
    // first call and lives on, so the returned reference stays valid.
    static const LoadGlyph glyphs[4] = {
        {{{0, 0}, {0, -40}},
         {{{3, -15}, {0, -4}, {-3, -15}}},
         {{{3, -25}, {0, -40}, {-3, -25}}},
         "Qn(t)"},
        {{{0, 25}, {0, -25}},
         {{{0, 25}, {15, 25}},
          {{12, 23}, {15, 25}, {12, 27}},
          {{0, -25}, {-15, -25}},
          {{-12, -23}, {-15, -25}, {-12, -27}}},
         {{{0, 25}, {-15, 25}},
          {{-12, 23}, {-15, 25}, {-12, 27}},
          {{0, -25}, {15, -25}},
          {{12, -23}, {15, -25}, {12, -27}}},
         "Mb(t)"},
        {{{0, 25}, {0, -25}},
         {{{0, 25}, {15, 15}},
          {{11, 20}, {15, 15}, {11, 16}},
          {{0, -25}, {-15, -15}},
          {{-12, -20}, {-15, -15}, {-12, -16}}},
         {{{0, 25}, {-15, 35}},
          {{-12, 30}, {-15, 35}, {-12, 36}},
          {{0, -25}, {15, -35}},
          {{12, -30}, {15, -35}, {12, -36}}},
         "Mk(t)"},
        {{{0, 0}, {-40, 0}},
         {{{-8, -4}, {0, 0}, {-8, 4}}},
         {{{-32, -4}, {-40, 0}, {-32, 4}}},
         "Qk(t)"},
    };
    return glyphs[IndexOf(load)];
}

void DrawPolyline(Canvas &canvas, int x, int y, const Polyline &points) {
    // Needs at least one point: front() of an empty vector is undefined.
    canvas.MoveTo(x + points.front().dx, y + points.front().dy);
    for (std::size_t k = 1; k < points.size(); ++k)
        canvas.LineTo(x + points[k].dx, y + points[k].dy);
}

} // namespace

// The drawing functions change pen and font without putting them back (DrawCaption ends with a
// silver pen and font), so a new picture has to set them all afresh.
void StartPicture(Canvas &canvas, int width, int height) {
    canvas.SetBrushColor(clBlack);
    canvas.FillRect(0, 0, width, height);
    canvas.SetFontName(FontName);
    canvas.SetFontSize(10);
    canvas.SetFontColor(clWhite);
    canvas.SetPenSolid();
    canvas.SetPenColor(clWhite);
    canvas.SetPenWidth(1);
}

// A head pointing right is the mirror image, got by negating size and offset. With x = 100, size 2
// and offset 1, the leftward tip is at 101 with strokes ending at 109; the other tip is at 99 with
// strokes ending at 91.
void DrawArrowHead(Canvas &canvas, int x, int y, int size, int offset, bool leftward) {
    if (!leftward) {
        size = -size;
        offset = -offset;
    }
    canvas.MoveTo(x + offset + 4 * size, y + size);
    canvas.LineTo(x + offset, y);
    canvas.LineTo(x + offset + 4 * size, y - size);
}

void DrawCenteredText(Canvas &canvas, int x, const std::string &text, int y) {
    // The text is measured in the font now set, so size and name must be chosen before the call. A
    // text 15 wide centred on 100 starts at 92.
    canvas.TextOut(Trunc(x - canvas.TextWidth(text) / 2.0), y - canvas.TextHeight(text), text);
}

// The variant is looked at twice: first for the curve axes and the load's column, then, once the
// grey lines are down, for the mark at the junction, which has to lie on top of them.
void DrawSchematic(Canvas &canvas, const SchematicInput &in, SchematicGeometry &geometry) {
    const Frame f = CommonStart(canvas, in);
    const int y = f.y;
    DrawRods(canvas, f, true);

    canvas.SetPenColor(clGray);
    canvas.SetPenWidth(1);
    Line(canvas, f.x1, y - 35, f.x1, y + 70);
    Line(canvas, f.x2, y - 20, f.x2, y + 70);
    Line(canvas, f.x3, y - 35, f.x3, y + 70);
    DrawDimension(canvas, f.x1, f.x2, y + 65, Trunc((f.x1 + f.x2) / 2.0), "L");
    DrawDimension(canvas, f.x2, f.x3, y + 65, Trunc((f.x2 + f.x3) / 2.0), "L");

    // The load acts eQ units from the clamped end; in a2b the second rod's first link stands
    // where its joint lies on rod a.
    const int fromLeft = f.x1 + Round(in.model.eQ * f.s);
    // The link's place is read from the structure's own description, so the drawing follows it: a
    // node at 0.5 lies 40 units along the rod, which at s = 3.75 is 150 pixels from x1.
    const StructureDescription& a2b = Structures[IndexOf(Variant::A2B)];
    const double link1 = a2b.rods[0].nodes[a2b.joints[0].aNode]; // units of L
    const int linkX = f.x1 + Round(link1 * RodUnits * f.s);
    int loadX = 0;
    geometry.yA = y;
    switch (in.variant) {
    case Variant::A:
        geometry.xA0 = f.x1;
        geometry.xA1 = f.x2;
        loadX = fromLeft;
        break;
    case Variant::B:
        geometry.xA0 = f.x2;
        geometry.xA1 = f.x3;
        // Here the clamped end is the right wall, so eQ counts leftwards from x3: with x3 = 750
        // and s = 3.75, eQ = 20 gives column 675.
        loadX = f.x3 - Round(in.model.eQ * f.s);
        break;
    case Variant::AB:
    case Variant::AplusB:
    case Variant::A1B:
    case Variant::A2B:
        geometry.xA0 = f.x1;
        geometry.xA1 = f.x2;
        // In a2b the second rod overlaps the first, so its curves start at the link and not at the
        // junction.
        geometry.xB0 = in.variant == Variant::A2B ? linkX : f.x2;
        loadX = fromLeft;
        break;
    default:
        break;
    }

    // Still drawn with the thin grey pen of the dimension lines, so it must come before the pen
    // turns white. The column follows eQ itself, while the label shows the number from RefinedEQ.
    Line(canvas, loadX, y - 70, loadX, y);
    DrawCenteredText(canvas, loadX - 25, PictureTextsIn(in.language).segment + std::to_string(RefinedEQ(in.model)), y - 69);

    canvas.SetPenColor(clWhite);
    canvas.SetPenWidth(2);
    switch (in.variant) {
    case Variant::AB: // rigid joint
        Line(canvas, f.x2 - 7, y - 1, f.x2 + 7, y - 1);
        Line(canvas, f.x2 - 7, y + 2, f.x2 + 7, y + 2);
        break;
    case Variant::AplusB:
    case Variant::A1B:
        DrawHinge(canvas, f.x2, y);
        break;
    case Variant::A2B:
        DrawLinkStrokes(canvas, linkX, y - 3, y + 4);
        DrawHinge(canvas, f.x2, y);
        // Thinner, because the two parallel lines run close on either side of the rod already
        // drawn.
        canvas.SetPenWidth(1);
        DrawRodBeside(canvas, linkX, f.x2, y);
        canvas.SetPenColor(clGray);
        DrawLinkMarker(canvas, linkX, y);
        canvas.SetFontSize(8);
        DrawLinkNumber(canvas, linkX, "1", y);
        DrawLinkNumber(canvas, f.x2, "2", y);
        break;
    default:
        break;
    }

    FinishWithLoadAndCaption(canvas, in, loadX, y);
}

void DrawSchematicA3B(Canvas &canvas, const SchematicInput &in, SchematicGeometry &geometry) {
    const Frame f = CommonStart(canvas, in);
    const int y = f.y;
    DrawRods(canvas, f, false); // the left end of rod a is free

    // Links 1 and 2 of the free rod, placed by the display lengths dL2 and u2.
    const int p1 = Round((in.model.L - in.model.dL2) * 100 * f.s) + f.x1 - 4;
    const int p2 = Round((in.model.L - in.model.u2) * 100 * f.s) + f.x1;
    geometry.xA0 = f.x1;
    geometry.xA1 = f.x2;
    geometry.xB0 = p1;
    geometry.yA = y;

    canvas.SetPenColor(clGray);
    canvas.SetPenWidth(1);
    // Each vertical runs a little past the lowest dimension row that ends on it: p2 and x2 serve
    // the row at y + 65, p1 the one at y + 85, x1 and x3 the one at y + 105.
    Line(canvas, f.x1, y - 35, f.x1, y + 120);
    Line(canvas, p1, y - 20, p1, y + 90);
    Line(canvas, p2, y - 20, p2, y + 70);
    Line(canvas, f.x2, y - 35, f.x2, y + 70);
    Line(canvas, f.x3, y - 35, f.x3, y + 120);
    DrawDimension(canvas, p2, f.x2, y + 65, p2 + Trunc((f.x2 - p2) / 2.0), "u2");
    DrawDimension(canvas, f.x2, f.x3, y + 65, Trunc((f.x2 + f.x3) / 2.0), "L");
    DrawDimension(canvas, p1, f.x3, y + 85, p1 + Trunc((f.x2 - p1) / 3.0), "L2");
    DrawDimension(canvas, f.x1, f.x3, y + 105, Trunc((f.x1 + f.x3) / 2.0), "2*L");

    canvas.SetPenColor(clWhite);
    // The link strokes and the hinge follow the grey verticals through the same columns so that
    // they stay visible on top.
    canvas.SetPenWidth(3);
    DrawLinkStrokes(canvas, p1, y - 4, y + 4);
    DrawLinkStrokes(canvas, p2, y - 4, y + 4);
    DrawHinge(canvas, f.x2, y);
    canvas.SetPenWidth(1);
    DrawRodBeside(canvas, p1, f.x2, y);
    canvas.SetPenColor(clGray);
    DrawLinkMarker(canvas, p1, y);
    DrawLinkMarker(canvas, p2, y);

    canvas.SetFontSize(8);
    DrawLinkNumber(canvas, p1, "1", y);
    DrawLinkNumber(canvas, p2, "2", y);
    DrawLinkNumber(canvas, f.x2, "3", y);

    // In this variant the load stands at the free left end, whatever eQ holds.
    FinishWithLoadAndCaption(canvas, in, f.x1, y);
}

void DrawVariantSchematic(Canvas &canvas, const SchematicInput &in, SchematicGeometry &geometry) {
    if (in.variant == Variant::A3B)
        DrawSchematicA3B(canvas, in, geometry);
    else
        DrawSchematic(canvas, in, geometry);
}

void DrawLoadSymbol(Canvas &canvas, int x, int y, LoadKind load, double Q) {
    // The range check protects the table lookup in GlyphOf, and a zero load has no direction to
    // show.
    if (Q == 0 || IndexOf(load) < 0 || IndexOf(load) >= LoadKindCount)
        return;
    const LoadGlyph &glyph = GlyphOf(load);
    canvas.SetPenColor(clAqua);
    canvas.SetPenWidth(2);
    DrawPolyline(canvas, x, y, glyph.shaft);
    for (const Polyline &part : Q > 0 ? glyph.positive : glyph.negative)
        DrawPolyline(canvas, x, y, part);
    DrawCenteredText(canvas, x + 25, glyph.label, y - 70);
}

void DrawCaption(Canvas &canvas, const SchematicInput &in) {
    struct LoadLine {
        const char *label;
        const char *unit;
    };
    static const LoadLine loadLines[4] = {
        {"Qn= ", " N;"}, {"Mb= ", " Nm;"}, {"Mk= ", " Nm;"}, {"Qk= ", " N;"}};

    const ModelParams &m = in.model;
    const char sep = in.sep;
    const int xL = in.imageWidth - 300;
    canvas.SetPenSolid();
    canvas.SetPenWidth(1);
    canvas.SetPenColor(clSilver);
    // The box keeps its size and stays 300 pixels from the right edge, so its text positions are
    // fixed offsets from xL.
    canvas.Rectangle(xL, 3, xL + 296, 103);
    canvas.SetFontColor(clSilver);

    canvas.TextOut(xL + 15, 8, "L= " + FormatMask(m.L, "0.00", sep) + " m;");
    canvas.TextOut(xL + 100, 8, "kE= " + FormatMask(RefinedKE(m), "000", sep) + ";");
    // A kind outside the table only loses its entry. Unlike the symbol, the entry is written for Q
    // = 0 too.
    if (IndexOf(in.load) >= 0 && IndexOf(in.load) < LoadKindCount) {
        const LoadLine &load = loadLines[IndexOf(in.load)];
        canvas.TextOut(xL + 205, 8, load.label + FormatMask(m.Q, "000", sep) + load.unit);
    }
    if (in.variant == Variant::A3B) {
        // L2 reaches from link 1 to the right wall, the second rod's L plus the overlap dL2: 0.8
        // and 0.4 give 1.20.
        canvas.TextOut(xL + 7, 23, "L2= " + FormatMask(m.L + m.dL2, "0.00", sep) + " m;");
        canvas.TextOut(xL + 100, 23, "u2= " + FormatMask(m.u2, "0.00", sep) + " m;");
    }
    // The rows from here down keep their place in every variant; the row at 23 stays blank when
    // there are no link lengths.
    canvas.TextOut(xL + 7, 48, "So= " + FormatMask(m.So, "0.00e+00", sep) + " m^2;");
    canvas.TextOut(xL + 155, 48, "Jo= " + FormatMask(m.Jo, "0.00e+00", sep) + " m^4;");
    canvas.TextOut(xL + 7, 63, "Eo= " + FormatMask(m.Eo, "0.00e+00", sep) + " N/m^2;");
    canvas.TextOut(xL + 7, 78, "Po= " + FormatMask(m.Po, "0.00e+00", sep) + " kg/m^3;");
}
