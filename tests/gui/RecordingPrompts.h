#pragma once

#include "gui/UserPrompts.h"

#include <QString>
#include <QStringList>

// Prompts that never block: every error is recorded in errors, and every save dialog answers
// savePath (empty: the user cancelled) with the file type savedFilter chosen (empty: the first
// one offered).
class RecordingPrompts : public UserPrompts {
public:
    QStringList errors;
    QString savePath;
    QString savedFilter;

    void ReportError(const QString& message) override { errors << message; }
    QString ChooseSavePath(QWidget*, const QString&, const QString&, const QString& filter,
                           QString* selectedFilter) override
    {
        if (selectedFilter)
            *selectedFilter = savedFilter.isEmpty() ? filter.section(";;", 0, 0) : savedFilter;
        return savePath;
    }
};
