// The bases of the tracks that a Tweener plays: each drives one property of one target during its own time window.
#pragma once

#include "engine/math/curve.h"
#include "engine/scene/component.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace Mevo {
inline namespace Tweening {

class TweenerTrackBase : public Component {
public:
    float Delay() const { return _delay; }
    float Duration() const { return _duration; }
    float EndTime() const { return _delay + _duration; }
    const Mevo::Curve& Curve() const { return _curve; }

    // Writes the property for the curve's output: 0 is the start value, 1 the end value, and others extrapolate.
    virtual void UpdateComponentValue(float evaluatedTime) = 0;
    // Called when the window is first reached after a reset.
    virtual void InitializeComponentValue() = 0;
    virtual void ResetComponentValue() = 0;

    void ResetTrack();
    void InitializeTrack();

    // Does nothing before the window; after it, the curve's wrap mode decides. Without a duration it jumps to its end.
    void Evaluate(float trackTime);
    // What Evaluate would write then, as the curve gives it: 0 before the window, where the target keeps its start.
    float EvaluatedAt(float trackTime) const;

    // The object that what the track drives belongs to; null once it is gone.
    virtual const SceneObject* TargetObject() const = 0;
    // True when the track only moves, turns or sizes its target, so that what it changes on the screen shows in where
    // its renderers are drawn.
    virtual bool OnlyPlaces() const { return false; }
    // For a track that only moves its target across the screen: how many pixels of the screen its target moves for a
    // change of one in what the curve gives, as the target and its parents stand now; nothing for any other track.
    virtual std::optional<float> ScreenPixelsAUnit() const { return std::nullopt; }

protected:
    TweenerTrackBase(float delay, float duration, Mevo::Curve curve)
        : _delay(delay), _duration(duration), _curve(std::move(curve)) {}

    // A track whose target is gone is skipped.
    virtual bool HasTarget() const { return true; }

private:
    float CurveTime(float trackTime) const;

    float _delay;
    float _duration;
    Mevo::Curve _curve;
    bool _initialized = false;
};

template <class TFromProperty, class TToProperty = TFromProperty>
struct TrackSettings {
    TFromProperty from = {};
    TToProperty to = {};
    float delay = 0;
    float duration = 0;
    Curve curve = Curve::EaseInOut();
    bool dynamicFrom = false; // start from the target's current value instead of `from`
};

// TComponent is a component or a SceneObject.
template <class TComponent, class TFromProperty, class TToProperty = TFromProperty>
class TweenerTrack : public TweenerTrackBase {
public:
    using Target = TComponent;
    using Settings = TrackSettings<TFromProperty, TToProperty>;

    TweenerTrack(Target& component, Settings settings)
        : TweenerTrackBase(settings.delay, settings.duration, std::move(settings.curve)),
          _component(component),
          _dynamicFrom(settings.dynamicFrom),
          _from(std::move(settings.from)),
          _to(std::move(settings.to)) {}

    const SceneObject* TargetObject() const override {
        if (!_component) return nullptr;
        if constexpr (std::is_base_of_v<SceneObject, TComponent>)
            return _component.Get();
        else
            return &_component->Object();
    }

protected:
    bool HasTarget() const override { return static_cast<bool>(_component); }

    Handle<TComponent> _component;
    bool _dynamicFrom;
    TFromProperty _from;
    TToProperty _to;
};

} // namespace Tweening
} // namespace Mevo
