// What the player answered when asked for consent.
#pragma once

namespace Mevo {

enum class ConsentChoice { Unanswered = 0, Accepted = 1, Declined = 2 };

} // namespace Mevo
