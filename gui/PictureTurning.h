#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

// Dragging with the right button over a widget turns a view: each pixel of the drag is
// DegreesPerPixel of azimuth (across) or of elevation (up and down).
class PictureTurning : public QObject {
public:
    static constexpr double DegreesPerPixel = 0.5;

    // turn(dAzimuth, dElevation) at each move of the drag; the filter is the widget's child.
    PictureTurning(QWidget* widget, std::function<void(double, double)> turn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(double, double)> turn_;
    QPoint last_;
    bool dragging_ = false;
};
