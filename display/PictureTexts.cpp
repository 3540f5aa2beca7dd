/*
 * Keeps one constant word table per language and hands out a reference that stays valid for the
 * whole run.
 */
#include "display/PictureTexts.h"

namespace {

// Filled by position: entries must follow the struct's field order, as a swap of two strings would
// still compile.
constexpr PictureTexts Russian = {
    "эл.",
    "нормированы:",
    "Форма колебаний при w = ",
    " рад/с",
    ", тон ",
    " из ",
    "наибольший прогиб 1 m",
    "наибольший угол поворота 1 rad",
    "(нормирована: ",
    "(движется только поперёк плоскости рисунка: Wb, Vn)",
};

constexpr PictureTexts English = {
    "el.",
    "normalised:",
    "Mode shape at w = ",
    " rad/s",
    ", mode ",
    " of ",
    "largest deflection 1 m",
    "largest rotation 1 rad",
    "(normalised: ",
    "(moves only across the picture's plane: Wb, Vn)",
};

} // namespace

const PictureTexts &PictureTextsIn(Language language)
{
    return language == Language::English ? English : Russian;
}
