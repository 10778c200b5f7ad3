// A component that collects actions from other threads and runs them once per second of real time.
#pragma once

#include "engine/events/delegate.h"
#include "engine/routines/locked_queue.h"
#include "engine/scene/component.h"

#include <atomic>
#include <thread>

namespace Mevo {

class MainThreadInvoker final : public Component {
public:
    // On the main thread of a started component the action runs at once.
    void InvokeOnMainThread(Action action);

private:
    void OnStart() override;
    void InvokeMainThreadQueue();

    std::atomic<std::thread::id> _mainThread;
    LockedQueue<Action> _updateOnMainThreadActions;
};

} // namespace Mevo
