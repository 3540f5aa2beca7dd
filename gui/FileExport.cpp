#include "gui/FileExport.h"

#include "gui/ErrorReport.h"

#include <QFileDialog>
#include <QSaveFile>

#include <utility>

namespace {

QString AskWithDialog(QWidget* parent, const QString& caption, const QString& suggestedName,
                      const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
}

SavePathChooser& CurrentChooser()
{
    static SavePathChooser chooser = AskWithDialog;
    return chooser;
}

} // namespace

SavePathChooser SetSavePathChooser(SavePathChooser chooser)
{
    return std::exchange(CurrentChooser(), std::move(chooser));
}

QString ChooseSavePath(QWidget* parent, const QString& caption, const QString& suggestedName,
                       const QString& filter)
{
    return CurrentChooser()(parent, caption, suggestedName, filter);
}

bool WriteFileReporting(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ReportError(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool SaveWithDialog(QWidget* parent, const QString& caption, const QString& suggestedName,
                    const QString& filter, const QByteArray& bytes)
{
    const QString path = ChooseSavePath(parent, caption, suggestedName, filter);
    return !path.isEmpty() && WriteFileReporting(path, bytes);
}
