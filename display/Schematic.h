#pragma once

#include "model/ModelParams.h"
#include "model/Structures.h"
#include "display/Canvas.h"
#include "display/Language.h"

#include <string>

// The schematic of the chosen variant drawn into the picture: walls, rods, dimension lines,
// junction and link marks, the load symbol, an axis triad and the parameter box. The drawing
// also places the rods in pixels; the response curves use those positions as their axes.

// What the drawings read from the main window.
struct SchematicInput {
    int imageWidth = 0; // the picture Im, pixels
    int imageHeight = 0;
    // The band of the picture beside the variant selector: the rod axis is level with its middle.
    int axisBandTop = 0;
    int axisBandHeight = 0;
    Variant variant = Variant::A;
    LoadKind load = LoadKind::Qn;
    ModelParams model;
    char sep = '.'; // decimal separator of the locale
    Language language = Language::Russian; // of the captions
};

// Pixel positions of the rods: first rod from column xA0 to xA1, the second rod's curves from
// column xB0, both rods on row yA.
struct SchematicGeometry {
    int xA0 = 0;
    int xA1 = 0;
    int xB0 = 0;
    int yA = 0;
};

// Variants 0 to 5. Writes yA always; xA0, xA1 for variants 0 to 5 and xB0 for 2 to 5 only,
// the other fields are left as they were. Throws std::invalid_argument for a rod length L that
// is not a positive number.
void DrawSchematic(Canvas &canvas, const SchematicInput &in, SchematicGeometry &geometry);

// Variant a3b: a free rod beside a clamped one, joined by three links. Writes all four fields.
void DrawSchematicA3B(Canvas &canvas, const SchematicInput &in, SchematicGeometry &geometry);

// DrawSchematicA3B for variant 6, DrawSchematic for every other.
void DrawVariantSchematic(Canvas &canvas, const SchematicInput &in, SchematicGeometry &geometry);

// A black picture of width x height pixels, the pen white and 1 wide, the font Courier new of
// 10 points in white: where every drawing of the picture starts.
void StartPicture(Canvas &canvas, int width, int height);

// Arrow head on a horizontal line, 4 * size long: leftward, the tip at (x + offset, y) and
// the strokes going right; otherwise the tip at (x - offset, y) and the strokes going left.
void DrawArrowHead(Canvas &canvas, int x, int y, int size, int offset, bool leftward);

// Text centred on x, standing on y (its bottom edge at y).
void DrawCenteredText(Canvas &canvas, int x, const std::string &text, int y);

// The symbol of the harmonic load of amplitude Q of kind `load` at (x, y), with its label;
// nothing for Q = 0 or a value outside the enumeration. A negative Q reverses the arrow heads.
void DrawLoadSymbol(Canvas &canvas, int x, int y, LoadKind load, double Q);

// The framed box of model parameters in the upper right corner of the picture.
void DrawCaption(Canvas &canvas, const SchematicInput &in);
