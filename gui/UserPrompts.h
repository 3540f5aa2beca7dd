#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// How the windows turn to the user outside their own widgets: an error shown, a question asked,
// a path asked for a file to save or open. The program shows a message box and the standard save dialog (DialogPrompts);
// tests hand the windows one that records the messages and answers with a path, so that nothing
// blocks. The program's window set owns one and gives it to each window it creates.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // Errors of the windows' handlers: a malformed number, an impossible input, a floating-point
    // failure of the solver. Each abandons the handler it happened in and is shown to the user;
    // the program goes on, and the next run starts from scratch.
    virtual void ReportError(const QString& message) = 0;

    // A yes-or-no question before a step that loses the user's inputs; true for yes. The answer
    // offered first is no.
    virtual bool Confirm(const QString& question) = 0;

    // Where the user wants a file saved; an empty path means the user cancelled. filter lists
    // the file types offered ("PNG (*.png);;SVG (*.svg)"); the one chosen goes to
    // selectedFilter when given.
    virtual QString ChooseSavePath(QWidget* parent, const QString& caption,
                                   const QString& suggestedName, const QString& filter,
                                   QString* selectedFilter = nullptr) = 0;

    // Which file the user wants opened; an empty path means the user cancelled.
    virtual QString ChooseOpenPath(QWidget* parent, const QString& caption,
                                   const QString& filter) = 0;

    // The window the messages stand over while no window of the program is active (at the start,
    // before the window system has activated the main window).
    void SetOwner(QWidget* owner) { owner_ = owner; }

protected:
    QWidget* Owner() const { return owner_; }

private:
    QPointer<QWidget> owner_; // the main window goes before the prompts
};

// A message box over the active window (else the owner), and the standard save dialog.
class DialogPrompts : public UserPrompts {
public:
    void ReportError(const QString& message) override;
    bool Confirm(const QString& question) override;
    QString ChooseSavePath(QWidget* parent, const QString& caption, const QString& suggestedName,
                           const QString& filter, QString* selectedFilter) override;
    QString ChooseOpenPath(QWidget* parent, const QString& caption,
                           const QString& filter) override;
};

// Runs one event handler; an exception abandons it and its message is reported (a failure of the
// solver's arithmetic in the window's words). Every slot and
// event handler that can throw runs through here: an exception leaving one ends the program.
void RunHandler(UserPrompts& prompts, const std::function<void()>& handler);
