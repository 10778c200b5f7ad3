// An animation curve: cubic segments between keys with tangents.
#pragma once

#include <vector>

namespace Mevo {

/// What a curve does outside its keys.
enum class WrapMode { Clamp, Loop, PingPong };

class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    /// A curve without keys is 0 everywhere.
    Curve() = default;
    explicit Curve(std::vector<Key> keys, WrapMode postWrap = WrapMode::Clamp, WrapMode preWrap = WrapMode::Clamp);

    static Curve Linear(float startTime = 0, float startValue = 0, float endTime = 1, float endValue = 1);
    static Curve EaseInOut(float startTime = 0, float startValue = 0, float endTime = 1, float endValue = 1);
    static Curve EaseIn();
    static Curve EaseOut();
    /// From 0 to 1, swinging a little past 1 before it settles.
    static Curve Overshoot();
    /// From 0 smoothly up to 1 and back to 0.
    static Curve ThereAndBack();

    float Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return _keys; }
    WrapMode PostWrapMode() const { return _postWrap; }
    WrapMode PreWrapMode() const { return _preWrap; }
    Curve Wrapped(WrapMode postWrap) const { return Curve(_keys, postWrap, _preWrap); }

private:
    std::vector<Key> _keys;
    WrapMode _postWrap = WrapMode::Clamp;
    WrapMode _preWrap = WrapMode::Clamp;
};

} // namespace Mevo
