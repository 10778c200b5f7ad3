// The delayed and repeating actions that are pending, at most one entry per action. Used through ActionInvoker.
#pragma once

#include "engine/events/delegate.h"
#include "engine/scene/routine.h"

#include <optional>
#include <unordered_map>

namespace Mevo {

class Component;

// A routine only asks whether its action has an entry, not whether the entry names it. So registering an action twice
// leaves both routines running, and the first one-shot to end its wait takes the entry and runs the action.
class ActionTable : public Receiver {
public:
    // Runs the action after `delay` and, given a `repeat` wait, again after each of those.
    void Register(Component& host, const Action& action, Wait delay, std::optional<Wait> repeat = {});
    bool Holds(const Action& action) const;
    void Cancel(Component& host, const Action& action);

private:
    struct Ticket;

    static Routine Run(Ticket ticket, Wait delay, std::optional<Wait> repeat);
    Routine Remove(const Action& action);

    std::unordered_map<Action, Routine> _invokeMethods;
};

inline Wait WaitSeconds(float seconds, bool realtime) {
    return realtime ? RealSeconds(seconds) : Seconds(seconds);
}

} // namespace Mevo
