#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// Where the user wants a file saved: by default the standard save dialog. Tests replace the
// chooser so that nothing blocks. An empty path means the user cancelled.
using SavePathChooser = std::function<QString(QWidget* parent, const QString& caption,
                                              const QString& suggestedName, const QString& filter)>;
SavePathChooser SetSavePathChooser(SavePathChooser chooser);
QString ChooseSavePath(QWidget* parent, const QString& caption, const QString& suggestedName,
                       const QString& filter);

// Writes bytes to exactly the chosen path through SaveFile: replaced whole or not at all. On
// failure the message naming the file and the reason is reported and false returned.
bool WriteFileReporting(const QString& path, const QByteArray& bytes);

// Asks for a path and writes the bytes there; false when cancelled or failed.
bool SaveWithDialog(QWidget* parent, const QString& caption, const QString& suggestedName,
                    const QString& filter, const QByteArray& bytes);
