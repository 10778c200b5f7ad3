// Runs an action later or repeatedly, as a routine of the component that the caller names. Main thread only.
#pragma once

#include "engine/engine.h"
#include "engine/routines/action_table.h"

namespace Mevo {

// The action never runs inside the call, and is forgotten when its host stops its routines. `realtime` counts real
// seconds instead of scaled ones. All hosts share one table, keyed by the action alone.
//
//     ActionInvoker::InvokeRepeating(*this, {this, &CountdownLabel::UpdateTimeLeft}, 1, 1, true);
template <class Owner>
class BasicActionInvoker {
public:
    static void Invoke(Component& host, const Action& action, float time, bool realtime) {
        Table().Register(host, action, WaitSeconds(time, realtime));
    }

    static void InvokeNextFrame(Component& host, const Action& action) { Table().Register(host, action, NextFrame()); }

    static void InvokeRepeating(Component& host, const Action& action, float time, float repeatRate, bool realtime) {
        Table().Register(host, action, WaitSeconds(time, realtime), WaitSeconds(repeatRate, realtime));
    }

    static bool IsInvoking(const Component& /*host*/, const Action& action) { return Table().Holds(action); }
    static void CancelInvoke(Component& host, const Action& action) { Table().Cancel(host, action); }

    static ActionTable& Table() { return Engine::State<OwnTable>(); }

private:
    struct OwnTable : ActionTable {};
};

using ActionInvoker = BasicActionInvoker<struct GameActions>;

namespace Routines {

// The packages' actions and the game's never see each other.
using ActionInvoker = BasicActionInvoker<struct PackageActions>;

} // namespace Routines
} // namespace Mevo
