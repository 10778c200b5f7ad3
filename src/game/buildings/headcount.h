// The residents of a house or the employees of a shop, who come and go one at a time on random timers.
#pragma once

#include "engine/events/event.h"
#include "game/clock/timeline.h"

#include <functional>
#include <span>

namespace Mevo {

class TimeKeeper;

class Headcount : public Receiver {
public:
    struct Rules {
        /// The shortest and the longest delay of a step: after a change, and after none.
        std::span<const float> fastSeconds;
        std::span<const float> slowSeconds;
        /// How many more the town as a whole has room for; negative when it has too many.
        std::function<std::int64_t()> townRoom;
    };

    /// More than any balance gives one building, and few enough that a town's total cannot overflow.
    static constexpr int MostStored = 100'000;

    explicit Headcount(int count) : _count(count) {}
    Headcount(const Headcount&) = delete;
    Headcount& operator=(const Headcount&) = delete;
    ~Headcount() { Stop(); }

    void Bind(TimeKeeper& time, Rules rules);

    int Count() const { return _count; }
    int Capacity() const { return _capacity; }
    void SetCapacity(int capacity) { _capacity = capacity; }

    /// Starts over with a fast step.
    void Start() { Schedule(true); }
    /// Sends everybody away, until the next Start.
    void Evict();
    /// Whether its next step, taken now, would change anything.
    bool WouldChange() const { return _step && NextChange() != 0; }

    /// The old and the new count.
    Event<int, int> ChangedEvent;

private:
    int NextChange() const;
    void Schedule(bool isFast);
    void Step();
    void Stop();

    TimeKeeper* _time = nullptr;
    Rules _rules;
    Action _takeStep{this, &Headcount::Step};
    TimedActionPtr _step;
    int _count;
    int _capacity = 0;
};

} // namespace Mevo
