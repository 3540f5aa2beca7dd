#include "gui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cassert>
#include <vector>

namespace {

// The rectangle moved (not resized) so that it lies inside the area, its top-left corner kept
// inside where it does not fit.
QRect MovedInto(QRect r, const QRect& area)
{
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() - r.width() + 1)));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() - r.height() + 1)));
    return r;
}

long long Area(const QRect& r) { return r.isEmpty() ? 0 : 1LL * r.width() * r.height(); }

} // namespace

QRect PlaceBesideMainWindow(const QRect& available, const QRect& mainFrame, QSize frame)
{
    frame = frame.boundedTo(available.size());
    const int w = frame.width(), h = frame.height();
    // The hidden area changes linearly between the positions where an edge of the window passes
    // an edge of the main window or of the screen, so its least value is at one of those: the
    // four sides first (preferred on a tie), then every combination of them with the corners.
    std::vector<QPoint> corners = {
        {mainFrame.right() + 1, mainFrame.top()}, // right
        {mainFrame.left() - w, mainFrame.top()},  // left
        {mainFrame.left(), mainFrame.bottom() + 1}, // below
        {mainFrame.left(), mainFrame.top() - h},  // above
    };
    for (int x : {mainFrame.right() + 1, mainFrame.left() - w, available.left(),
                  available.right() + 1 - w})
        for (int y : {mainFrame.top(), mainFrame.bottom() + 1, mainFrame.top() - h, available.top(),
                      available.bottom() + 1 - h})
            corners.emplace_back(x, y);
    QRect best;
    long long leastHidden = -1;
    for (const QPoint& corner : corners) {
        const QRect placed = MovedInto(QRect(corner, frame), available);
        const long long hidden = Area(placed.intersected(mainFrame));
        if (leastHidden < 0 || hidden < leastHidden) {
            best = placed;
            leastHidden = hidden;
        }
    }
    return best;
}

namespace {

// The squared distance from a point to a rectangle, 0 inside.
long long SquaredDistance(QPoint p, const QRect& r)
{
    const long long dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
    const long long dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QPoint OnAvailableScreen(const QList<QRect>& areas, QPoint position, QSize frame)
{
    assert(!areas.isEmpty());
    constexpr int Far = 1 << 24; // beyond any desktop, and far from int's overflow
    position = {std::clamp(position.x(), -Far, Far), std::clamp(position.y(), -Far, Far)};
    const QRect window(position, frame);
    const QRect* best = &areas.front();
    for (const QRect& area : areas) {
        const long long held = Area(area.intersected(window));
        const long long bestHeld = Area(best->intersected(window));
        if (held > bestHeld ||
            (held == bestHeld && SquaredDistance(position, area) < SquaredDistance(position, *best)))
            best = &area;
    }
    return MovedInto(window, *best).topLeft();
}

QPoint OnAvailableScreen(const QWidget& window, QPoint position)
{
    const QSize frame = window.frameGeometry().size() == window.size()
                            ? window.size() + QSize(8, 32) // a usual title bar and borders
                            : window.frameGeometry().size();
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas.isEmpty() ? position : OnAvailableScreen(areas, position, frame);
}
