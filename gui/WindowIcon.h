#pragma once

#include <QIcon>

// The main window's icon: a clamped rod with a vibration curve over it.
QIcon KswIcon();
