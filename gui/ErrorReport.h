#pragma once

#include <QString>

#include <functional>

// Errors of the windows' handlers: a malformed number, an impossible input, a floating-point
// failure of the solver. Each abandons the handler it happened in and is shown to the user; the
// program goes on, and the next run starts from scratch.

using ErrorReporter = std::function<void(const QString& message)>;

// Replaces how an error is shown (by default a message box) and returns the reporter replaced,
// so that tests record the messages instead of blocking on a box.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

void ReportError(const QString& message);

// Runs one event handler; an exception abandons it and its message is reported. Every slot and
// event handler that can throw runs through here: an exception leaving one ends the program.
void RunHandler(const std::function<void()>& handler);
