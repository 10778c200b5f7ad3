/*
 * Ties a world object to the container of its overlays: bounds and active state pass straight to
 * the container, while the manager ranks the links by sorting order and hands each its rank. Init
 * must come first, as it finds the components that Bounds and SortingOrder read. Whether the
 * object or the container goes first, the link leaves through OverlayManager::RemoveOverlay, which
 * calls Deinit.
 */
#include "world/overlays/overlay_link.h"

#include "engine/graphics/scene/renderer.h"
#include "engine/input/collider_2d.h"
#include "world/grid/grid_object_view.h"
#include "world/overlays/overlay_manager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace Mevo {

void OverlayLink::Init(Mevo::OverlayParent& overlayParent) {
    _overlayParent = overlayParent;
    overlayParent.RemovedEvent.Subscribe(this, &OverlayLink::OnOverlayParentRemoved);
    _renderer = Object().Get<Renderer>();
    if (!_renderer) {
        _collider = Object().Get<Collider2D>();
        _gridObjectView = Object().Get<GridObjectView>();
    }
    // OnEnabled and OnDisabled only pass on later changes, so the state at the start is copied
    // here.
    overlayParent.Object().SetActive(Object().IsActiveInHierarchy());
    overlayParent.UpdateBounds(Bounds());
}

void OverlayLink::Deinit() {
    // Cleared before the container is removed, so that OnDestroyed finds none and does not leave
    // the manager twice.
    const auto container = std::exchange(_overlayParent, nullptr);
    if (!container) return;
    container->RemovedEvent.UnsubscribeAll(this);
    container->Remove();
}

Rect OverlayLink::Bounds() const {
    if (_renderer) return _renderer->Bounds();
    if (_collider) return _collider->Bounds();
    throw std::logic_error(
        fmt::format("Unable to get overlay bounds. No Renderer or Collider2D was found for '{}'", Object().Name()));
}

int OverlayLink::SortingOrder() const {
    if (_renderer) return _renderer->SortingOrder();
    if (_gridObjectView) return _gridObjectView->SortingOrder();
    throw std::logic_error(fmt::format(
        "Unable to get overlay sortingOrder. No Renderer or GridObjectView was found for '{}'", Object().Name()));
}

bool OverlayLink::UpdateOverlayPosition() {
    if (_overlayParent) _overlayParent->UpdatePosition(Bounds());
    const int order = SortingOrder();
    // Stores the new order and compares the old one: from 0 to 3 gives true, and 3 again gives
    // false.
    return std::exchange(_followedSortingOrder, order) != order;
}

void OverlayLink::UpdateOverlaySorting(int sorting) {
    if (_overlayParent) _overlayParent->UpdateSorting(sorting);
}

void OverlayLink::OnEnabled() {
    if (_overlayParent) _overlayParent->Object().SetActive(true);
}

void OverlayLink::OnDisabled() {
    if (_overlayParent) _overlayParent->Object().SetActive(false);
}

void OverlayLink::OnDestroyed() {
    // A link that was dropped has no container, and its object may have a newer link by now.
    if (_overlayParent) LeaveManager();
}

void OverlayLink::OnOverlayParentRemoved() {
    // Cleared first, so that the Deinit reached through RemoveOverlay returns early instead of
    // removing the container again.
    _overlayParent = nullptr;
    LeaveManager();
}

void OverlayLink::LeaveManager() {
    if (OverlayManager::HasInstance()) OverlayManager::Instance()->RemoveOverlay(Object());
}

} // namespace Mevo
