#include "gui/ImageView.h"

#include "display/TeeCanvas.h"
#include "gui/MeasuringCanvas.h"
#include "gui/QPainterCanvas.h"

#include <QPainter>

#include <algorithm>

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

QImage& ImageView::Bitmap()
{
    if (picture_.isNull()) {
        // As many pixels as the screen shows, so that a scaled screen gets sharp lines and text;
        // the drawing stays in the control's own pixels.
        const qreal ratio = devicePixelRatioF();
        pictureSize_ = size();
        picture_ = QImage(pictureSize_ * ratio, QImage::Format_RGB32);
        paintedSinceStart_.reset();
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::white);
    }
    return picture_;
}

QSize ImageView::PictureSize()
{
    Bitmap();
    return pictureSize_;
}

void ImageView::DropPicture()
{
    picture_ = QImage();
    paintedSinceStart_.reset();
    drawings_.clear();
}

void ImageView::Draw(const std::function<void(Canvas&)>& drawing)
{
    Bitmap(); // of the size the drawing reads
    const std::size_t lastCalls = drawings_.empty() ? 0 : drawings_.back().Calls().size();
    drawings_.emplace_back().Reserve(lastCalls);
    MeasuringCanvas measures;
    TeeCanvas canvas(measures, drawings_.back());
    try {
        drawing(canvas);
    } catch (...) {
        PaintLastDrawing();
        throw;
    }
    PaintLastDrawing();
}

namespace {

// The state a call leaves on a canvas: its setters' values and the pen's place.
void ReplayState(const CanvasCall& call, Canvas& canvas)
{
    switch (call.kind) {
    case CallKind::MoveTo:
    case CallKind::LineTo:
        canvas.MoveTo(call.ints[0], call.ints[1]);
        break;
    case CallKind::Rectangle:
    case CallKind::Ellipse:
    case CallKind::FillRect:
    case CallKind::TextOut:
        break;
    default:
        ReplayCall(call, canvas);
    }
}

std::size_t SameStart(const std::vector<CanvasCall>& a, const std::vector<CanvasCall>& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    return static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first -
        a.begin());
}

} // namespace

// The calls the last drawing begins with and the start kept shares are not painted again: their
// pixels are copied. Where it begins with more of the drawing before it, those are kept.
void ImageView::PaintLastDrawing()
{
    changed_ = rect();
    struct FinishOnExit {
        ImageView* view;
        ~FinishOnExit()
        {
            view->ForgetHiddenDrawings();
            view->update(view->changed_);
        }
    } finisher{this};
    const std::vector<CanvasCall>& calls = drawings_.back().Calls();
    QImage& picture = Bitmap();
    const std::optional<QRect> restoredArea = paintedSinceStart_;
    const std::size_t restored = start_.Restore(calls, picture, restoredArea);
    paintedSinceStart_.reset();
    const std::size_t shared =
        drawings_.size() > 1 ? SameStart(drawings_[drawings_.size() - 2].Calls(), calls) : 0;
    QPainter painter(&picture);
    QPainterCanvas canvas(painter, QPainterCanvas::Strokes::Separate, &texts_);
    for (std::size_t k = 0; k < restored; ++k)
        ReplayState(calls[k], canvas);
    bool fromStart = restored > 0; // the bitmap holds the start kept and what canvas painted
    QRect paintedBeforeKeeping;
    const auto keepAt = [&](std::size_t k) {
        if (k == shared && shared > restored && start_.Keep(calls, k, picture, pictureSize_)) {
            paintedBeforeKeeping = canvas.Painted();
            canvas.ForgetPainted();
            fromStart = true;
        }
    };
    for (std::size_t k = restored; k < calls.size(); ++k) {
        keepAt(k);
        ReplayCall(calls[k], canvas);
    }
    keepAt(calls.size());
    if (fromStart)
        paintedSinceStart_ = canvas.Painted();
    // A start restored over what the drawing before painted changes no more than that and what
    // this one painted.
    if (restored > 0 && restoredArea)
        changed_ = (*restoredArea | paintedBeforeKeeping | canvas.Painted()) & rect();
}

void ImageView::RepaintChanged() { repaint(changed_); }

// A fill of the whole bitmap hides everything drawn before it: every drawing of the response
// begins with one, so that the record stays one picture's worth however often it is redrawn.
void ImageView::ForgetHiddenDrawings() noexcept
{
    const QSize size = pictureSize_;
    const auto fillsAll = [size](const RecordingCanvas& drawing) {
        const std::vector<CanvasCall>& calls = drawing.Calls();
        return std::any_of(calls.begin(), calls.end(),
                           [size](const CanvasCall& call) { return FillsWhole(call, size); });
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
