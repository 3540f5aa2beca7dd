#include "gui/WindowIcon.h"

#include "display/ResponsePlot.h"
#include "gui/QtColor.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <cmath>

QIcon KswIcon()
{
    constexpr int Size = 32;
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ToQColor(clWhite), 3));
    painter.drawLine(4, 4, 4, 28);   // the wall
    painter.drawLine(4, 16, 29, 16); // the rod
    // The first bending mode of a cantilever, roughly: zero deflection at the wall.
    QPolygon curve;
    for (int x = 4; x <= 29; ++x) {
        const double t = (x - 4) / 25.0;
        curve << QPoint(x, 16 - static_cast<int>(std::lround(10 * t * t)));
    }
    painter.setPen(QPen(ToQColor(CurveColor[0]), 2));
    painter.drawPolyline(curve);
    return QIcon(pixmap);
}
