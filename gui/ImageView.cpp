#include "gui/ImageView.h"

#include "gui/QPainterCanvas.h"

#include <QPainter>

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

QImage& ImageView::Picture()
{
    if (picture_.isNull()) {
        // As many pixels as the screen shows, so that a scaled screen gets sharp lines and text;
        // the drawing stays in the control's own pixels.
        const qreal ratio = devicePixelRatioF();
        picture_ = QImage(size() * ratio, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::white);
    }
    return picture_;
}

void ImageView::DropPicture() { picture_ = QImage(); }

void ImageView::Draw(const std::function<void(Canvas&)>& drawing)
{
    struct UpdateOnExit {
        QWidget* view;
        ~UpdateOnExit() { view->update(); }
    } updater{this};
    QPainterCanvas canvas(Picture());
    drawing(canvas);
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}
