// Turns the desktop's mouse, touch and keyboard events into the engine's input.
#pragma once

#include "engine/math/geometry.h"

union SDL_Event;

namespace Mevo {

/// `windowSize` is in the units in which the desktop reports the mouse. Other kinds of event are ignored.
void QueueInputEvent(const SDL_Event& event, Vec2 windowSize);

} // namespace Mevo
