// The queue between the window and the game: touches, the mouse, keys and typed text go in as they happen and
// are read back frame by frame. Positions are screen pixels from the bottom left.
#pragma once

#include "engine/events/event.h"
#include "engine/math/geometry.h"

#include <span>
#include <string>

namespace Mevo {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    TouchPhase phase = TouchPhase::Began;
};

/// A turn of the wheel; positive notches turn it away from the player.
struct WheelTurn {
    Vec2 position{};
    float notches = 0;
};

/// `Escape` is the back key, and `Quit` the desktop's way to ask to leave. `W`, `A`, `S` and `D` are the keys in those
/// places on the keyboard, whatever they say.
enum class KeyCode {
    None,
    Escape,
    Return,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Paste,
    Up,
    Down,
    Plus,
    Minus,
    PageUp,
    PageDown,
    W,
    A,
    S,
    D,
    Quit
};

/// A key, or a piece of typed UTF-8 text.
struct KeyStroke {
    KeyCode key = KeyCode::None;
    std::string text;
};

class Input {
public:
    /// The left mouse button is this finger; the right and the middle one are fingers that drag and never press.
    static constexpr int MouseFingerId = -1;
    static constexpr int RightMouseFingerId = -2;
    static constexpr int MiddleMouseFingerId = -3;
    static constexpr bool Presses(int fingerId) {
        return fingerId != RightMouseFingerId && fingerId != MiddleMouseFingerId;
    }

    static void QueueTouchDown(int fingerId, Vec2 position);
    /// Ignored for a finger that is not down, so every mouse motion may be passed on.
    static void QueueTouchMove(int fingerId, Vec2 position);
    static void QueueTouchUp(int fingerId, Vec2 position);
    /// Lifts every finger without a click and lets go of every key, for when the window loses the pointer.
    static void QueueCancelTouches();
    static void QueueWheel(Vec2 position, float notches);
    /// A stroke of the key, which also holds it down until `QueueKeyUp`. A key held down repeats its strokes.
    static void QueueKey(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueueText(std::string text);

    /// The fingers on the screen, in the order they came down. A finger has one phase a frame, so even the
    /// quickest tap is seen to begin and then to end.
    static std::span<const Touch> Touches();
    static std::span<const WheelTurn> WheelTurns();
    static std::span<const KeyStroke> KeyStrokes();
    /// Whether the key went down in this frame, and nothing has used it yet.
    static bool KeyDown(KeyCode key);
    /// Whether the key is down in this frame. One that went down and up again between two frames is held for one.
    static bool KeyHeld(KeyCode key);
    /// Keeps the others who look at this frame's keys from acting on it as well.
    static void UseKey(KeyCode key);
    /// Raised each frame as soon as its input can be read.
    static Event<>& UpdatedEvent();
};

} // namespace Mevo
