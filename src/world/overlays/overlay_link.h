// Added to an object that has overlays: tells their container where the object is and how far in front.
#pragma once

#include "world/overlays/overlay.h"

namespace Mevo {

class Collider2D;
class GridObjectView;
class Renderer;

class OverlayLink final : public Component {
public:
    void Init(Mevo::OverlayParent& overlayParent);
    /// Removes the container with its overlays.
    void Deinit();

    Mevo::OverlayParent* OverlayParent() const { return _overlayParent.Get(); }
    /// Both throw std::logic_error for an object that has nothing to take them from.
    Rect Bounds() const;
    int SortingOrder() const;
    /// The sorting order as it was when the container last followed the object.
    int FollowedSortingOrder() const { return _followedSortingOrder; }

    /// Returns whether the sorting order changed.
    bool UpdateOverlayPosition();
    void UpdateOverlaySorting(int sorting);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnOverlayParentRemoved();
    void LeaveManager();

    Renderer* _renderer = nullptr;
    Collider2D* _collider = nullptr;
    GridObjectView* _gridObjectView = nullptr;
    Handle<Mevo::OverlayParent> _overlayParent;
    int _followedSortingOrder = 0;
};

} // namespace Mevo
