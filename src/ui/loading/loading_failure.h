// The last screen of a game that could not be loaded.
#pragma once

#include "engine/events/delegate.h"

namespace Mevo {

enum class UnloadableSave : int;

/// Covers everything with a message whose only button quits.
void ShowLoadingFailure();
/// Covers everything with what could not be loaded, and the choice between closing the game and starting again
/// without it with `startOver`; a save of a later version of the game leaves only closing.
void ShowNothingLoads(UnloadableSave what, Action startOver);

} // namespace Mevo
