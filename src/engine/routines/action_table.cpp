#include "engine/routines/action_table.h"

#include "engine/log/log.h"
#include "engine/scene/component.h"

#include <stdexcept>

namespace Mevo {

// A routine's parameter, and so destroyed however the routine ends: killed, failed or never started. It then drops the
// action's entry, unless another routine is registered there by now.
struct ActionTable::Ticket {
    Ticket(ActionTable& owner, Action pending) : table(owner), action(std::move(pending)) {}
    Ticket(Ticket&&) = default;
    ~Ticket() {
        if (table && !table->Holds(action)) table->Remove(action);
    }

    Handle<ActionTable> table;
    Action action;
};

void ActionTable::Register(Component& host, const Action& action, Wait delay, std::optional<Wait> repeat) {
    if (!action) throw std::invalid_argument("An empty action cannot be invoked.");
    if (Holds(action)) Log::Warning("[ActionInvoker] Overriding enumerator for action '{}'.", action.Name());
    const Routine routine = Run({*this, action}, std::move(delay), std::move(repeat));
    _invokeMethods[action] = routine;
    host.StartRoutine(routine);
}

bool ActionTable::Holds(const Action& action) const {
    // A routine that is stopped from inside its own action is freed only at its next wait.
    const auto entry = _invokeMethods.find(action);
    return entry != _invokeMethods.end() && !entry->second.IsDone();
}

void ActionTable::Cancel(Component& host, const Action& action) {
    if (const Routine routine = Remove(action)) host.StopRoutine(routine);
}

Routine ActionTable::Run(Ticket ticket, Wait delay, std::optional<Wait> repeat) {
    const auto& [table, action] = ticket;
    co_await delay;
    while (table && table->Holds(action) && action.IsAlive()) {
        if (!repeat) table->Remove(action);
        action();
        if (!repeat) break;
        co_await *repeat;
    }
}

Routine ActionTable::Remove(const Action& action) {
    // Taken out first: what the action owns may come back here from its destructor.
    const auto entry = _invokeMethods.extract(action);
    return entry ? entry.mapped() : Routine();
}

} // namespace Mevo
