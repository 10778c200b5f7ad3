// What is told when a rectangle, or one beneath it, changes its placement.
#pragma once

namespace Mevo {

/// Told, through RectTransform::Watch, whenever the placement version of a rectangle goes up. Only sets flags.
class PlacementWatcher {
public:
    virtual void OnPlacementChanged() = 0;

protected:
    ~PlacementWatcher() = default;
};

} // namespace Mevo
