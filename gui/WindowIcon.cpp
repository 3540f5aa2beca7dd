/*
 * Renders the SVG resource into square images and gathers several sizes of them into one icon.
 */
#include "gui/WindowIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cassert>

QImage KswIconImage(int size)
{
    QSvgRenderer svg(QStringLiteral(":/ksw_g.svg"));
    assert(svg.isValid()); // the resource is linked into every program of the windows
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialized pixels, which would remain wherever the drawing does not
    // cover them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

QIcon KswIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(KswIconImage(size)));
    return icon;
}
