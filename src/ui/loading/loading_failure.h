// The last screen of a game that could not be loaded.
#pragma once

#include "engine/events/delegate.h"

namespace Mevo {

/// Covers everything with a message whose only button quits.
void ShowLoadingFailure();
/// Covers everything with the choice between closing the game and starting a new town with `startOver`.
void ShowNothingLoads(Action startOver);

} // namespace Mevo
