#pragma once

#include "gui/FrequencyUnit.h"
#include "model/NaturalFrequencies.h"

#include <vector>

class QChart;
class QLineSeries;
class QScatterSeries;

// The natural frequencies on the panels of the frequency response: a line through each panel at
// each one, and its frequency written above the first panel; dotted and light where the load
// excites it, dash-dotted and grey where it does not, dotted and grey where that is unknown. They
// are series in the charts' coordinates, so a zoom moves them; those outside the frequency range
// shown are hidden, and of the labels that would overlap only those that fit are written, the
// resonances first.
class NaturalFrequencyMarks {
public:
    // charts: the panels, the first one carrying the labels; each has one horizontal (frequency)
    // and one vertical (amplitude) axis.
    explicit NaturalFrequencyMarks(std::vector<QChart*> charts) : charts_(std::move(charts)) {}

    // Marks for found, at frequencies in unit; logAxis leaves out those at 0 or below. The marks
    // made before must have been removed with the charts' series.
    void Make(const std::vector<NaturalFrequency>& found, FrequencyUnit unit, bool logAxis);
    // The amplitude range of a panel's axis (bottom, top > 0): its lines run from edge to edge,
    // the labels stand at the top of the first.
    void FitHeight(int panel, double bottom, double top);
    // The frequency range shown, in the axis's unit.
    void ShowRange(double from, double to);
    // The labels placed anew for the first panel's plot as laid out now.
    void Place();
    // The natural frequency whose line is drawn within `pixels` of x (a pixel position in the
    // panel's chart), nearest first; nullptr where none is.
    const NaturalFrequency* Near(int panel, double x, double pixels) const;

private:
    struct Mark {
        NaturalFrequency frequency;
        double x;                        // in the axis's unit
        std::vector<QLineSeries*> lines; // one per panel
        QScatterSeries* label;
    };
    bool Shown(const Mark& mark) const { return mark.x >= from_ && mark.x <= to_; }

    std::vector<QChart*> charts_;
    std::vector<Mark> marks_;
    double from_ = 0, to_ = 0;
    double bottom_ = 1e-12, top_ = 1; // of the first panel's amplitude axis
};
