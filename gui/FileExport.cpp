/*
 * Writes bytes to a file and words a failure for the user. SaveWithDialog gets the path and hands
 * over to WriteFileReporting, which calls SaveFile and turns its FileSaveError into a message
 * through SaveFailureText and ReasonText. On such a failure the caller gets false after the
 * message has gone to the prompts, so it need not report it again.
 */
#include "gui/FileExport.h"

#include "display/FileSave.h"
#include "display/QuotedInput.h"
#include "gui/UserPrompts.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <system_error>

namespace {

// Why a save failed, in the window's words; a rare reason as the system gives it.
QString ReasonText(int error)
{
    // These are errno values. ENOENT and ENOTDIR share a wording: a folder of the path is missing,
    // or a part of it is not a folder.
    switch (error) {
    case ENOSPC:
        return QCoreApplication::translate("FileExport", "на диске нет места");
    case EDQUOT:
        return QCoreApplication::translate("FileExport", "превышена дисковая квота");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("FileExport", "нет прав на запись");
    case EROFS:
        return QCoreApplication::translate("FileExport", "файловая система только для чтения");
    case EISDIR:
        return QCoreApplication::translate("FileExport", "это папка");
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("FileExport", "нет такой папки");
    case EIO:
        return QCoreApplication::translate("FileExport", "ошибка ввода-вывода");
    case EPIPE:
        return QCoreApplication::translate("FileExport", "читающая сторона закрыла канал");
    default:
        return QString::fromStdString(std::generic_category().message(error));
    }
}

QString SaveFailureText(const FileSaveError& error)
{
    // The arg call with two texts fills %1 and %2 in one pass, so a "%2" within the file's name
    // stays as it is.
    return QCoreApplication::translate("FileExport", "Файл «%1» не удалось записать: %2.")
        .arg(QString::fromStdString(QuotedInput(error.Path(), QuotedPathLimit)),
             ReasonText(error.Error()));
}

} // namespace

bool WriteFileReporting(UserPrompts& prompts, const QString& path, const QByteArray& bytes)
{
    try {
        // encodeName turns the path into the bytes the file system uses for names. An exception
        // other than FileSaveError passes on to the caller.
        SaveFile(QFile::encodeName(path).toStdString(),
                 std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    } catch (const FileSaveError& error) {
        prompts.ReportError(SaveFailureText(error));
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
