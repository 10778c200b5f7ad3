// What a tutorial guides the player with: two hands, a mask with a hole, a text balloon and the city advisor.
#pragma once

#include "engine/events/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "localization/localization.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Mevo {

class Canvas;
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

/// The canvas at the root of an object, which the guidance asks for in every frame: looking it up walks every
/// ancestor's components, so it is looked up again only once its owner hears that the object or one of its ancestors
/// got another parent, or once that canvas is gone. Canvases come with the objects that they are made on.
class RootCanvas {
public:
    const Canvas* Of(const SceneObject& object);
    void Forget() { _known = false; }

private:
    Handle<const Canvas> _canvas;
    bool _known = false;
    bool _found = false;
};

/// Unturned, the hand points up from below its spot. Rotations are degrees, anticlockwise.
class TutorialPointerView final : public UIComponent {
public:
    TutorialPointerView();

    void Show(GuidancePlace place, float rotation);
    /// From the screen's edge while the point is out of sight.
    void ShowInWorld(Vec2 worldPosition, float rotation);
    /// The fingertip goes to the upper half of `picture`, a part of the target, when there is one: on a card it leaves
    /// the name and the figures below the picture to be read.
    void Show(GuidanceTarget target, float rotation, GuidanceTarget picture = nullptr);
    void Hide();
    /// What the hand points at on the screen, while it points at something of the interface.
    std::optional<Rect> Target() const;
    /// Where the hand is drawn, while it is.
    std::optional<Rect> Hand() const;

    /// The hand's sprite, with its fingertip this far from its left and top edges, and how far down each tap goes.
    static constexpr float HandSize = 104;
    static constexpr Vec2 Fingertip{16, 16};
    static constexpr Vec2 Tap{12, -24};

private:
    void OnLateFrame() override;
    void OnParentChanged() override { _canvas.Forget(); }
    void Begin(float rotation);
    void PointIntoWorld();

    SceneObject* _hand;
    Tweener* _tweener;
    std::optional<Vec2> _worldPosition;
    GuidanceTarget _target;
    GuidanceTarget _picture;
    float _rotation = 0;
    RootCanvas _canvas;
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

/// Darkens the corners of its rectangle that lie outside a rounded rectangle inscribed in it: with a radius of half
/// the shorter side, a circle or a pill.
class RoundedHoleCorners final : public Graphic {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        if (radius != _radius) DrawingChanged();
        _radius = radius;
    }
    void Draw(DrawList& list, const GraphicLook& look) const override;

private:
    float _radius = 0;
};

/// Its own rectangle is the hole, rounded as what it shows is.
class TutorialMaskView final : public UIComponent {
public:
    TutorialMaskView();

    /// `clickable` lets taps through the darkness too.
    void Show(GuidancePlace place, Vec2 size, bool clickable);
    void Show(GuidanceTarget target, bool clickable);
    void Hide();
    bool IsBlocking() const { return Object().IsActiveSelf() && !_clickable; }
    /// On the screen, while it is shown.
    std::optional<Rect> Hole() const;

private:
    /// The picture that the target shows, if any. Looked for again only once another object is the target, it gained a
    /// component, or any component anywhere ended: asked in every frame, it seldom changes.
    struct TargetImage {
        const SceneObject* of = nullptr;
        std::size_t components = 0;
        std::uint64_t endings = 0;
        const Image* image = nullptr;
    };

    void OnLateFrame() override;
    void OnParentChanged() override { _canvas.Forget(); }
    const Image* ImageOf(const SceneObject& target);

    std::array<Image*, 4> _shades{};
    RoundedHoleCorners* _corners = nullptr;
    GuidanceTarget _target;
    TargetImage _targetImage;
    bool _clickable = false;
    RootCanvas _canvas;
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
/// Where she would cover what the player is to see, she moves to the other edge of the screen or, if she must, shrinks.
class TutorialCityAdvisorView final : public UIComponent {
public:
    /// A rectangle of the screen to leave in sight, and how much it matters against others.
    struct Sight {
        Rect area;
        float weight = 1;

        bool operator==(const Sight&) const = default;
    };
    /// Puts the areas into an empty vector, which keeps its room from one frame to the next.
    using Areas = std::function<void(std::vector<Sight>&)>;

    TutorialCityAdvisorView();

    void Show(GuidancePlace place, ILocalizedString text);
    void Hide();
    /// Also while she is still on her way in.
    void Reword(ILocalizedString text);
    void KeepClearOf(Areas areas) { _clearOf = std::move(areas); }
    /// Where she was asked to stand, at her full size, while she is shown.
    std::optional<Rect> AskedArea() const;
    void SetFlipped(bool flipped);
    void FinishAnimations();
    bool IsAnimatingAdvisor() const { return _isAnimatingAdvisor; }
    bool IsAnimatingBalloon() const { return _isAnimatingBalloon; }

private:
    struct Speech {
        GuidancePlace place;
        ILocalizedString text;
    };
    /// Where she stands best, and what that was worked out from: while none of it changes, it holds.
    struct Stand {
        std::vector<Sight> sights;
        Vec2 size{0};
        Vec2 screen{0};
        float unit = 0;
        Vec2 balloonAt{0};
        Vec2 balloonSize{0};
        GuidancePlace asked;
        GuidancePlace place;
        float scale = 1;
        bool portrait = true;
        bool known = false;
    };

    void OnLateFrame() override;
    void OnParentChanged() override { _canvas.Forget(); }
    void Say(const Speech& speech);
    /// Her place and size: the one asked for where it leaves the areas in sight, else the nearest that does.
    void StandClear();
    /// Works out her place, size and portrait from what `stand` holds.
    void Choose(Stand& stand) const;
    void PopUpBalloon();
    void OnAdvisorFinished();
    void OnBalloonFinished();

    SceneObject* _portrait;
    RectTransform* _balloon;
    LocalizedText* _text;
    Tweener* _cityAdvisorTweener;
    Tweener* _balloonShowTweener;
    std::optional<Speech> _pending;
    Areas _clearOf;
    /// This frame's areas, before they are compared with those that her stand was worked out from.
    std::vector<Sight> _sights;
    mutable RootCanvas _canvas;
    Stand _stand;
    GuidancePlace _asked;
    GuidancePlace _place;
    float _scale = 1;
    bool _isFlipped = false;
    bool _isShowing = false;
    bool _isAnimatingAdvisor = false;
    bool _isAnimatingBalloon = false;
};

} // namespace Mevo
