/*
 * Turns right-button drags over a widget into steps of azimuth and elevation passed to a callback.
 * A press starts the drag, each move reports the distance since the last event, and the release
 * ends it.
 */
#include "gui/PictureTurning.h"

#include <QMouseEvent>
#include <QWidget>

PictureTurning::PictureTurning(QWidget* widget, std::function<void(double, double)> turn)
    : QObject(widget), turn_(std::move(turn))
{
    widget->installEventFilter(this);
}

bool PictureTurning::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            break;
        dragging_ = true;
        last_ = mouse->position().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The button state is tested too, so a drag whose release never arrived here does not go
        // on turning.
        if (!dragging_ || !(mouse->buttons() & Qt::RightButton))
            break;
        const QPoint d = mouse->position().toPoint() - last_;
        // Moving last_ on makes each step relative: 10 pixels to the right give -5 degrees of
        // azimuth.
        last_ = mouse->position().toPoint();
        // Dragging to the right turns the structure's near side to the right; dragging up raises
        // the eye.
        turn_(-d.x() * DegreesPerPixel, -d.y() * DegreesPerPixel);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && dragging_) {
            dragging_ = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
