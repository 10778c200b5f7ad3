#include "world/overlays/overlay_manager.h"

#include "engine/routines/action_invoker.h"
#include "engine/ui/canvas.h"
#include "world/overlays/overlay_link.h"
#include "world/overlays/overlay_templates.h"

#include <algorithm>

namespace Mevo {

OverlayManager& OverlayManager::Create(SceneObject& parent, int sortingLayer) {
    SceneObject& object = parent.CreateChild("Overlays");
    object.Add<Canvas>(RenderSpace::World).SetSortingLayer(sortingLayer);
    object.Add<OverlayIconAssetCollection>();
    object.Add<OverlayPlingAssetCollection>();
    object.Add<LevelSpriteAssetCollection>();
    return object.Add<OverlayManager>();
}

void OverlayManager::UpdateOverlay(const SceneObject& linkTo) {
    OverlayLink* const link = GetOverlayLink(linkTo);
    if (link && std::ranges::count(_overlayLinksRequiringUpdate, link) == 0)
        _overlayLinksRequiringUpdate.push_back(link);
}

void OverlayManager::RemoveOverlay(const SceneObject& linkTo) {
    OverlayLink* const link = GetOverlayLink(linkTo);
    if (!link) return;
    _overlayLinksByObject.erase(&linkTo);
    std::erase(_overlayLinks, link);
    std::erase(_overlayLinksRequiringUpdate, link);
    link->Deinit();
    link->DestroyComponent();
}

void OverlayManager::DisableInteractionRequest(const void* source) {
    // In this order the icons stay active for as long as they take to shrink away.
    if (!InteractionsDisabled()) DisableInteractions();
    _disableInteractionRequestSources.push_back(source);
}

void OverlayManager::EnableInteractionRequest(const void* source) {
    auto& sources = _disableInteractionRequestSources;
    if (const auto found = std::ranges::find(sources, source); found != sources.end()) sources.erase(found);
    if (sources.empty()) EnableInteractions();
}

void OverlayManager::OnLateFrame() {
    if (_overlayLinksRequiringUpdate.empty()) return;
    for (OverlayLink* link : std::exchange(_overlayLinksRequiringUpdate, {})) link->UpdateOverlayPosition();

    // A balloon asks for this every frame, and seldom changes the order.
    if (!std::ranges::is_sorted(_overlayLinks, {}, &OverlayLink::SortingOrder))
        std::ranges::stable_sort(_overlayLinks, {}, &OverlayLink::SortingOrder);
    int sorting = 0;
    for (OverlayLink* link : _overlayLinks) link->UpdateOverlaySorting(sorting++);
}

void OverlayManager::OnDestroyed() {
    _overlayLinks.clear();
    _overlayLinksByObject.clear();
    _overlayLinksRequiringUpdate.clear();
    SingletonComponent::OnDestroyed();
}

OverlayParent& OverlayManager::ContainerOf(SceneObject& linkTo) {
    if (const OverlayLink* link = GetOverlayLink(linkTo)) return *link->OverlayParent();

    auto& link = linkTo.Add<OverlayLink>();
    _overlayLinks.push_back(&link);
    _overlayLinksByObject[&linkTo] = &link;
    _overlayLinksRequiringUpdate.push_back(&link);

    auto& container = Object().CreateChild("Overlay(" + linkTo.Name() + ")").Add<OverlayParent>();
    if (InteractionsDisabled()) container.UpdateAlpha(0);
    link.Init(container);
    return container;
}

OverlayLink* OverlayManager::GetOverlayLink(const SceneObject& linkTo) const {
    const auto found = _overlayLinksByObject.find(&linkTo);
    return found == _overlayLinksByObject.end() ? nullptr : found->second;
}

void OverlayManager::DisableInteractions() {
    float longest = 0;
    for (const OverlayLink* link : _overlayLinks) {
        link->OverlayParent()->Hide();
        longest = std::max(longest, link->OverlayParent()->CalcLongestAnimationTime());
    }
    const Action updateAlpha{this, &OverlayManager::UpdateInteractionsAlpha};
    ActionInvoker::CancelInvoke(*this, updateAlpha);
    ActionInvoker::Invoke(*this, updateAlpha, longest, false);
    InteractionEnabledChangedEvent.Raise(false);
}

void OverlayManager::EnableInteractions() {
    for (const OverlayLink* link : _overlayLinks) link->OverlayParent()->Show();
    ActionInvoker::CancelInvoke(*this, {this, &OverlayManager::UpdateInteractionsAlpha});
    UpdateInteractionsAlpha();
    InteractionEnabledChangedEvent.Raise(true);
}

void OverlayManager::UpdateInteractionsAlpha() {
    for (const OverlayLink* link : _overlayLinks) link->OverlayParent()->UpdateAlpha(InteractionsDisabled() ? 0 : 1);
}

} // namespace Mevo
