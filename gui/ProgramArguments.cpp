/*
 * Reads the program's own options into a plain struct and leaves acting on them to the caller, who
 * finds a text in answer when there is something to print instead of opening a window.
 */
#include "gui/ProgramArguments.h"

#include "KswVersion.h"

#include <QCommandLineParser>

ProgramArguments ReadProgramArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Steady forced harmonic vibration, without damping, of systems of straight "
                       "thin elastic rods. The command line twin is ksw-cli."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print these options and exit."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Print the version and the commit it was "
                                                    "built from, and exit."));
    const QCommandLineOption defaults(
        QStringLiteral("defaults"),
        QStringLiteral("Start from the defaults instead of the session remembered at the last "
                       "exit."));
    parser.addOptions({help, version, defaults});
    // parse() merely returns false on an unknown option, whereas process() would print an error
    // and end the program.
    parser.parse(arguments); // unknown options (Qt's own among them) are the application's

    ProgramArguments program;
    program.defaults = parser.isSet(defaults);
    // Help wins when both options are given; with neither, answer stays empty.
    if (parser.isSet(help))
        // Without an application object the parser does not know the program's name.
        program.answer =
            parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("KSW_G"));
    else if (parser.isSet(version))
        program.answer = QStringLiteral("KSW_G %1\n").arg(QLatin1String(KswVersionText));
    return program;
}
