#pragma once

#include "display/Canvas.h"

#include <QImage>
#include <QWidget>

#include <functional>

// The picture control: shows one bitmap and lets the program draw on it through a Canvas.
class ImageView : public QWidget {
public:
    explicit ImageView(QWidget* parent = nullptr);

    // The bitmap; made at the control's size times the screen's device pixel ratio, white, when
    // there is none.
    QImage& Picture();
    // Forgets the bitmap: the next drawing starts on a fresh one of the control's current size.
    void DropPicture();
    // Runs a drawing on the bitmap's canvas and schedules the control's repaint, also when the
    // drawing stops half-way with an exception.
    void Draw(const std::function<void(Canvas&)>& drawing);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
