#include "gui/ImageView.h"

#include "gui/QPainterCanvas.h"

#include <QPainter>

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

QImage& ImageView::Picture()
{
    if (picture_.isNull()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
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
