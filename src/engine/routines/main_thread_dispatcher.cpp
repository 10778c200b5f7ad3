/*
 * Passes actions to a RoutineRunner of its own with a delay of 0, leaving the runner's queues to
 * carry them between threads.
 */
#include "engine/routines/main_thread_dispatcher.h"

#include "engine/engine.h"
#include "engine/routines/routine_runner.h"

namespace Mevo::MainThreadDispatcher {
namespace {

struct Dispatcher {
    RoutineRunner runner{"MainThreadDispatcher"};
};

} // namespace

void Initialize() {
    Engine::State<Dispatcher>();
}

void Invoke(Action action) {
    Engine::State<Dispatcher>().runner.Invoke(std::move(action), 0, false);
}

} // namespace Mevo::MainThreadDispatcher
