/*
 * Runs the life of a popup: Init prepares it hidden, Open shows it with a request, Refresh swaps
 * the request, and Close lets it go. Two tweeners fade the whole popup and scale its dialogs.
 * Closing drops the request at once while the picture fades, and OnClosingFinished then hides the
 * object and makes it ready for the next opening. The back and confirm keys click the popup's own
 * buttons.
 */
#include "ui/popups/popup.h"

#include "core/tweening/tracks.h"
#include "engine/input/event_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "popups/popup_manager.h"
#include "session/game.h"
#include "widgets/theme/dialog_frame.h"

namespace Mevo {

namespace {

/// What the dialogs grow from, and shrink to. A popup is seen from its first frame.
constexpr float OpeningScale = 0.9f;
constexpr float OpeningAlpha = 0.25f;
constexpr float ClosingScale = 0.95f;

void Rewind(Tweener& tweener, bool toEnd) {
    if (tweener.IsPlaying()) tweener.Stop();
    tweener.Reset(toEnd);
}

} // namespace

void Popup::Init(Game& game) {
    _game = &game;
    // Init may run again, and the transitions must be made only once, or tracks and subscriptions
    // would double.
    if (!_opening) MakeTransitions();
    Object().SetActive(false);
    _request = nullptr;
}

void Popup::MakeTransitions() {
    _group = Object().Get<CanvasGroup>();
    if (!_group) _group = &Object().Add<CanvasGroup>();
    _opening = &Object().Add<Tweener>();
    _closing = &Object().Add<Tweener>();
    _opening->AddTrack<CanvasGroupAlphaTweenerTrack>(
        *_group, {.from = OpeningAlpha, .to = 1, .duration = OpeningSeconds * 0.6f, .curve = Curve::EaseOut()});
    _closing->AddTrack<CanvasGroupAlphaTweenerTrack>(
        *_group, {.from = 1, .to = 0, .duration = ClosingSeconds, .curve = Curve::EaseIn()});
    // Only dialogs that already exist get a scale track, so they must be built before Init.
    for (DialogFrame* dialog : Object().GetAllInChildren<DialogFrame>(true)) {
        SceneObject& panel = dialog->Object();
        _opening->AddTrack<TransformScaleTweenerTrack>(
            panel,
            {.from = Vec3(OpeningScale), .to = Vec3(1), .duration = OpeningSeconds, .curve = Curve::Overshoot()});
        _closing->AddTrack<TransformScaleTweenerTrack>(
            panel, {.from = Vec3(1), .to = Vec3(ClosingScale), .duration = ClosingSeconds, .curve = Curve::EaseIn()});
    }
    _closing->FinishedPlaying.Subscribe(this, &Popup::OnClosingFinished);
}

bool Popup::IsClosing() const {
    return _closing && _closing->IsPlaying();
}

void Popup::Open(const PopupRequestPtr& request) {
    _request = request;
    SetEnabled(true);
    Object().SetActive(true);
    if (!_opening) return;
    // A popup reopened while it fades out must first stop closing, or the end of that fade would
    // hide it. The order of the two rewinds matters too: the closing one puts the alpha at 1, and
    // the opening one then sets it to its start of 0.25.
    Rewind(*_closing, false);
    _group->SetBlocksRaycasts(true);
    _group->SetInteractable(true);
    Rewind(*_opening, false);
    _opening->Play();
}

void Popup::Close() {
    _request = nullptr;
    // Without transitions, or when not visible in the scene, there is nothing to fade, so it is
    // hidden at once.
    if (!_closing || !Object().IsActiveInHierarchy()) return Object().SetActive(false);
    // Its routines and frames end now, with the request; only its picture lingers.
    SetEnabled(false);
    _group->SetBlocksRaycasts(false);
    _group->SetInteractable(false);
    Rewind(*_opening, true);
    if (!_closing->IsPlaying()) _closing->Play();
}

void Popup::OnClosingFinished() {
    Object().SetActive(false);
    // Rewinding brings the alpha back from 0 to 1, and with input and the component switched on
    // again nothing of the fade is left over.
    Rewind(*_closing, false);
    _group->SetBlocksRaycasts(true);
    _group->SetInteractable(true);
    SetEnabled(true);
}

// It is on the screen already, and stays as it is.
void Popup::Refresh(const PopupRequestPtr& request) {
    _request = request;
    Object().SetActive(true);
}

namespace {

// Searches depth first and skips inactive branches, so a hidden close button is not found and the
// back key does nothing.
Button* FindCloseButton(const SceneObject& object) {
    for (const auto& child : object.Children()) {
        if (!child->IsActiveSelf()) continue;
        if (auto* const button = child->Get<Button>(); button && child->Name() == "Close") return button;
        if (Button* const found = FindCloseButton(*child)) return found;
    }
    return nullptr;
}

// Casts a ray at the button's centre and accepts it only if the click would reach this very
// button. A key thus cannot press a button that something else covers.
bool IsWithinReach(const Button& button) {
    const Vec2 centre = Canvas::LocalToScreen(button.Object()).Apply(button.Frame().LocalRect().Centre());
    SceneObject* const hit = EventSystem::Current().Raycast(centre).Object.Get();
    return hit && ExecuteEvents::FindHandler<IPointerClickHandler>(hit) == &button.Object();
}

} // namespace

void Popup::OnBackKey() {
    Button* const close = FindCloseButton(Object());
    if (close && close->IsInteractable() && IsWithinReach(*close)) close->Click();
}

void Popup::OnConfirmKey() {
    Button* const yes = YesButton();
    if (yes && yes->IsActiveAndEnabled() && yes->IsInteractable() && IsWithinReach(*yes)) yes->Click();
}

void Popup::OnCloseClicked() {
    // A popup that is fading out has already lost its request, so a late click must not ask for it
    // to be closed again.
    if (!IsOpen()) return;
    _game->PopupManager().ClosePopup(_request);
}

} // namespace Mevo
