#pragma once

#include "gui/UserPrompts.h"

#include <QString>
#include <QStringList>

// Prompts that never block: every error is recorded in errors, and every save dialog answers
// savePath (empty: the user cancelled).
class RecordingPrompts : public UserPrompts {
public:
    QStringList errors;
    QString savePath;

    void ReportError(const QString& message) override { errors << message; }
    QString ChooseSavePath(QWidget*, const QString&, const QString&, const QString&) override
    {
        return savePath;
    }
};
