#pragma once

#include <QIcon>
#include <QImage>

// The program's icon, drawn from packaging/ksw_g.svg (a clamped rod with a vibration curve over
// it): the one picture the window, the desktop menu and the package show.
QImage KswIconImage(int size);

// The icon at the sizes a window's title bar and task switcher use.
QIcon KswIcon();
