#pragma once

#include "display/Canvas.h"
#include "display/RecordingCanvas.h"
#include "gui/PictureStart.h"
#include "gui/TextImages.h"

#include <QImage>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

// The picture control: shows one bitmap and lets the program draw on it through a Canvas. It
// keeps the calls that drew the bitmap, so that the same picture can be drawn again elsewhere.
class ImageView : public QWidget {
public:
    explicit ImageView(QWidget* parent = nullptr);

    // The bitmap; made at the control's size times the screen's device pixel ratio, white, when
    // there is none. Only the drawings paint it: the pixels of a start they share are copied.
    const QImage& Picture() { return Bitmap(); }
    // The bitmap's size in the control's pixels, in which the drawings place everything.
    QSize PictureSize();
    // Forgets the bitmap: the next drawing starts on a fresh one of the control's current size.
    void DropPicture();
    // Runs a drawing on the bitmap's canvas and schedules the control's repaint, also when the
    // drawing stops half-way with an exception. The drawing is recorded, then painted; the
    // pixels of a start it shares with an earlier drawing are copied.
    void Draw(const std::function<void(Canvas&)>& drawing);
    // Shows at once the part of the bitmap the last drawing changed.
    void RepaintChanged();
    // Draws the bitmap's picture again through painter, in PictureSize() pixels: the drawings
    // that made it, each on a fresh canvas as on the bitmap, their lines joined into polylines.
    // For a vector file: lines stay lines and texts stay texts.
    void Render(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage& Bitmap();
    // Paints the drawing recorded last on the bitmap.
    void PaintLastDrawing();
    // Forgets the drawings that a later one hides entirely.
    void ForgetHiddenDrawings() noexcept;

    QImage picture_;
    QSize pictureSize_;
    // The calls of each drawing on picture_ since it was made, the hidden ones left out.
    std::vector<RecordingCanvas> drawings_;
    TextImages texts_; // of the drawings on the bitmap
    PictureStart start_;
    // Where the bitmap may differ from start_'s pixels, when it holds them and what was painted
    // over them since.
    std::optional<QRect> paintedSinceStart_;
    QRect changed_; // by the last drawing, in the control's pixels
};
