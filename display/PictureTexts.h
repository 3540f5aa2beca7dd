#pragma once

#include "display/Language.h"

// The words the drawings write into the picture, in one language; the numbers and the units'
// symbols (m, rad, N) are the same in both.
struct PictureTexts {
    const char *segment;         // before the loaded record's number above the load: "эл.30"
    const char *normalised;      // over the maxima of a normalised mode shape
    const char *shapeAt;         // "Форма колебаний при w = " 309,7831
    const char *radPerSecond;    // after the frequency
    const char *mode;            // ", тон " 1
    const char *of;              // " из " 2
    const char *byDeflection;    // "(нормирована: " this ")"
    const char *byRotation;
    const char *normalisedBy;
    const char *acrossOnly;      // the title's second line for a mode the picture cannot show
};

const PictureTexts &PictureTextsIn(Language language);
