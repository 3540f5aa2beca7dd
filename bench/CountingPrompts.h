/*
 * Declines questions and path requests at once and keeps an error tally that the benchmarks check.
 */
#pragma once

#include "gui/UserPrompts.h"

#include <QString>

// Errors counted, no dialog: a benchmark must not block.
class CountingPrompts : public UserPrompts {
public:
    // Never reset here, so errors add up over the object's life.
    int errors = 0;
    void ReportError(const QString&) override { ++errors; }
    bool Confirm(const QString&) override { return false; }
    QString ChooseSavePath(QWidget*, const QString&, const QString&, const QString&,
                           QString*) override
    {
        // The last argument is left unwritten.
        return {};
    }
    QString ChooseOpenPath(QWidget*, const QString&, const QString&) override { return {}; }
};
