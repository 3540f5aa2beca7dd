#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

// Where a new window of the given frame size hides as little of the main window's frame as it
// can on the available screen area: beside it on the right or the left, below or above it when
// one of these hides nothing, else the position that hides least (a corner of the screen, say).
// A window larger than the area is shrunk to it. The result is the new window's frame rectangle.
QRect PlaceBesideMainWindow(const QRect& available, const QRect& mainFrame, QSize frame);

// Where a window of the given frame size remembered at `position` (its frame's top-left corner)
// stands now: on the available area of the screens (`areas`, not empty) that holds most of it, or
// else the one nearest to it, wholly inside when it fits, else with its top-left corner (the
// title bar) inside. A window lying wholly on one area stays where it was.
QPoint OnAvailableScreen(const QList<QRect>& areas, QPoint position, QSize frame);

// OnAvailableScreen over the screens of the program for a window; one not shown yet has no frame,
// so a title bar and borders are allowed for.
QPoint OnAvailableScreen(const QWidget& window, QPoint position);
