#pragma once

#include <QRect>

// Where a new window of the given frame size hides as little of the main window's frame as it
// can on the available screen area: beside it on the right or the left, else below or above it,
// each moved into the area; of these the first that overlaps the main window least. A window
// larger than the area is shrunk to it. The result is the new window's frame rectangle.
QRect PlaceBesideMainWindow(const QRect& available, const QRect& mainFrame, QSize frame);
