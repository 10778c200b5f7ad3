/*
 * Turns the wishes of open popups into screen effects, each of which lasts as long as its list of
 * popups has an entry. Taking an effect adds an entry, and releasing it withdraws one; the effect
 * ends when the list is empty. So each taking needs exactly one release, with the same popup and,
 * for the regions, the same flags.
 */
#include "ui/popups/popup_effects.h"

#include "engine/input/physics_2d_raycaster.h"
#include "ui/popups/popup.h"
#include "widgets/theme/theme.h"
#include "world/overlays/overlay_manager.h"

#include <algorithm>

namespace Mevo {

namespace {

/// Removes the popup's latest entry, and tells whether no popup is left.
bool Withdraw(std::vector<Popup*>& popups, const Popup& popup) {
    // Searched from the back, because a popup can be listed twice: withdrawing A from {A, B, A}
    // leaves {A, B}, and B is the latest again.
    const auto entry = std::find(popups.rbegin(), popups.rend(), &popup);
    // The base of a reverse iterator lies one element further on, so it takes the next one's base
    // to erase the entry itself.
    if (entry != popups.rend()) popups.erase(std::next(entry).base());
    return popups.empty();
}

} // namespace

ModalBackground& ModalBackground::Create(SceneObject& popupLayer) {
    SceneObject& object = Theme::Panel(popupLayer, {.name = "ModalBackground", .color = Theme::Dimming}).Object();
    auto& background = object.Add<ModalBackground>();
    auto& button = object.Add<Button>();
    button.PressedShade = 1;
    button.ClickedEvent.Subscribe(&background, &ModalBackground::OnBackgroundClicked);
    object.SetActive(false);
    return background;
}

void ModalBackground::Show(Popup& popup) {
    _popups.push_back(&popup);
    Object().SetActive(true);
}

void ModalBackground::Hide(Popup& popup) {
    if (Withdraw(_popups, popup)) Object().SetActive(false);
}

void ModalBackground::OnBackgroundClicked() {
    if (!_popups.empty()) _popups.back()->OnCloseClicked();
}

void InteractionUpdater::DisableInteraction(Popup& popup) {
    _popups.push_back(&popup);
    _islandRaycaster.SetEventMask(~_lockedLayers);
    _hudCanvasGroup.SetInteractable(false);
    // Requested for the first entry only, since EnableInteraction takes it back once, after the
    // last.
    if (_popups.size() == 1) _overlayManager.DisableInteractionRequest(this);
}

void InteractionUpdater::EnableInteraction(Popup& popup) {
    if (!Withdraw(_popups, popup)) return;
    _islandRaycaster.SetEventMask(Physics2DRaycaster::EveryLayer);
    _overlayManager.EnableInteractionRequest(this);
    _hudCanvasGroup.SetInteractable(true);
}

void HUDRegionView::Hide(Popup& popup) {
    _popups.push_back(&popup);
    Object().SetActive(false);
}

void HUDRegionView::Show(Popup& popup) {
    if (Withdraw(_popups, popup)) Object().SetActive(true);
}

void HUDRegionUpdater::Hide(Popup& popup, HUDRegion regions) {
    for (HUDRegionView* view : _hudRegions)
        if (EnumExtentions::Contains(regions, view->HudRegion())) view->Hide(popup);
}

void HUDRegionUpdater::Show(Popup& popup, HUDRegion regions) {
    for (HUDRegionView* view : _hudRegions)
        if (EnumExtentions::Contains(regions, view->HudRegion())) view->Show(popup);
}

} // namespace Mevo
