/*
 * Plays one named animation at a time on an interface element. PlayAnimation lets the subclass
 * note its starting state, then a routine feeds it the curve's value and the linear progress each
 * frame. An animation that doesn't clear at its end remains the current one, which tells the next
 * that the element is not at rest. The click trigger relies on this: the squeeze is held until the
 * release, whose rebound starts from there and restores the element.
 */
#include "widgets/animation/ui_animator.h"

#include "engine/time/frame_clock.h"

#include <stdexcept>

namespace Mevo {

void BaseUIAnimator::AddUIAnimationObject(std::string animationName, UIAnimationPtr animationObject, bool clearOnEnd) {
    if (_defaultAnimationName.empty()) _defaultAnimationName = animationName;
    if (!_animations.emplace(animationName, AnimationObjectsItem{animationName, std::move(animationObject), clearOnEnd})
             .second)
        throw std::invalid_argument("There is already an animation named '" + animationName + "'.");
}

void BaseUIAnimator::PlayAnimation(std::string_view animationName) {
    const auto found = _animations.find(animationName);
    // An unknown name, a null animation or an inactive object is ignored without a word, and
    // whatever is playing goes on.
    if (found == _animations.end() || !found->second.AnimationObject || !Object().IsActiveInHierarchy()) return;
    // The pivot is noted only from rest; in the middle of an animation it would be that
    // animation's own.
    if (_currentAnimation)
        EndAnimation(false);
    else
        _startPivot = Frame().Pivot(); // a layout may have placed the element since it was made
    SetupAnimation(*found->second.AnimationObject);
    // The pointer stays good while animations are added, since a std::map doesn't move its
    // elements.
    _currentAnimationRoutine = StartRoutine(Animate(&found->second));
}

Routine BaseUIAnimator::Animate(const AnimationObjectsItem* item) {
    _currentAnimation = item;
    const UIAnimationObject& animation = *item->AnimationObject;
    MovePivot(animation.AnimationPivot);
    for (float time = 0; time < animation.Duration;) {
        time += animation.ScaledTime ? FrameClock::Delta() : FrameClock::UnscaledDelta();
        // Clamped so that the last step lands on exactly 1, however long the frame was.
        const float normalizedTime = Clamp01(time / animation.Duration);
        ApplyAnimation(animation.AnimationCurve.Evaluate(normalizedTime), normalizedTime);
        co_await NextFrame();
    }
    EndAnimation(item->ClearOnEnd);
}

void BaseUIAnimator::EndAnimation(bool clear) {
    _currentAnimationRoutine.Stop();
    // The current animation stays set, so the pivot and the look can still be restored later.
    if (!clear) return;
    MovePivot(_startPivot);
    ClearAnimation(*std::exchange(_currentAnimation, nullptr)->AnimationObject);
}

// The rectangle stays where it is, or an element anchored by a corner would jump from under the finger.
void BaseUIAnimator::MovePivot(Vec2 pivot) {
    // Moving the pivot of a 200 wide element from 0 to 0.5 shifts its position by 100.
    const Vec2 shift = (pivot - Frame().Pivot()) * Frame().SizeDelta();
    const Vec2 position = Frame().AnchoredPosition();
    Frame().SetPivot(pivot);
    Frame().SetAnchoredPosition(position + shift);
}

void BaseUIAnimator::OnDisabled() {
    if (_currentAnimation) EndAnimation(true);
}

void UIScaleAnimator::SetupAnimation(const UIAnimationObject&) {
    _baseScale = Object().LocalScale();
}

void UIScaleAnimator::ApplyAnimation(float curveValue, float normalizedTime) {
    // A rebound from 0.95 to a resting 1 is, halfway, 0.975 * 1.06, or about 1.03.
    Object().SetLocalScale(Lerp(_baseScale, _startScale, normalizedTime) * curveValue);
}

void UIScaleAnimator::ClearAnimation(const UIAnimationObject&) {
    Object().SetLocalScale(_startScale);
}

UIAnimatorClickTrigger::UIAnimatorClickTrigger(BaseUIAnimator& animator, UIAnimationPtr down, UIAnimationPtr up)
    : _targetAnimator(animator) {
    // The names are fixed, so a second trigger on the same animator would throw.
    animator.AddUIAnimationObject(std::string(ButtonDownAnimationName), std::move(down), false);
    animator.AddUIAnimationObject(std::string(ButtonUpAnimationName), std::move(up), true);
}

void UIAnimatorClickTrigger::AddBounce(SceneObject& object) {
    // Made once and shared by all objects given a bounce; unscaled time keeps buttons lively when
    // the game's clock is slowed.
    static const auto squeeze = std::make_shared<const UIAnimationObject>(
        UIAnimationObject{.Duration = 0.08f, .ScaledTime = false, .AnimationCurve = Curve::EaseInOut(0, 1, 1, 0.95f)});
    static const auto rebound = std::make_shared<const UIAnimationObject>(UIAnimationObject{
        .Duration = 0.18f, .ScaledTime = false, .AnimationCurve = Curve({{0, 1}, {0.5f, 1.06f}, {1, 1}})});
    object.Add<UIAnimatorClickTrigger>(object.Add<UIScaleAnimator>(), squeeze, rebound);
}

} // namespace Mevo
