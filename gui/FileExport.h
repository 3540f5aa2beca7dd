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

// Writes bytes to exactly the chosen path, replacing it whole or not at all (a partly written
// file never stays behind). On failure the error is reported and false returned.
bool WriteFileReporting(const QString& path, const QByteArray& bytes);

// Asks for a path and writes the bytes there; false when cancelled or failed.
bool SaveWithDialog(QWidget* parent, const QString& caption, const QString& suggestedName,
                    const QString& filter, const QByteArray& bytes);
