#include "display/ResponsePlot.h"

#include "display/NumberText.h"
#include "display/PictureTexts.h"
#include "display/PixelRounding.h"
#include "model/Structures.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace {

// The mode-shape title's top-left corner, pixels: right of the axes' glyph, left of the caption.
constexpr int ModeShapeTitleLeft = 120, ModeShapeTitleTop = 8;

// The plot's scales: pixels per metre along the rods (the first rod's, at which the others are
// drawn too) and, per quantity, pixels per unit that put its largest amplitude 60 pixels from the
// rod axis; 0 for a quantity that is zero everywhere, which is not drawn.
struct PlotScales {
    double perMetre = 0;
    std::array<double, 8> perUnit{};
};

PlotScales ScalesOf(const QuantityMaxima &maxima, const SchematicGeometry &geometry, double L) {
    PlotScales scales;
    scales.perMetre = (geometry.xA1 - geometry.xA0) / L;
    for (int k = 0; k < 8; ++k)
        if (maxima[k] > 0)
            scales.perUnit[k] = 60 / maxima[k];
    return scales;
}

// Whose curves are drawn: every rod's, unless the rods lie side by side and the rod selector
// chose one of the first two.
bool RodDrawn(int rod, Variant variant, RodsShown rodsShown) {
    if (!DescriptionOf(variant).rodsSideBySide)
        return true;
    return rodsShown != (rod == 0 ? RodsShown::B : RodsShown::A);
}

// One curve, rod after rod: the first rod's from the picture's rod a, the others' from rod b, with
// a pen move to the start of each.
void DrawCurve(Canvas &canvas, const ResultTable &Res, const ResponseInput &in,
               const SchematicGeometry &geometry, const PlotScales &scales, int c) {
    const int yA = geometry.yA;
    const double scale = scales.perUnit[c - ResWn];
    canvas.SetPenColor(CurveColor[c - 1]);
    // Positive values above the axis, i.e. at smaller pixel rows.
    canvas.MoveTo(geometry.xA0, yA - Round(scale * Res.col[c][0]));
    if (!(scale > 0))
        return;
    for (int r = 0; r < Res.Rods(); ++r) {
        const int xOrigin = r == 0 ? geometry.xA0 : geometry.xB0;
        const bool draw = RodDrawn(r, in.schematic.variant, in.rodsShown);
        for (int i = std::max(Res.RodBegin(r), 1); i < Res.RodEnd(r); ++i) {
            const int X = Round(scales.perMetre * Res.col[ResX][i]) + xOrigin;
            const int Y = yA - Round(scale * Res.col[c][i]);
            if (i == Res.RodBegin(r))
                canvas.MoveTo(X, Y);
            else if (draw)
                canvas.LineTo(X, Y);
        }
    }
}

} // namespace

bool AllFinite(const ResultTable &Res) {
    for (const auto &column : Res.col)
        for (double v : column)
            if (!std::isfinite(v))
                return false;
    return true;
}

void DrawMaxima(Canvas &canvas, const QuantityMaxima &maxima, int clientWidth, int imageHeight,
                char sep, Language language, bool normalised) {
    struct MaximumLine {
        const char *label;
        const char *unit;
    };
    static const MaximumLine lines[8] = {{"Wn(max) = ", " m"},   {"Vb(max) = ", " rad"},
                                         {"Mb(max) = ", " N*m"}, {"Nn(max) = ", " N"},
                                         {"Mk(max) = ", " N*m"}, {"Vk(max) = ", " rad"},
                                         {"Wk(max) = ", " m"},   {"Nk(max) = ", " N"}};

    // Eight lines 15 pixels apart, the fifth one's top 100 pixels above the picture's bottom.
    for (int k = 0; k < 8; ++k) {
        canvas.SetFontColor(maxima[k] > 0 ? CurveColor[k] : clGray);
        canvas.TextOut(clientWidth - 200, imageHeight - 100 + 15 * (k - 4),
                       lines[k].label + FormatMask(maxima[k], "0.00e+00", sep) + lines[k].unit);
    }
    if (normalised) {
        canvas.SetFontColor(clWhite);
        canvas.TextOut(clientWidth - 200, imageHeight - 100 + 15 * (-5), PictureTextsIn(language).normalised);
    }
}

std::array<std::string, 2> ModeShapeTitle(const ModeShape &shape, char sep, Language language) {
    const PictureTexts &texts = PictureTextsIn(language);
    // Seven significant digits, as the frequency field shows its start.
    const int decimals =
        shape.w > 0 ? std::clamp(6 - static_cast<int>(std::floor(std::log10(shape.w))), 0, 15) : 6;
    const char *reference =
        shape.normal == ModeNormal::Deflection ? texts.byDeflection : texts.byRotation;
    const std::string which = shape.of > 1 ? texts.mode + std::to_string(shape.index) + texts.of +
                                                 std::to_string(shape.of)
                                           : "";
    return {texts.shapeAt + FormatFixed(shape.w, decimals, 1, sep) + texts.radPerSecond + which,
            shape.shown ? texts.normalisedBy + std::string(reference) + ")"
                        : std::string(texts.acrossOnly)};
}

void DrawResponse(Canvas &canvas, const ResultTable &Res, const ResponseInput &in,
                  SchematicGeometry &geometry) {
    DrawVariantSchematic(canvas, in.schematic, geometry);
    if (Res.Empty())
        return;
    for ([[maybe_unused]] const auto &column : Res.col)
        assert(static_cast<int>(column.size()) == Res.Rows());
    if (!AllFinite(Res))
        throw std::invalid_argument(
            "The results hold a value that is not a finite number: no curves are drawn");

    const QuantityMaxima maxima = MaximaOf(Res);
    DrawMaxima(canvas, maxima, in.clientWidth, in.schematic.imageHeight, in.schematic.sep,
               in.schematic.language, in.modeShape.has_value());
    if (in.modeShape) {
        canvas.SetFontColor(clWhite);
        const std::array<std::string, 2> title = ModeShapeTitle(*in.modeShape, in.schematic.sep, in.schematic.language);
        canvas.TextOut(ModeShapeTitleLeft, ModeShapeTitleTop, title[0]);
        canvas.TextOut(ModeShapeTitleLeft, ModeShapeTitleTop + 15, title[1]);
    }

    canvas.SetPenSolid();
    canvas.SetPenWidth(1);
    const PlotScales scales = ScalesOf(maxima, geometry, in.schematic.model.L);
    for (int c = ResWn; c <= ResNk; ++c)
        DrawCurve(canvas, Res, in, geometry, scales, c);
}
