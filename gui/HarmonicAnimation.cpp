/*
 * Derives the phase from elapsed time at each tick, so late ticks do not slow the motion.
 */
#include "gui/HarmonicAnimation.h"

#include <cmath>

HarmonicAnimation::HarmonicAnimation(QObject* parent) : QObject(parent)
{
    timer_.setInterval(StepMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // 400 ms gives 0.25 cycles, phase about 0; 2000 ms gives the same.
        const double cycles = static_cast<double>(clock_.elapsed() % PeriodMs) / PeriodMs;
        phase_ = std::cos(2 * 3.14159265358979323846 * cycles);
        emit Stepped();
    });
}

void HarmonicAnimation::Start()
{
    clock_.start();
    phase_ = 1;
    timer_.start();
}

void HarmonicAnimation::Stop()
{
    timer_.stop();
    phase_ = 1;
}
