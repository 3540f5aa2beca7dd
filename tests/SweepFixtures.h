#pragma once

#include "model/FrequencyResponse.h"

#include <pthread.h>

#include <cmath>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

constexpr const char* ZeroDivision = "Floating point division by zero";

// The runs of one of the seven structures under one load kind, the model's defaults otherwise.
inline RunSettings StructureSettings(Variant variant, int qm = 0)
{
    RunSettings s;
    s.variant = variant;
    s.load = LoadKindAt(qm);
    return s;
}

// Frequencies from..to whose run fails, as a zero pivot or not.
struct FailingBand {
    double from, to;
    bool zeroPivot;
    const char* error;
};

// The response 1/(w-3) + 1/(w-7): poles at 3 and 7, a zero at 5. Runs in the failing bands fail;
// by default exactly the poles, as a zero pivot of a singular system. It can also ask the sweep
// to stop after a number of points.
class PoleEvaluator : public PointEvaluator {
public:
    explicit PoleEvaluator(SweepControl* stopAfter = nullptr, int limit = 0)
        : stopAfter_(stopAfter), limit_(limit)
    {
    }
    explicit PoleEvaluator(std::vector<FailingBand> failing) : failing_(std::move(failing)) {}

    ResponsePoint Evaluate(double w) override
    {
        ResponsePoint p;
        p.w = w;
        if (stopAfter_ && stopAfter_->done + 1 >= limit_)
            stopAfter_->cancel = true;
        for (const FailingBand& band : failing_) {
            if (w >= band.from && w <= band.to) {
                p.error = band.error;
                p.zeroPivot = band.zeroPivot;
                return p;
            }
        }
        p.ok = true;
        p.drivingPoint = 1 / (w - 3) + 1 / (w - 7);
        p.maxima.fill(std::fabs(p.drivingPoint));
        return p;
    }

private:
    std::vector<FailingBand> failing_{{3, 3, true, ZeroDivision}, {7, 7, true, ZeroDivision}};
    SweepControl* stopAfter_ = nullptr;
    int limit_ = 0;
};

// The response 1/w, out of memory at one frequency.
class OutOfMemoryAt : public PointEvaluator {
public:
    explicit OutOfMemoryAt(double failing) : failing_(failing) {}
    ResponsePoint Evaluate(double w) override
    {
        if (w == failing_)
            throw std::bad_alloc();
        ResponsePoint p;
        p.w = w;
        p.ok = true;
        p.drivingPoint = 1 / w;
        p.maxima.fill(p.drivingPoint);
        return p;
    }

private:
    double failing_;
};

// For its lifetime, every thread started fails to start, as when the system has no room for
// another thread: the default stack is larger than the address space.
class NoNewThreads {
public:
    NoNewThreads()
    {
        pthread_getattr_default_np(&previous_);
        pthread_attr_t huge;
        pthread_attr_init(&huge);
        pthread_attr_setstacksize(&huge, std::size_t(1) << 62);
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~NoNewThreads()
    {
        pthread_setattr_default_np(&previous_);
        pthread_attr_destroy(&previous_);
    }
    NoNewThreads(const NoNewThreads&) = delete;
    NoNewThreads& operator=(const NoNewThreads&) = delete;

private:
    pthread_attr_t previous_;
};
