#include "display/ResponsePlot.h"

#include "display/NumberText.h"
#include "display/PixelRounding.h"
#include "model/Structures.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace {

// The mode-shape title's top-left corner, pixels: right of the axes' glyph, left of the caption.
constexpr int ModeShapeTitleLeft = 120, ModeShapeTitleTop = 8;

// The walk along the rows of Res for one curve: where the current rod's curve starts in pixels,
// the x of the previous row (m) and whether the current rod's curve is drawn.
struct CurveWalk {
    ResultTable &Res;
    const SchematicGeometry &geometry;
    double L; // first rod's length, m
    Variant variant;
    RodsShown rodsShown;
    int xOrigin = 0;
    double previousX = 0;
    bool draw = false;

    bool BothRodsAlways() const { return !DescriptionOf(variant).rodsSideBySide; }

    void BeginCurve() {
        // Pixels per metre of the first rod; the second rod is drawn at the same scale.
        Res.col[ResX][0] = (geometry.xA1 - geometry.xA0) / L;
        previousX = Res.col[ResX][1];
        xOrigin = geometry.xA0;
        draw = rodsShown != RodsShown::B || BothRodsAlways();
    }

    // True where x falls back: row i starts the second rod (or is the spare row at the end).
    bool NextPoint(int i) {
        const double x = Res.col[ResX][i];
        const bool fallsBack = x < previousX;
        previousX = x;
        if (fallsBack) {
            xOrigin = geometry.xB0;
            draw = rodsShown != RodsShown::A || BothRodsAlways(); // the second rod's part
        }
        return fallsBack;
    }
};

void DrawCurve(Canvas &canvas, CurveWalk &walk, int c) {
    const ResultTable &Res = walk.Res;
    const int yA = walk.geometry.yA;
    canvas.SetPenColor(CurveColor[c - 1]);
    walk.BeginCurve();
    const double scale = Res.col[c][0]; // pixels per unit; 0 for a quantity zero everywhere
    // Positive values above the axis, i.e. at smaller pixel rows.
    canvas.MoveTo(walk.xOrigin, yA - Round(scale * Res.col[c][1]));
    if (!(scale > 0))
        return;
    for (int i = 2; i <= Res.H(); ++i) {
        const bool newRod = walk.NextPoint(i);
        const int X = Round(Res.col[ResX][0] * walk.previousX) + walk.xOrigin;
        const int Y = yA - Round(scale * Res.col[c][i]);
        if (newRod)
            canvas.MoveTo(X, Y);
        else if (walk.draw)
            canvas.LineTo(X, Y);
    }
}

bool AllFinite(const ResultTable &Res) {
    for (const auto &column : Res.col)
        for (double v : column)
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace

void DrawMaxima(Canvas &canvas, const ResultTable &Res, int clientWidth, int imageHeight,
                char sep, bool normalised) {
    struct MaximumLine {
        const char *label;
        const char *unit;
    };
    static const MaximumLine lines[8] = {{"Wn(max) = ", " m"},   {"Vb(max) = ", " rad"},
                                         {"Mb(max) = ", " N*m"}, {"Nn(max) = ", " N"},
                                         {"Mk(max) = ", " N*m"}, {"Vk(max) = ", " rad"},
                                         {"Wk(max) = ", " m"},   {"Nk(max) = ", " N"}};

    assert(!Res.Empty());
    // Eight lines 15 pixels apart, the fifth one's top 100 pixels above the picture's bottom.
    for (int k = 0; k < 8; ++k) {
        const double maximum = Res.col[k + 1][0];
        canvas.SetFontColor(maximum > 0 ? CurveColor[k] : clGray);
        canvas.TextOut(clientWidth - 200, imageHeight - 100 + 15 * (k - 4),
                       lines[k].label + FormatMask(maximum, "0.00e+00", sep) + lines[k].unit);
    }
    if (normalised) {
        canvas.SetFontColor(clWhite);
        canvas.TextOut(clientWidth - 200, imageHeight - 100 + 15 * (-5), "нормированы:");
    }
}

std::array<std::string, 2> ModeShapeTitle(const ModeShape &shape, char sep) {
    // Seven significant digits, as the frequency field shows its start.
    const int decimals =
        shape.w > 0 ? std::clamp(6 - static_cast<int>(std::floor(std::log10(shape.w))), 0, 15) : 6;
    const char *reference = shape.normal == ModeNormal::Deflection
                                ? "наибольший прогиб 1 m"
                                : "наибольший угол поворота 1 rad";
    const std::string which = shape.of > 1 ? ", тон " + std::to_string(shape.index) + " из " +
                                                 std::to_string(shape.of)
                                           : "";
    return {"Форма колебаний при w = " + FormatFixed(shape.w, decimals, 1, sep) + " рад/с" + which,
            shape.shown ? std::string("(нормирована: ") + reference + ")"
                        : std::string("(движется только поперёк плоскости рисунка: Wb, Vn)")};
}

void DrawResponse(Canvas &canvas, ResultTable &Res, const ResponseInput &in,
                  SchematicGeometry &geometry) {
    DrawVariantSchematic(canvas, in.schematic, geometry);
    const int H = Res.H();
    if (H < 2) // rows 1..H-1 are data: none to draw
        return;
    for ([[maybe_unused]] const auto &column : Res.col)
        assert(static_cast<int>(column.size()) == H + 1);
    if (!AllFinite(Res))
        throw std::invalid_argument(
            "The results hold a value that is not a finite number: no curves are drawn");

    ComputeMaxima(Res);
    DrawMaxima(canvas, Res, in.clientWidth, in.schematic.imageHeight, in.schematic.sep,
               in.modeShape.has_value());
    if (in.modeShape) {
        canvas.SetFontColor(clWhite);
        const std::array<std::string, 2> title = ModeShapeTitle(*in.modeShape, in.schematic.sep);
        canvas.TextOut(ModeShapeTitleLeft, ModeShapeTitleTop, title[0]);
        canvas.TextOut(ModeShapeTitleLeft, ModeShapeTitleTop + 15, title[1]);
    }
    ComputeScales(Res);

    canvas.SetPenSolid();
    canvas.SetPenWidth(1);
    CurveWalk walk{Res, geometry, in.schematic.model.L, in.schematic.variant, in.rodsShown};
    for (int c = ResWn; c <= ResNk; ++c)
        DrawCurve(canvas, walk, c);
}
