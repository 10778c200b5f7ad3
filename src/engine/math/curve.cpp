/*
 * Evaluates keyed curves as cubic segments between neighbouring keys. The constructor sorts the
 * keys by time, and Evaluate relies on that order to find the curve's range and the segment to
 * use. Wrap folds a time outside the range back into it.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

namespace {

// `offset` counts from the first key. With a length of 2, an offset of 2.5 gives 0.5 for Loop and
// 1.5 for PingPong; -0.5 gives 1.5 and 0.5, because floor rounds down below zero too.
float Wrap(float offset, float length, WrapMode mode) {
    const auto repeat = [offset](float period) { return offset - std::floor(offset / period) * period; };
    switch (mode) {
    case WrapMode::Loop: return repeat(length);
    case WrapMode::PingPong: return length - std::abs(repeat(2 * length) - length);
    case WrapMode::Clamp: break;
    }
    return offset;
}

} // namespace

Curve::Curve(std::vector<Key> keys, WrapMode postWrap, WrapMode preWrap)
    : _keys(std::move(keys)), _postWrap(postWrap), _preWrap(preWrap) {
    // Stable, so keys that share a time keep their given order and the last of them starts the
    // next segment, which makes a step.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = endTime == startTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::EaseIn() {
    return Curve({{0, 0, 0, 0}, {1, 1, 2, 2}});
}

Curve Curve::EaseOut() {
    return Curve({{0, 0, 2, 2}, {1, 1, 0, 0}});
}

Curve Curve::Overshoot() {
    return Curve({{0, 0, 4.5f, 4.5f}, {1, 1, 0, 0}});
}

Curve Curve::ThereAndBack() {
    return Curve({{0, 0}, {0.5f, 1}, {1, 0}});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    const Key& first = _keys.front();
    const Key& last = _keys.back();
    const float length = last.time - first.time;
    if (length > 0 && (time < first.time || time > last.time))
        time = first.time + Wrap(time - first.time, length, time < first.time ? _preWrap : _postWrap);
    // Written as a negation so that a not-a-number ends here as well; the search below needs a key
    // later than `time`.
    if (!(time < last.time)) return last.value;
    if (time <= first.time) return first.value;

    const auto next = std::find_if(_keys.begin(), _keys.end(), [time](const Key& key) { return key.time > time; });
    const Key& from = next[-1];
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    // Halfway through EaseIn this is 0.5 + 0.25 * (0 - 2 * 0.5) = 0.25.
    return from.value + (next->value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.outTangent * rest - next->inTangent * t);
}

} // namespace Mevo
