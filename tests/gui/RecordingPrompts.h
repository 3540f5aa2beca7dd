#pragma once

#include "gui/UserPrompts.h"

#include <QString>
#include <QStringList>

#include <functional>

// Prompts that never block: every error is recorded in errors, every question in questions and
// answered `answer` (no, as the dialog's first offer, unless a test says yes), and every save
// dialog answers savePath (empty: the user cancelled) with the file type savedFilter chosen
// (empty: the first one offered). onError runs at each error, as the box would open.
class RecordingPrompts : public UserPrompts {
public:
    QStringList errors;
    QStringList questions;
    bool answer = false;
    QString savePath;
    QString savedFilter;
    QString openPath; // what every open dialog answers
    int opened = 0;   // how many open dialogs were shown
    std::function<void()> onError;

    void ReportError(const QString& message) override
    {
        errors << message;
        if (onError)
            onError();
    }
    bool Confirm(const QString& question) override
    {
        questions << question;
        return answer;
    }
    QString ChooseSavePath(QWidget*, const QString&, const QString&, const QString& filter,
                           QString* selectedFilter) override
    {
        if (selectedFilter)
            *selectedFilter = savedFilter.isEmpty() ? filter.section(";;", 0, 0) : savedFilter;
        return savePath;
    }
    QString ChooseOpenPath(QWidget*, const QString&, const QString&) override
    {
        ++opened;
        return openPath;
    }
};
