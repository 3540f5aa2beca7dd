#pragma once

#include "gui/FrequencyUnit.h"
#include "model/NaturalFrequencies.h"

#include <QListWidget>
#include <QString>

#include <functional>
#include <vector>

constexpr int FoundIndexRole = Qt::UserRole + 1;
constexpr int ModeIndexRole = Qt::UserRole + 2;

// A natural frequency to the digits its bracket supports, in the unit shown.
QString LocatedText(double w, FrequencyUnit unit);

// The number of modes where several share a natural frequency (" (тонов: 2)"), else nothing.
QString ModesText(const NaturalFrequency& f);

// What the load does at a natural frequency: as a heading of the list names those of a kind
// ("Резонансы"), and as one of them is named ("Резонанс").
QString ExcitationHeading(Excitation excitation);
QString ExcitationName(Excitation excitation);

// A part of the range whose natural frequencies could not be counted, and what that means.
QString UncountedText(const UncountedRange& part, FrequencyUnit unit);

// The natural frequencies of a search, each to the digits its bracket supports, under one
// heading per kind: the resonances (the load excites them) always, then those the load does not
// excite and those whose excitation is unknown where there are any; then the parts of the range
// that could not be counted, and the runs of the sweep that failed. An entry holds its frequency
// in rad/s as Qt::UserRole, and each entry that shows a mode (one per natural frequency, and one
// more for each further mode of a multiple one) its place in the search's list as FoundIndexRole
// and the mode's number (from 1) as ModeIndexRole; the rest are read, not chosen.
class NaturalFrequencyList : public QListWidget {
public:
    explicit NaturalFrequencyList(QWidget* parent = nullptr);

    void Show(const NaturalFrequencySearch& search, const std::vector<FailedRuns>& failures,
              FrequencyUnit unit);

    // Called with a natural frequency and the number of one of its modes (from 1) when that
    // entry alone is selected.
    std::function<void(const NaturalFrequency& f, int mode)> ModeChosen;

private:
    std::vector<NaturalFrequency> found_; // of the search shown
};
