#pragma once

#include <QChartView>

#include <functional>

// A panel of the frequency response: a horizontal drag zooms, a right click zooms out, a double
// click or Home shows everything again, a click without drag chooses the frequency under the
// cursor, and moving shows the value read-out. Positions are in the chart's coordinates.
class ResponseChartView : public QChartView {
public:
    explicit ResponseChartView(QChart* chart, QWidget* parent = nullptr);

    std::function<void(QPointF position)> FrequencyClicked;
    std::function<void(QPointF position)> CursorMoved;
    std::function<void()> ZoomedOut;
    std::function<void()> ZoomReset;
    std::function<void()> Resized; // after the plot area is laid out for a new size
    // Left and right of the plot area, pixels from the edges: equal in every panel, so that
    // their frequency axes line up.
    int plotLeft = 90, plotRight = 84, plotTop = 8, plotBottom = 12;
    // Places the plot area and the legend; again after series are added, whose legend entries
    // are laid out only then.
    void LayOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint pressedAt_;
    bool pressed_ = false;
};
