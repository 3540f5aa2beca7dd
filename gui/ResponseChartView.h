#pragma once

#include <QChartView>

#include <functional>

// A panel of the frequency response: a horizontal drag zooms, a right click zooms out, a click
// without drag chooses the frequency under the cursor, and moving shows the value read-out.
// Positions are in the chart's coordinates.
class ResponseChartView : public QChartView {
public:
    explicit ResponseChartView(QChart* chart, QWidget* parent = nullptr);

    std::function<void(QPointF position)> FrequencyClicked;
    std::function<void(QPointF position)> CursorMoved;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint pressedAt_;
    bool pressed_ = false;
};
