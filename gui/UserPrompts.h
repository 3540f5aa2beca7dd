#pragma once

#include <QString>

#include <functional>

class QWidget;

// How the windows turn to the user outside their own widgets: an error shown, a path asked for
// a file to save. The program shows a message box and the standard save dialog (DialogPrompts);
// tests hand the windows one that records the messages and answers with a path, so that nothing
// blocks. The program's window set owns one and gives it to each window it creates.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // Errors of the windows' handlers: a malformed number, an impossible input, a floating-point
    // failure of the solver. Each abandons the handler it happened in and is shown to the user;
    // the program goes on, and the next run starts from scratch.
    virtual void ReportError(const QString& message) = 0;

    // Where the user wants a file saved; an empty path means the user cancelled. filter lists
    // the file types offered ("PNG (*.png);;SVG (*.svg)"); the one chosen goes to
    // selectedFilter when given.
    virtual QString ChooseSavePath(QWidget* parent, const QString& caption,
                                   const QString& suggestedName, const QString& filter,
                                   QString* selectedFilter = nullptr) = 0;
};

// A message box over the active window, and the standard save dialog.
class DialogPrompts : public UserPrompts {
public:
    void ReportError(const QString& message) override;
    QString ChooseSavePath(QWidget* parent, const QString& caption, const QString& suggestedName,
                           const QString& filter, QString* selectedFilter) override;
};

// Runs one event handler; an exception abandons it and its message is reported. Every slot and
// event handler that can throw runs through here: an exception leaving one ends the program.
void RunHandler(UserPrompts& prompts, const std::function<void()>& handler);
