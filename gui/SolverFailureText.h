#pragma once

#include "model/Structures.h"

#include <QString>

#include <string>

class FloatingPointError;

// The solver's failure in the window's words (the solver's own text is the command line's):
// «переполнение в арифметике с плавающей точкой».
QString SolverFailureText(const FloatingPointError& error);

// The reason a failed run or count gives (the solver's own text, see FloatingPointError) in the
// window's words; any other reason as it is.
QString FailureReasonText(const std::string& reason);

// A run that failed, naming the structure and the frequency:
// «Расчёт "a3b" при w = 1e+308 рад/с не удался: переполнение в арифметике с плавающей точкой.»
QString RunFailureText(Variant variant, double w, const FloatingPointError& error);
