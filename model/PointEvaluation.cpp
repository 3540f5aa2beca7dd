/*
 * Turns one run into a point that holds either its maxima and driving point or the text of what it
 * threw, and classes a natural frequency by comparing its load share with DrivenShare.
 */
#include "model/PointEvaluation.h"

#include "model/NaturalModes.h"
#include "solver/FloatingPointError.h"

#include <new>
#include <stdexcept>

ResponsePoint EvaluatedPoint(double w,
                             const std::function<QuantityMaxima(double& drivingPoint)>& run)
{
    ResponsePoint point;
    point.w = w;
    try {
        point.maxima = run(point.drivingPoint);
        point.ok = true;
    } catch (const FloatingPointError& e) {
        point.error = e.what();
        point.zeroPivot = e.origin() == FloatingPointError::Origin::ZeroPivot;
    } catch (const std::bad_alloc&) {
        // Has to stand before the std::exception handler, which would otherwise catch it as its
        // base.
        throw; // not this frequency's failure: the computation cannot go on
    } catch (const std::exception& e) {
        point.error = e.what();
    }
    // The run writes straight into the point, so one that throws late may leave a value there.
    if (!point.ok)
        point.drivingPoint = 0;
    return point;
}

Excitation SettingsEvaluator::ExcitationOf(const NaturalFrequency& f, const KnownCount& known)
{
    try {
        return shares_.LargestAt(f, known) > DrivenShare ? Excitation::Excited
                                                         : Excitation::NotExcited;
    } catch (const std::invalid_argument&) {
        // A share that cannot be computed leaves the answer open; other exceptions pass on.
        return Excitation::Unknown;
    }
}
