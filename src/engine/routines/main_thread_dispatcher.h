// Moves callbacks that arrive on a service's own thread onto the main thread.
#pragma once

#include "engine/events/delegate.h"

namespace Mevo::MainThreadDispatcher {

// Call this on the main thread before any other thread may call Invoke.
void Initialize();

// Runs the action in a later frame. Equal actions that wait together run once.
void Invoke(Action action);

} // namespace Mevo::MainThreadDispatcher
