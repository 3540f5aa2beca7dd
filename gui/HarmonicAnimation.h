#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The harmonic motion of a deflected shape: while it runs, Stepped is emitted at the screen's
// pace and Phase() goes through cos(2*pi*t / Period), 1 at rest.
class HarmonicAnimation : public QObject {
    Q_OBJECT

public:
    static constexpr int PeriodMs = 1600; // one cycle, slow enough to follow the shape
    static constexpr int StepMs = 16;     // about one frame of a 60 Hz screen

    explicit HarmonicAnimation(QObject* parent = nullptr);

    void Start();
    void Stop(); // at once: no step follows
    bool Running() const { return timer_.isActive(); }
    double Phase() const { return phase_; }

signals:
    void Stepped();

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double phase_ = 1;
};
