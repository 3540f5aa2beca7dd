#include "gui/ImageView.h"

#include "display/TeeCanvas.h"
#include "gui/QPainterCanvas.h"

#include <QPainter>

#include <algorithm>

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

QImage& ImageView::Picture()
{
    if (picture_.isNull()) {
        // As many pixels as the screen shows, so that a scaled screen gets sharp lines and text;
        // the drawing stays in the control's own pixels.
        const qreal ratio = devicePixelRatioF();
        pictureSize_ = size();
        picture_ = QImage(pictureSize_ * ratio, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::white);
    }
    return picture_;
}

QSize ImageView::PictureSize()
{
    Picture();
    return pictureSize_;
}

void ImageView::DropPicture()
{
    picture_ = QImage();
    drawings_.clear();
}

void ImageView::Draw(const std::function<void(Canvas&)>& drawing)
{
    struct FinishOnExit {
        ImageView* view;
        ~FinishOnExit()
        {
            view->ForgetHiddenDrawings();
            view->update();
        }
    } finisher{this};
    QPainter painter(&Picture());
    drawings_.emplace_back();
    QPainterCanvas picture(painter, QPainterCanvas::Strokes::Separate, &texts_);
    TeeCanvas canvas(picture, drawings_.back());
    drawing(canvas);
}

// A fill of the whole bitmap hides everything drawn before it: every drawing of the response
// begins with one, so that the record stays one picture's worth however often it is redrawn.
void ImageView::ForgetHiddenDrawings() noexcept
{
    const QSize size = pictureSize_;
    const auto fillsAll = [size](const RecordingCanvas& drawing) {
        const std::vector<CanvasCall>& calls = drawing.Calls();
        return std::any_of(calls.begin(), calls.end(), [size](const CanvasCall& call) {
            const CallArguments& v = call.ints;
            return call.kind == CallKind::FillRect && v[0] <= 0 && v[1] <= 0 &&
                   v[2] >= size.width() && v[3] >= size.height();
        });
    };
    const auto last = std::find_if(drawings_.rbegin(), drawings_.rend(), fillsAll);
    if (last != drawings_.rend())
        drawings_.erase(drawings_.begin(), std::prev(last.base()));
}

void ImageView::Render(QPainter& painter)
{
    painter.fillRect(QRect(QPoint(), PictureSize()), Qt::white);
    for (const RecordingCanvas& drawing : drawings_) {
        QPainterCanvas canvas(painter, QPainterCanvas::Strokes::Joined);
        drawing.Replay(canvas);
    }
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}
