#include "gui/FileExport.h"

#include "display/FileSave.h"
#include "gui/ErrorReport.h"

#include <QFile>
#include <QFileDialog>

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
    try {
        SaveFile(QFile::encodeName(path).toStdString(),
                 std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    } catch (const FileSaveError& error) {
        ReportError(QString::fromUtf8(error.what()));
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
