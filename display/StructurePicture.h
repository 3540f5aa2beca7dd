#pragma once

#include "display/Canvas.h"
#include "display/Language.h"
#include "display/StructureProjection.h"
#include "model/ModeShape.h"
#include "model/ResultTable.h"
#include "model/UserStructure.h"

#include <optional>

// The picture of a structure file's structure: its rods with their names and lengths, the
// supports, joints, masses, absorbers and loads as symbols, and over it the eight curves of a run
// across each rod or the deflected shape of the structure.

// The band at each edge of the picture kept clear of the structure: the structure selector at
// the left, the maxima lines at the right, titles above, labels and curves all round.
constexpr int StructureMarginLeft = 130, StructureMarginRight = 230, StructureMarginTop = 90,
              StructureMarginBottom = 90;

constexpr TColor DeflectedShapeColor = clAqua;

// The pixels of the deflected shape's largest displacement until the user sets another.
constexpr int DefaultDeflectionPixels = 40;

// What the picture shows over the structure.
enum class StructureOverlay { None, Curves, DeflectedShape };

struct StructurePictureInput {
    int imageWidth = 0;
    int imageHeight = 0;
    int clientWidth = 0; // the main window's, the maxima lines' anchor
    ViewAngle angle;
    StructureOverlay overlay = StructureOverlay::None;
    // The deflected shape: its largest displacement drawn this many pixels long, times phase
    // (cos of the animation's angle; 1 at rest).
    double deflectionPixels = DefaultDeflectionPixels;
    double phase = 1;
    std::optional<ModeShape> modeShape; // set when the results are a normalised mode shape
    char sep = '.';
    Language language = Language::Russian; // of the texts
};

// The box of the picture the structure is fitted into; throws std::invalid_argument for a
// picture too small to hold one.
PictureBox StructurePictureBox(int imageWidth, int imageHeight);

// A black picture with the structure, then, for a table of at least one row, the maxima lines and
// the overlay chosen. Throws std::invalid_argument for a table whose rods are not the
// structure's or that holds a value that is not finite (the structure drawn, no overlay).
void DrawStructurePicture(Canvas& canvas, const UserStructure& structure, const ResultTable& Res,
                          const StructurePictureInput& in);
