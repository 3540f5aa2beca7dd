#include "gui/FileExport.h"

#include "display/FileSave.h"
#include "gui/UserPrompts.h"

#include <QFile>

bool WriteFileReporting(UserPrompts& prompts, const QString& path, const QByteArray& bytes)
{
    try {
        SaveFile(QFile::encodeName(path).toStdString(),
                 std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    } catch (const FileSaveError& error) {
        prompts.ReportError(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

bool SaveWithDialog(UserPrompts& prompts, QWidget* parent, const QString& caption,
                    const QString& suggestedName, const QString& filter, const QByteArray& bytes)
{
    const QString path = prompts.ChooseSavePath(parent, caption, suggestedName, filter);
    return !path.isEmpty() && WriteFileReporting(prompts, path, bytes);
}
