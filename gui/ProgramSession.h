#pragma once

#include "gui/MainWindow.h"
#include "gui/ResponseView.h"
#include "model/RunSettings.h"

#include <QKeySequence>
#include <QPoint>
#include <QPointer>
#include <QShortcut>
#include <QString>

#include <map>

class QSettings;
struct ProgramWindows;

// What a user sets up and expects back at the next start: the main window's inputs, the
// frequency response's range and view, and where the windows stand.
struct SessionInputs {
    RunSettings run;
    ResponseView response;
    std::map<QString, QPoint> positions; // by window object name
    StructureFileSession files;          // its path opened at the start
};

// Keeps the session of one set of windows: their inputs as created are the defaults, and
// ResetKey in the main window puts them back. Lives as long as the windows.
class ProgramSession {
public:
    static inline const QKeySequence ResetKey{Qt::CTRL | Qt::SHIFT | Qt::Key_D};

    explicit ProgramSession(ProgramWindows& windows);
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Sets the windows from settings and returns the notice for the user (empty when all was
    // well). Missing keys keep their defaults; a value of the wrong type or out of range keeps its
    // default alone and is named in the notice; a file that cannot be read leaves every input at
    // its default and is named. Remembered positions are kept on the screens.
    QString Restore(QSettings& settings);

    // The start: the session restored (unless fromDefaults), the main window shown, then a run
    // of a remembered structure other than "A" or of other model parameters and the notice, both
    // over the shown window (its first show draws the bare schematic).
    void Start(QSettings& settings, bool fromDefaults);

    // Writes the current inputs; a field that does not hold a number gives the last number it
    // held. Returns false when the settings could not be written.
    bool Save(QSettings& settings) const;

    // Asks first, then puts every input back to its default and computes the structure "A" again.
    void ResetToDefaults();

private:
    SessionInputs Capture() const;
    void Apply(const SessionInputs& inputs);

    ProgramWindows& windows_;
    SessionInputs defaults_;
    bool runAtStart_ = false; // the restored inputs draw more than the bare schematic
    QString fileAtStart_;     // the structure file shown when the session was saved
    QPointer<QShortcut> reset_; // the main window's child; it calls this object
};
