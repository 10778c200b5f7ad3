// The base of every counter that rolls from one exact number to another.
#pragma once

#include "core/numbers/decimal.h"
#include "engine/events/event.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace Mevo {

class TweenHelper : public Component {
public:
    /// With no time the goal is shown, and the event raised, before this returns.
    void TweenTo(Decimal startValue, Decimal goalValue, float time);
    void TweenTo(Decimal startValue, Decimal goalValue) { TweenTo(startValue, goalValue, _tweenTime); }
    void TweenTo(Decimal goalValue, std::floating_point auto time) { TweenTo(CurrentValue(), goalValue, time); }
    void TweenTo(Decimal goalValue) { TweenTo(goalValue, _tweenTime); }

    bool Running() const { return _currentTime < _finishTime; }
    float CurrentTime() const { return _currentTime; }
    Decimal CurrentValue() const;

    Event<> FinishedTweeningEvent;

protected:
    explicit TweenHelper(float tweenTime = 1, Curve curve = Curve::EaseInOut())
        : _curve(std::move(curve)), _tweenTime(tweenTime), _finishTime(tweenTime), _currentTime(tweenTime) {}

    virtual void UpdateValue(Decimal value) = 0;
    void OnFrame() override;

private:
    Curve _curve;
    float _tweenTime;
    float _finishTime;
    float _currentTime;
    Decimal _startValue;
    Decimal _goalValue;
};

} // namespace Mevo
