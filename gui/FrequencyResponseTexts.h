#pragma once

#include "gui/FrequencyUnit.h"
#include "gui/SweepJob.h"

#include <QString>

#include <string>

// A number as the window's fields and notes write it, with the user's decimal separator.
QString NumberText(double value);

// A frequency w (rad/s) to the digits a step of `step` (rad/s) tells, in unit.
QString FrequencyText(double w, double step, FrequencyUnit unit);

// What is wrong with a range of `points` points, in the terms of the window's fields.
std::string RangeErrorText(const SweepRangeError& error, int points);

// The inputs the curves belong to, in the terms of the main window and its dialogs.
QString InputsText(const RunSettings& s);

// What a finished or cancelled computation gives, counted, for the status line.
QString OutcomeCountsText(const SweepOutcome& outcome);

// The parts of a search's range whose natural frequencies could not be counted, in unit: the
// notes the status line adds to the counts.
QString UncountedNotes(const NaturalFrequencySearch& found, FrequencyUnit unit);
