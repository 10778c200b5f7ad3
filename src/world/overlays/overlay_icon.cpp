/*
 * Plays one tween forwards to show an icon and backwards to hide it, and leaves the real change to
 * the moment the tween ends. Hide, Remove and Refresh all start the same backward play; the two
 * flags tell OnFinishedPlaying which of them it was. Once removal has begun, Show and Hide do
 * nothing.
 */
#include "world/overlays/overlay_icon.h"

#include "core/tweening/tweener.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "world/overlays/overlay_templates.h"

namespace Mevo {

OverlayIcon::OverlayIcon(Button* button, Tweener& tweener) : _button(button), _tweener(tweener) {
    _tweener.FinishedPlaying.Subscribe(this, &OverlayIcon::OnFinishedPlaying);
}

void OverlayIcon::Init(Action clickAction, bool interactionsDisabled) {
    if (!_button) return Log::Warning("No Button found for OverlayIcon '{}'", Object().Name());
    const bool isClickable = static_cast<bool>(clickAction);
    _button->ClickedEvent.Subscribe(std::move(clickAction));
    _button->SetInteractable(isClickable);
    // Without an action the icon lets taps through to what lies behind it.
    if (auto* const tapArea = _button->Object().Get<Graphic>()) tapArea->SetRaycastTarget(isClickable);
    interactionsDisabled ? Hide() : Show();
}

void OverlayIcon::TellParent() {
    // The search starts above the icon, and outside a container nobody is told.
    if (SceneObject* above = Object().Parent())
        if (OverlayParent* parent = above->GetInParents<OverlayParent>()) parent->IconsChanged();
}

void OverlayIcon::Deinit() {
    if (_button) _button->ClickedEvent.Clear();
}

void OverlayIcon::Hide() {
    if (!_isRemoving) Play(true);
}

void OverlayIcon::Show() {
    if (!_isRemoving) Play(false);
}

void OverlayIcon::Remove() {
    // An inactive icon goes at once, without the animation.
    if (!Object().IsActiveInHierarchy()) return Overlay::Remove();
    _isRemoving = true;
    Play(true);
}

float OverlayIcon::AnimationTime() const {
    return _tweener.AnimationTime();
}

void OverlayIcon::Refresh() {
    Hide();
    // Only marks the wish; OnRefresh runs when the tween ends, while the icon is shrunk.
    _isRefreshing = true;
}

void OverlayIcon::Play(bool reversed) {
    if (_tweener.IsPlaying()) _tweener.Stop();
    _tweener.SetEnabled(true);
    reversed ? _tweener.PlayReverse() : _tweener.Play();
}

void OverlayIcon::OnFinishedPlaying() {
    _tweener.SetEnabled(false); // an icon at rest takes no frames
    // Tested first, so that a removal wins over a refresh still pending.
    if (_isRemoving) {
        Overlay::Remove();
    } else if (std::exchange(_isRefreshing, false)) {
        OnRefresh();
        Show();
    } else if (_tweener.IsPlaybackReversed()) {
        // Deactivates the object only now, after the shrinking has been seen.
        Overlay::Hide();
    }
}

void OverlayLevelIcon::UpdateLevelSprite(int level) {
    const LevelSpriteAssetCollection& shields = *LevelSpriteAssetCollection::Instance();
    _levelSprite.SetSprite(shields.GetLevelSprite(level));
    _levelNumber.SetLocalizedString(shields.HasShield(level) ? Localization::Integer(level)
                                                             : Localization::Literal(""));
}

} // namespace Mevo
