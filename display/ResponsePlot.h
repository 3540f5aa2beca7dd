#pragma once

#include "display/Canvas.h"
#include "model/ModeShape.h"
#include "model/ResultTable.h"
#include "display/Schematic.h"

#include <array>
#include <optional>
#include <string>

// The response drawn over the schematic: one curve per quantity of the result table along the
// rod axes, each scaled so that its largest amplitude lies 60 pixels from the axis, and a text
// line per quantity with that largest amplitude.

// Colour of the curve and the maximum line of Wn, Vb, Mb, Nn, Mk, Vk, Wk, Nk (columns 1 to 8):
// displacements yellow, rotations red, moments light blue, forces lime.
constexpr TColor LightBlue = 16756318;
static_assert(LightBlue == RGBColor(94, 174, 255));
constexpr std::array<TColor, 8> CurveColor = {clYellow,  clRed, LightBlue, clLime,
                                              LightBlue, clRed, clYellow,  clLime};

// The items of the rod selector of the structures whose rods lie side by side: "a", "b", "a+b".
enum class RodsShown { A, B, Both };

struct ResponseInput {
    SchematicInput schematic; // also the variant drawn
    RodsShown rodsShown = RodsShown::Both; // whose curves are drawn in a2b and a3b
    int clientWidth = 0;      // client width of the main window: the maximum lines' anchor
    // Set when Res holds a normalised mode shape rather than the response to the load.
    std::optional<ModeShape> modeShape;
};

// Whether every value of the table is a finite number.
bool AllFinite(const ResultTable &Res);

// Redraws the schematic, then, if Res holds at least one row, the maximum lines and the eight
// curves, rod by rod. Throws std::invalid_argument, with only the schematic drawn, if Res holds a
// value that is not finite.
void DrawResponse(Canvas &canvas, const ResultTable &Res, const ResponseInput &in,
                  SchematicGeometry &geometry);

// The eight lines "Wn(max) = 1.23e-04 m" ... from the maxima, each in its curve's colour, grey
// for a maximum of 0, under the line "нормированы:" for a normalised mode shape.
void DrawMaxima(Canvas &canvas, const QuantityMaxima &maxima, int clientWidth, int imageHeight,
                char sep, Language language, bool normalised = false);

// The two title lines of a mode-shape picture: "Форма колебаний при w = 309,7831 рад/с" (seven
// significant digits; ", тон 1 из 2" where several modes share the frequency) and
// "(нормирована: наибольший прогиб 1 m)", or for a mode the picture cannot show, that it moves
// only across the picture's plane.
std::array<std::string, 2> ModeShapeTitle(const ModeShape &shape, char sep, Language language);
