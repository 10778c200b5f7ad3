// Short named animations of an interface element, which make buttons react to a finger.
#pragma once

#include "engine/input/pointer_events.h"
#include "engine/math/curve.h"
#include "engine/ui/rect_transform.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Mevo {

struct UIAnimationObject {
    /// The element's pivot while the animation runs.
    Vec2 AnimationPivot{0.5f, 0.5f};
    float Duration = 1;
    bool ScaledTime = true;
    Curve AnimationCurve = Curve::Linear();
};

using UIAnimationPtr = std::shared_ptr<const UIAnimationObject>;

/// A new animation goes on from wherever the last one left the element.
class BaseUIAnimator : public UIComponent {
public:
    /// The first one added is the default. `clearOnEnd` restores the element when the animation ends.
    void AddUIAnimationObject(std::string animationName, UIAnimationPtr animationObject, bool clearOnEnd);

    void PlayAnimation() { PlayAnimation(_defaultAnimationName); }
    void PlayAnimation(std::string_view animationName);

    std::string GetCurrentAnimationName() const { return _currentAnimation ? _currentAnimation->AnimationName : ""; }
    UIAnimationPtr GetCurrentAnimationObject() const {
        return _currentAnimation ? _currentAnimation->AnimationObject : nullptr;
    }

protected:
    virtual void SetupAnimation(const UIAnimationObject& animation) = 0;
    virtual void ApplyAnimation(float curveValue, float normalizedTime) = 0;
    virtual void ClearAnimation(const UIAnimationObject& animation) = 0;

    void OnDisabled() override;

private:
    struct AnimationObjectsItem {
        std::string AnimationName;
        UIAnimationPtr AnimationObject;
        bool ClearOnEnd = false;
    };

    Routine Animate(const AnimationObjectsItem* item);
    void EndAnimation(bool clear);
    void MovePivot(Vec2 pivot);

    Vec2 _startPivot = Frame().Pivot();
    std::string _defaultAnimationName;
    std::map<std::string, AnimationObjectsItem, std::less<>> _animations;
    Routine _currentAnimationRoutine;
    const AnimationObjectsItem* _currentAnimation = nullptr;
};

/// The curve scales the element while it drifts back to its resting scale.
class UIScaleAnimator final : public BaseUIAnimator {
private:
    void OnStart() override { _startScale = Object().LocalScale(); }
    void SetupAnimation(const UIAnimationObject& animation) override;
    void ApplyAnimation(float curveValue, float normalizedTime) override;
    void ClearAnimation(const UIAnimationObject& animation) override;

    Vec2 _startScale{1, 1};
    Vec2 _baseScale{1, 1};
};

/// Plays one animation when the element is pressed and another when it is released.
class UIAnimatorClickTrigger final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr std::string_view ButtonDownAnimationName = "ButtonDown_Anim_Name";
    static constexpr std::string_view ButtonUpAnimationName = "ButtonUp_Anim_Name";

    UIAnimatorClickTrigger(BaseUIAnimator& animator, UIAnimationPtr down, UIAnimationPtr up);

    /// Gives an object the game's usual squeeze and rebound.
    static void AddBounce(SceneObject& object);

    void OnPointerDown(PointerEventData&) override { _targetAnimator.PlayAnimation(ButtonDownAnimationName); }
    void OnPointerUp(PointerEventData&) override { _targetAnimator.PlayAnimation(ButtonUpAnimationName); }

private:
    BaseUIAnimator& _targetAnimator;
};

} // namespace Mevo
