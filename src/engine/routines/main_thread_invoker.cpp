/*
 * Runs an action directly on the main thread and queues it from elsewhere, for a repeating action
 * to empty the queue.
 */
#include "engine/routines/main_thread_invoker.h"

#include "engine/routines/action_invoker.h"

namespace Mevo {

void MainThreadInvoker::InvokeOnMainThread(Action action) {
    // Before OnStart the stored id matches no running thread, so calls from the main thread are
    // queued as well.
    if (std::this_thread::get_id() == _mainThread) {
        action();
    } else {
        _updateOnMainThreadActions.Push(std::move(action));
    }
}

void MainThreadInvoker::OnStart() {
    _mainThread = std::this_thread::get_id();
    ActionInvoker::InvokeRepeating(*this, {this, &MainThreadInvoker::InvokeMainThreadQueue}, 1, 1, true);
}

void MainThreadInvoker::InvokeMainThreadQueue() {
    for (;;) {
        // Repeats until a pass finds nothing, so actions queued during a batch still run in this
        // call.
        const std::vector<Action> actions = _updateOnMainThreadActions.TakeAll();
        if (actions.empty()) return;
        for (const Action& action : actions) action();
    }
}

} // namespace Mevo
