// How a player goes on through the tutorials: one tap where they lead.
#pragma once

#include "engine/math/geometry.h"

namespace Mevo {

class Player;

/// Where the hand or the text invites it, or on the one green button of a popup without guidance. A text that asks
/// for a tap anywhere gets it at `goOn`.
void TapWhereTheTutorialLeads(Player& player, Vec2 goOn);

} // namespace Mevo
