#pragma once

#include <QByteArray>
#include <QString>

class QWidget;
class UserPrompts;

// Writes bytes to exactly the chosen path through SaveFile, by its rules: a file replaced whole
// or not at all, a device or a FIFO written to, a file the user could not write refused. On
// failure the message naming the file and the reason is reported and false returned.
bool WriteFileReporting(UserPrompts& prompts, const QString& path, const QByteArray& bytes);

// Asks for a path and writes the bytes there; false when cancelled or failed.
bool SaveWithDialog(UserPrompts& prompts, QWidget* parent, const QString& caption,
                    const QString& suggestedName, const QString& filter, const QByteArray& bytes);
