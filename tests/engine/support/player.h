// Plays the running game like a person: it looks at what is shown and touches the screen, and the game learns of
// it only through the input queue and real hit-testing. Every action steps the frames that it takes.
#pragma once

#include "engine/input/input.h"
#include "engine/math/geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

class SceneObject;
class TestEngine;

/// A `target` is an object's name or a text that is shown. "Shop/Close" is a "Close" anywhere beneath a "Shop".
/// Points are screen pixels from the bottom left. What a person could not do throws `std::runtime_error`, saying
/// what was in the way and what the screen showed.
class Player {
public:
    explicit Player(TestEngine& engine) : _engine(engine) {}

    /// Gives the target a moment to appear and come to rest, and scrolls to it if it is in a list.
    void Tap(std::string_view target);
    /// For an interface object or one with a collider.
    void Tap(const SceneObject& object);
    /// After a pause, if the last tap was at the same spot, so as not to make a double click of them.
    void TapAt(Vec2 point);
    void LongPress(std::string_view target, float seconds = 0.6f);
    void LongPressAt(Vec2 point, float seconds = 0.6f);
    /// Comes to rest before lifting, so that nothing glides on. `finger` may be another mouse button's.
    void Drag(Vec2 from, Vec2 to, float seconds = 0.3f, int finger = Input::MouseFingerId);
    /// Lifts at full speed.
    void Fling(Vec2 from, Vec2 to, float seconds = 0.1f);
    /// Press, every step of the way and release reach the game between two frames, as from a quick hand.
    void QuickDrag(Vec2 from, Vec2 to, int steps = 10);
    /// Two fingers side by side, from one distance apart to another.
    void Pinch(Vec2 center, float fromDistance, float toDistance, float seconds = 0.3f);
    /// Positive notches zoom in and scroll towards the start.
    void Wheel(Vec2 point, float notches);

    /// One finger, step by step.
    void Press(Vec2 point);
    void MoveTo(Vec2 point, float seconds = 0.1f);
    void Release();

    void Back() { PressKey(KeyCode::Escape); }
    /// Down and up again before the next frame.
    void PressKey(KeyCode key);
    /// Together, for that long, without their strokes repeating as a held key's would.
    void HoldKeys(const std::vector<KeyCode>& keys, float seconds);
    /// Into the field that was tapped.
    void Type(std::string text);

    /// Whether the target is active, not faded out and at least partly in view, even if dimmed or covered. What is
    /// fading away, letting taps through and reacting to nothing, is as good as gone.
    bool Sees(std::string_view target) const;
    /// Whether a tap would reach the target right now and find it interactable.
    bool CanTap(std::string_view target) const;
    /// The target, which must be in view.
    SceneObject& Find(std::string_view target) const;
    /// A point at which a tap reaches the target, after waiting and scrolling as `Tap` does.
    Vec2 Reach(std::string_view target);
    /// The texts in view, everywhere or at and beneath a target.
    std::vector<std::string> Texts(std::string_view target = {}) const;
    /// The first text in view at or beneath the target.
    std::string Read(std::string_view target) const;
    /// The texts in view that spill out of their box even at their smallest size.
    std::vector<std::string> SpillingTexts() const;

    void Step(int frames = 1);
    void Wait(float seconds);
    void WaitUntil(const std::function<bool()>& condition, float timeoutSeconds = 30);
    void WaitFor(std::string_view target, float timeoutSeconds = 30);

    void Resize(int width, int height);
    /// Saves `name`.png in the folder that TARNHOLM_SCREENSHOTS names; without one, does nothing.
    void Screenshot(std::string_view name);

private:
    using Search = std::function<std::vector<SceneObject*>()>;

    Vec2 Reach(const Search& search, std::string_view description);
    /// Turns the wheel over every list within reach, from end to end, until `found` holds.
    bool Browse(const std::function<bool()>& found);
    [[noreturn]] void Fail(std::string_view problem) const;

    int Frames(float seconds) const;

    TestEngine& _engine;
    Vec2 _finger{};
    int _fingerId = Input::MouseFingerId;
    double _lastTapTime = -1e9;
    Vec2 _lastTapPoint{};
};

} // namespace Mevo
