// Lets the model ask whatever camera shows the island to look at a spot.
#pragma once

#include "engine/events/event.h"
#include "values/grid.h"

namespace Mevo {

class CameraOperator {
public:
    void ScrollTo(GridPoint gridPoint) const { ScrollToEvent.Raise(gridPoint, true); }
    void JumpTo(GridPoint gridPoint) const { ScrollToEvent.Raise(gridPoint, false); }

    /// The spot, and whether to glide there.
    Event<GridPoint, bool> ScrollToEvent;
};

} // namespace Mevo
