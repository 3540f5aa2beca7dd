#pragma once

#include <QChartView>

#include <functional>

// The frequency-response chart: a horizontal drag zooms, a right click zooms out, a click
// without drag chooses the frequency under the cursor, and moving shows the value read-out.
class ResponseChartView : public QChartView {
public:
    explicit ResponseChartView(QChart* chart, QWidget* parent = nullptr);

    std::function<void(double w)> FrequencyClicked;
    std::function<void(QPointF value)> CursorMoved; // (w, amplitude) under the cursor

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint pressedAt_;
    bool pressed_ = false;
};
