// What a tutorial guides the player with: two hands, a mask with a hole, a text balloon and the city advisor.
#pragma once

#include "engine/ui/rect_transform.h"
#include "localization/localization.h"

#include <array>
#include <functional>
#include <optional>

namespace Mevo {

class Image;
class LocalizedText;
inline namespace Tweening {
class Tweener;
}

/// A point of the screen: a fraction of it from the bottom left, and an offset from there.
struct GuidancePlace {
    Vec2 anchor{0.5f};
    Vec2 offset{0};
};

/// Asked every frame, since lists recycle their cards. Null while there is nothing to show.
using GuidanceTarget = std::function<const SceneObject*()>;

/// Unturned, the hand points up from below its spot. Rotations are degrees, anticlockwise.
class TutorialPointerView final : public UIComponent {
public:
    TutorialPointerView();

    void Show(GuidancePlace place, float rotation);
    /// From the screen's edge while the point is out of sight.
    void ShowInWorld(Vec2 worldPosition, float rotation);
    void Show(GuidanceTarget target, float rotation);
    void Hide();

private:
    void OnLateFrame() override;
    void Begin(float rotation);
    void PointIntoWorld();

    SceneObject* _hand;
    Tweener* _tweener;
    std::optional<Vec2> _worldPosition;
    GuidanceTarget _target;
    float _rotation = 0;
};

class TutorialSwipingPointerView final : public UIComponent {
public:
    TutorialSwipingPointerView();

    void Show(GuidancePlace place, float rotation, float swipeLength);
    void Hide();

private:
    RectTransform* _hand;
    Tweener* _tweener;
};

/// Its own rectangle is the hole.
class TutorialMaskView final : public UIComponent {
public:
    TutorialMaskView();

    /// `clickable` lets taps through the darkness too.
    void Show(GuidancePlace place, Vec2 size, bool clickable);
    void Show(GuidanceTarget target, bool clickable);
    void Hide();
    bool IsBlocking() const { return Object().IsActiveSelf() && !_clickable; }

private:
    void OnLateFrame() override;

    std::array<Image*, 4> _shades{};
    GuidanceTarget _target;
    bool _clickable = false;
};

class TutorialTextBalloonView final : public UIComponent {
public:
    TutorialTextBalloonView();

    void Show(GuidancePlace place, ILocalizedString text);
    void Hide();

private:
    LocalizedText* _text;
    Tweener* _tweener;
};

/// She comes in first, and then her balloon pops up. A text that follows another waits for the balloon to go down.
class TutorialCityAdvisorView final : public UIComponent {
public:
    TutorialCityAdvisorView();

    void Show(GuidancePlace place, ILocalizedString text);
    void Hide();
    void SetFlipped(bool flipped);
    void FinishAnimations();
    bool IsAnimatingAdvisor() const { return _isAnimatingAdvisor; }
    bool IsAnimatingBalloon() const { return _isAnimatingBalloon; }

private:
    struct Speech {
        GuidancePlace place;
        ILocalizedString text;
    };

    void Say(const Speech& speech);
    void PopUpBalloon();
    void OnAdvisorFinished();
    void OnBalloonFinished();

    LocalizedText* _text;
    Tweener* _cityAdvisorTweener;
    Tweener* _balloonShowTweener;
    std::optional<Speech> _pending;
    bool _isShowing = false;
    bool _isAnimatingAdvisor = false;
    bool _isAnimatingBalloon = false;
};

} // namespace Mevo
