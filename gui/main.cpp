#include "gui/ProgramWindows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("KSW_G");
    const ProgramWindows windows = CreateProgramWindows();
    windows.ww->show();
    return QApplication::exec();
}
