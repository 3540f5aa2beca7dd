#pragma once

#include <QString>
#include <QStringList>

// What the window program's command line asks for. Qt's own options (-platform, -style ...) are
// the application's and pass; anything else unknown is left alone, as the program always has.
struct ProgramArguments {
    bool defaults = false; // --defaults: start from the defaults, not the remembered session
    QString answer;        // for -h, --help or --version: the text to print instead of a window
};

// arguments: the program's, its name first.
ProgramArguments ReadProgramArguments(const QStringList& arguments);
