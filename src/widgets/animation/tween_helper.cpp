/*
 * Rolls a value from start to goal along a curve, passing each step to the subclass and raising an
 * event when time is up. A fresh helper has equal current and finish times, so it rests until
 * TweenTo sets the clock to 0.
 */
#include "widgets/animation/tween_helper.h"

#include "core/numbers/math_utils.h"
#include "engine/log/log.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <cmath>

namespace Mevo {

void TweenHelper::TweenTo(Decimal startValue, Decimal goalValue, float time) {
    _startValue = startValue;
    _goalValue = goalValue;
    _finishTime = time;
    if (!MathUtils::Approximately(time, 0)) {
        _currentTime = 0;
        return;
    }
    UpdateValue(goalValue);
    FinishedTweeningEvent.Raise();
}

Decimal TweenHelper::CurrentValue() const {
    if (MathUtils::Approximately(_finishTime, 0)) return _goalValue;
    const float share = _curve.Evaluate(_currentTime / _finishTime);
    // From 100 to 300, a share of 0.25 gives 150.
    if (!std::isnan(share)) return _startValue + Decimal(share) * (_goalValue - _startValue);
    Log::Error("TweenHelper CurveResult is NaN after evaluating {} / {}", _currentTime, _finishTime);
    return _goalValue;
}

void TweenHelper::OnFrame() {
    if (!Running()) return;
    _currentTime += FrameClock::Delta();
    // Comes before the event, so listeners find the last value already shown.
    UpdateValue(CurrentValue());
    if (!Running())
        FinishedTweeningEvent.Raise();
    else
        FrameDemand::RequestSmoothFrame();
}

} // namespace Mevo
