#include "gui/WindowPlacement.h"

#include <algorithm>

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
    const QRect candidates[] = {
        QRect(QPoint(mainFrame.right() + 1, mainFrame.top()), frame), // right
        QRect(QPoint(mainFrame.left() - w, mainFrame.top()), frame),  // left
        QRect(QPoint(mainFrame.left(), mainFrame.bottom() + 1), frame), // below
        QRect(QPoint(mainFrame.left(), mainFrame.top() - h), frame),  // above
    };
    QRect best;
    long long leastHidden = -1;
    for (const QRect& candidate : candidates) {
        const QRect placed = MovedInto(candidate, available);
        const long long hidden = Area(placed.intersected(mainFrame));
        if (leastHidden < 0 || hidden < leastHidden) {
            best = placed;
            leastHidden = hidden;
        }
    }
    return best;
}
