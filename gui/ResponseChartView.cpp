/*
 * Turns mouse and key events on a chart panel into callbacks and leaves the response to whoever
 * set them; a callback that is not set is skipped. A press stores its position, and the release
 * compares against it to tell a click from a drag, which the base class handles as a rubber-band
 * zoom.
 */
#include "gui/ResponseChartView.h"

#include <QKeyEvent>
#include <QLegend>
#include <QMouseEvent>

#include <algorithm>

ResponseChartView::ResponseChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    setRubberBand(QChartView::HorizontalRubberBand);
    // Without tracking, Qt sends move events only while a button is held down.
    setMouseTracking(true);
}

void ResponseChartView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressedAt_ = event->pos();
        pressed_ = true;
    }
    QChartView::mousePressEvent(event);
}

void ResponseChartView::mouseReleaseEvent(QMouseEvent* event)
{
    // The window zooms out, over the frequency only and within what it has computed.
    if (event->button() == Qt::RightButton && ZoomedOut) {
        event->accept();
        ZoomedOut();
        // Returning here keeps QChartView from doing its own zoom out on a right release.
        return;
    }
    // A click is a press and release at nearly one place; a longer drag is a zoom.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       (event->pos() - pressedAt_).manhattanLength() < 4 &&
                       chart()->plotArea().contains(event->pos());
    // A pointer moved 2 pixels across and 1 down has length 3 and still counts as a click; 2 and 2
    // make 4 and do not.
    pressed_ = false;
    QChartView::mouseReleaseEvent(event);
    // Called last, once the base class has finished with its rubber band.
    if (click && FrequencyClicked)
        FrequencyClicked(event->position());
}

void ResponseChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (CursorMoved && chart()->plotArea().contains(event->pos()))
        CursorMoved(event->position());
    QChartView::mouseMoveEvent(event);
}

void ResponseChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && ZoomReset) {
        event->accept();
        // The press before the double click has already been released, so pressed_ is false and
        // the second release does not count as another click.
        ZoomReset();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

void ResponseChartView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home && ZoomReset) {
        ZoomReset();
        return;
    }
    QChartView::keyPressEvent(event);
}

void ResponseChartView::resizeEvent(QResizeEvent* event)
{
    // The base class fits the chart to the view first, and LayOut reads that size.
    QChartView::resizeEvent(event);
    LayOut();
    if (Resized)
        Resized();
}

void ResponseChartView::LayOut()
{
    const QSizeF size = chart()->size();
    // A chart 600 wide gets a plot 600 - 90 - 84 = 426 wide; the minimum of 10 keeps the area
    // positive in a tiny panel.
    chart()->setPlotArea(QRectF(plotLeft, plotTop, std::max(10.0, size.width() - plotLeft - plotRight),
                                std::max(10.0, size.height() - plotTop - plotBottom)));
    QLegend* legend = chart()->legend();
    legend->setGeometry(QRectF(size.width() - plotRight + 2, plotTop, plotRight - 4, 56));
    legend->update();
}
