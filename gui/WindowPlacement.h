#pragma once

#include <QRect>

// Where a new window of the given frame size hides as little of the main window's frame as it
// can on the available screen area: beside it on the right or the left, below or above it when
// one of these hides nothing, else the position that hides least (a corner of the screen, say).
// A window larger than the area is shrunk to it. The result is the new window's frame rectangle.
QRect PlaceBesideMainWindow(const QRect& available, const QRect& mainFrame, QSize frame);
