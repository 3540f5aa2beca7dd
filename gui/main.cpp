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
    session.Start(settings, QApplication::arguments().contains(QStringLiteral("--defaults")));
    const int status = QApplication::exec();
    if (!session.Save(settings))
        windows.prompts->ReportError(QStringLiteral("Сеанс не удалось запомнить в файле «%1».")
                                         .arg(settings.fileName()));
    return status;
}
