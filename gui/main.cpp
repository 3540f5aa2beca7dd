/*
 * Answers a command-line query and exits, or else runs the windowed program: settings, language,
 * windows, session, event loop, then saving the session.
 */
#include "gui/ProgramArguments.h"
#include "gui/ProgramSession.h"
#include "gui/ProgramWindows.h"
#include "gui/WindowLanguage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Read before the application exists: --help and --version need no display.
    QStringList arguments;
    for (int a = 0; a < argc; ++a)
        arguments << QString::fromLocal8Bit(argv[a]);
    const ProgramArguments program = ReadProgramArguments(arguments);
    if (!program.answer.isEmpty()) {
        const QByteArray text = program.answer.toLocal8Bit();
        // Output is buffered, so a write error may show only at the flush; either failure gives
        // exit status 1.
        const bool written =
            std::fwrite(text.data(), 1, text.size(), stdout) == static_cast<size_t>(text.size()) &&
            std::fflush(stdout) == 0;
        return written ? 0 : 1;
    }

    QApplication application(argc, argv);
    // Both names must be set before the default-constructed QSettings, which derives its storage
    // place from them.
    QApplication::setApplicationName("KSW_G");
    QApplication::setOrganizationName("KSW_G");
    QSettings settings;
    UseLanguage(SessionLanguage(settings)); // before any window is made
    ProgramWindows windows = CreateProgramWindows();
    ProgramSession session(windows);
    session.Start(settings, program.defaults);
    const int status = QApplication::exec();
    // A failed save is reported while the windows still exist, and the exit status stays that of
    // the event loop.
    if (!session.Save(settings))
        windows.prompts->ReportError(
            QCoreApplication::translate("main", "Сеанс не удалось запомнить в файле «%1».")
                .arg(settings.fileName()));
    return status;
}
