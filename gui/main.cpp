#include "gui/ProgramSession.h"
#include "gui/ProgramWindows.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("KSW_G");
    QApplication::setOrganizationName("KSW_G");
    ProgramWindows windows = CreateProgramWindows();
    ProgramSession session(windows);
    QSettings settings;
    // --defaults: start from the defaults instead of the session remembered at the last exit.
    const QString notice = QApplication::arguments().contains(QStringLiteral("--defaults"))
                               ? QString()
                               : session.Restore(settings);
    windows.ww->show();
    if (!notice.isEmpty())
        windows.prompts->ReportError(notice);
    const int status = QApplication::exec();
    if (!session.Save(settings))
        windows.prompts->ReportError(QStringLiteral("The session could not be remembered in ") +
                                     settings.fileName());
    return status;
}
