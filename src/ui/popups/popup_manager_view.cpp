/*
 * Follows the popup manager's events and keeps one view for each popup type, built when it is
 * first needed. When a request becomes current, its effects are applied, its view is brought to
 * the front, and the view is opened or refreshed; when the request closes, the effects are undone
 * and the view is closed if it still shows that request. _openedPopupRequests holds the requests
 * whose effects are in force, oldest first. Init has to come before any view is built, because a
 * new view is handed the game.
 */
#include "ui/popups/popup_manager_view.h"

#include "engine/log/log.h"
#include "session/game.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_effects.h"
#include "widgets/theme/place.h"
#include "world/overlays/overlay_manager.h"

#include <algorithm>

namespace Mevo {

PopupManagerView::PopupManagerView(std::vector<PopupTemplate> popups, InteractionUpdater& interactionUpdater,
                                   OverlayManager& overlayManager, HUDRegionUpdater& hudRegionUpdater)
    : _modalBackground(ModalBackground::Create(Object())),
      _interactionUpdater(interactionUpdater),
      _overlayManager(overlayManager),
      _hudRegionUpdater(hudRegionUpdater) {
    for (PopupTemplate& popup : popups) {
        // The first template of a type wins: try_emplace leaves the existing entry alone and
        // reports false.
        if (!_templates.try_emplace(popup.type, std::move(popup.build)).second)
            Log::Error("Duplicate entry found! {} has already been added to PopupManager.", ToString(popup.type));
    }
}

void PopupManagerView::Init(Game& game) {
    _game = &game;
    _popupManager = game.PopupManager();
    _popupManager->CurrentPopupChangedEvent.Subscribe(this, &PopupManagerView::OnCurrentPopupChanged);
    _popupManager->PopupClosedEvent.Subscribe(this, &PopupManagerView::OnPopupClosed);
    // What the clock's catching up has requested would otherwise stay invisible, with every other popup behind it.
    if (const PopupRequestPtr request = _popupManager->CurrentRequest()) OnCurrentPopupChanged(request);
}

// The game outlives the scene, and the next scene knows nothing of this one's requests.
void PopupManagerView::OnDestroyed() {
    if (_popupManager) _popupManager->DiscardAll();
}

Popup* PopupManagerView::GetPopup(PopupType type) {
    if (const auto built = _popups.find(type); built != _popups.end()) return built->second;

    const auto found = _templates.find(type);
    if (found == _templates.end()) {
        Log::Error("Requested popup cannot be found: Mevo.{}", ToString(type));
        return nullptr;
    }
    Popup& popup = found->second(Theme::Box(Object(), std::string(ToString(type)), Theme::Cover()));
    // Stored before Init, so that a lookup of the same type during Init finds this view and does
    // not build a second one.
    _popups[type] = &popup;
    popup.Init(*_game);
    return &popup;
}

bool PopupManagerView::PressBack() {
    const PopupRequestPtr request = _popupManager ? _popupManager->CurrentRequest() : nullptr;
    if (!request) return false;
    if (Popup* const popup = GetPopup(*request); popup && popup->IsShowingRequest(request)) popup->OnBackKey();
    // The key counts as used whenever a request is current, even if its view is missing or shows
    // another request.
    return true;
}

void PopupManagerView::PressConfirm() {
    const PopupRequestPtr request = _popupManager ? _popupManager->CurrentRequest() : nullptr;
    if (!request) return;
    if (Popup* const popup = GetPopup(*request); popup && popup->IsShowingRequest(request)) popup->OnConfirmKey();
}

void PopupManagerView::OnCurrentPopupChanged(const PopupRequestPtr& request) {
    Popup* const popup = GetPopup(*request);
    if (!popup) return;

    // A request becomes current again when the one above it has closed. Its effects are still in
    // force then, and a second round would outlast the single undo.
    if (std::ranges::count(_openedPopupRequests, request) == 0) {
        _openedPopupRequests.push_back(request);
        ApplyPresentation(*popup, *request);
    }
    // Before it opens, so that whatever it requests in turn comes to lie above it.
    popup->Object().SetAsLastSibling();
    // Nothing to open for a request that was only covered: its view is in front again, and
    // PopupShownEvent stays silent.
    if (popup->IsShowingRequest(request)) return;

    // Two requests of one type share a view, so the second one refreshes it. When the second goes,
    // the first is opened again if the view has closed by then, or refreshed if it has not.
    if (popup->IsOpen())
        popup->Refresh(request);
    else
        popup->Open(request);
    PopupShownEvent.Raise(*popup);
}

void PopupManagerView::OnPopupClosed(const PopupRequestPtr& request) {
    Popup* const popup = GetPopup(*request);
    if (!popup) return;

    // Erased before the effects are undone, so that the closing request no longer counts when the
    // visibility of the others is worked out.
    if (std::erase(_openedPopupRequests, request) > 0) {
        UndoPresentation(*popup, *request);
        // A later request may have taken the view over.
        if (popup->IsShowingRequest(request)) popup->Close();
    } else {
        Log::Error("Wanting to close popup {} (request: {}) but it is already closed. This should not be happening "
                   "(bad coding?)",
                   ToString(request->GetPopupType()), request->ToString());
    }
    // Raised for a request that closes beneath another of its type too, so the view may still be
    // open.
    PopupHiddenEvent.Raise(*popup);
}

void PopupManagerView::ApplyPresentation(Popup& popup, const PopupRequest& request) {
    if (request.UseModalBackground()) {
        _modalBackground.Show(popup);
        // Above the popups shown so far. OnCurrentPopupChanged then lifts the new popup above the
        // background.
        _modalBackground.Object().SetAsLastSibling();
    }
    if (request.DisableGridObjectInteractions()) _interactionUpdater.DisableInteraction(popup);
    _hudRegionUpdater.Hide(popup, request.HiddenHudRegion());
    if (request.HideChildPopups()) UpdateUnderlyingPopupsVisibility();
    _overlayManager.DisableInteractionRequest(&popup);
}

// Asks the request the same questions as ApplyPresentation. The answers must not change in
// between, or entries would be left behind in the effects.
void PopupManagerView::UndoPresentation(Popup& popup, const PopupRequest& request) {
    if (request.UseModalBackground()) _modalBackground.Hide(popup);
    if (request.DisableGridObjectInteractions()) _interactionUpdater.EnableInteraction(popup);
    _hudRegionUpdater.Show(popup, request.HiddenHudRegion());
    if (request.HideChildPopups()) UpdateUnderlyingPopupsVisibility();
    _overlayManager.EnableInteractionRequest(&popup);
}

// Everything beneath the topmost request that hides is hidden.
void PopupManagerView::UpdateUnderlyingPopupsVisibility() {
    // With A at the bottom, B that hides and C on top that does not, C and B stay active and A is
    // switched off. The loop runs over a copy, so a change to the list on the way cannot upset it.
    const std::vector topDown(_openedPopupRequests.rbegin(), _openedPopupRequests.rend());
    bool isHidden = false;
    for (const PopupRequestPtr& request : topDown) {
        // Not null: a request is listed only after its view was found.
        Popup& popup = *GetPopup(*request);
        // A view that shows a later request is left alone here, but the older request still hides
        // what lies beneath it.
        if (popup.IsShowingRequest(request)) popup.Object().SetActive(!isHidden);
        isHidden = isHidden || request->HideChildPopups();
    }
}

} // namespace Mevo
