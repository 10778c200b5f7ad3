#include "game/buildings/headcount.h"

#include "engine/math/random.h"
#include "game/clock/time_keeper.h"

#include <algorithm>

namespace Mevo {

namespace {

// A balance that says zero must not spin the clock in one instant.
constexpr float ShortestStepSeconds = 0.01f;

} // namespace

void Headcount::Bind(TimeKeeper& time, Rules rules) {
    _time = &time;
    _rules = std::move(rules);
}

void Headcount::Evict() {
    Stop();
    if (_count != 0) ChangedEvent.Raise(std::exchange(_count, 0), 0);
}

int Headcount::NextChange() const {
    const std::int64_t room = _rules.townRoom();
    if (_count < _capacity && room > 0) return 1;
    return _count > 0 && (_count > _capacity || room < 0) ? -1 : 0;
}

void Headcount::Schedule(bool isFast) {
    Stop();
    const auto range = isFast ? _rules.fastSeconds : _rules.slowSeconds;
    const float delay = std::max(ShortestStepSeconds, Random::Range(range[0], range[1]));
    _step = isFast ? _time->GameAction(_takeStep, delay) : _time->IdleGameAction(_takeStep, delay);
}

void Headcount::Step() {
    const int change = NextChange();
    Schedule(change != 0); // first, so that a handler that evicts has the last word
    if (change == 0) return;
    _count += change;
    ChangedEvent.Raise(_count - change, _count);
}

void Headcount::Stop() {
    if (_step) std::exchange(_step, nullptr)->Cancel();
}

} // namespace Mevo
