/*
 * Sorts desktop events by type and queues them on Input as touches, wheel turns, keys or text. The
 * mouse counts as three fingers, one for each button, and so shares the touch queue with real
 * fingers. Positions go through ToScreen, which wants a part of the window: the mouse's are
 * divided by the window's size first, while a finger's already come as parts. Nothing is kept here
 * between events.
 */
#include "engine/window/input_events.h"

#include "engine/graphics/scene/screen.h"
#include "engine/input/input.h"

#include <SDL.h>

#include <limits>

namespace Mevo {
namespace {

/// From a part of the window's size, measured from the top left.
Vec2 ToScreen(Vec2 part) {
    // The desktop's y grows downward, the screen's upward: on a screen of 1600 by 1200 the part
    // (0.25, 0.25) becomes (400, 900).
    return Vec2(part.x, 1 - part.y) * Screen::Size();
}

KeyCode ToKey(const SDL_KeyboardEvent& event) {
    const bool control = (event.keysym.mod & KMOD_CTRL) != 0;
    // Tested before the places below, or Ctrl+W would be taken for a plain W. It goes by symbol,
    // so it follows the layout's own Q and W.
    if (control && (event.keysym.sym == SDLK_q || event.keysym.sym == SDLK_w)) {
        return event.repeat != 0 ? KeyCode::None : KeyCode::Quit;
    }
    // By their place, so that another layout has them where a player's left hand expects them.
    switch (event.keysym.scancode) {
    case SDL_SCANCODE_W: return KeyCode::W;
    case SDL_SCANCODE_A: return KeyCode::A;
    case SDL_SCANCODE_S: return KeyCode::S;
    case SDL_SCANCODE_D: return KeyCode::D;
    default: break;
    }
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return event.repeat != 0 ? KeyCode::None : KeyCode::Escape;
    // Held down, neither answers one question after another.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return event.repeat != 0 ? KeyCode::None : KeyCode::Return;
    // From here on the repeats of a held key are passed on too, each as another press.
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    // The plus sign shares its key with the equals sign on many keyboards.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return KeyCode::Minus;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_v: return control ? KeyCode::Paste : KeyCode::None;
    case SDLK_INSERT: return (event.keysym.mod & KMOD_SHIFT) != 0 ? KeyCode::Paste : KeyCode::None;
    default: return KeyCode::None;
    }
}

/// The finger of a mouse button; zero for one that does not touch.
int MouseFinger(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return Input::MouseFingerId;
    case SDL_BUTTON_RIGHT: return Input::RightMouseFingerId;
    case SDL_BUTTON_MIDDLE: return Input::MiddleMouseFingerId;
    default: return 0;
    }
}

void QueueFinger(const SDL_TouchFingerEvent& event) {
    // A touch pad reports its fingers too, but they are not on the screen.
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) {
        return;
    }
    // The library's finger numbers have 64 bits. The low 31 give an int that is never negative,
    // and the same one for a finger's press, moves and release: 4294967301 becomes 5.
    const auto finger = static_cast<int>(event.fingerId & std::numeric_limits<int>::max());
    const Vec2 position = ToScreen({event.x, event.y});
    switch (event.type) {
    case SDL_FINGERDOWN: Input::QueueTouchDown(finger, position); break;
    case SDL_FINGERUP: Input::QueueTouchUp(finger, position); break;
    default: Input::QueueTouchMove(finger, position); break;
    }
}

} // namespace

void QueueInputEvent(const SDL_Event& event, Vec2 windowSize) {
    // Both sides of windowSize must be above zero. Position (200, 150) in a window of 800 by 600
    // gives the part (0.25, 0.25).
    const auto mouseAt = [&](const auto& mouse) { return ToScreen(Vec2(mouse.x, mouse.y) / windowSize); };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (const int finger = MouseFinger(event.button.button); finger != 0) {
            Input::QueueTouchDown(finger, mouseAt(event.button));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (const int finger = MouseFinger(event.button.button); finger != 0) {
            Input::QueueTouchUp(finger, mouseAt(event.button));
        }
        break;
    case SDL_MOUSEMOTION:
        // Which buttons are held is not looked at: all three fingers move, pressed or not.
        for (const int finger : {Input::MouseFingerId, Input::RightMouseFingerId, Input::MiddleMouseFingerId}) {
            Input::QueueTouchMove(finger, mouseAt(event.motion));
        }
        break;
    case SDL_MOUSEWHEEL:
        // A purely sideways turn queues nothing.
        if (event.wheel.preciseY != 0) {
            Input::QueueWheel(mouseAt(Vec2i(event.wheel.mouseX, event.wheel.mouseY)), event.wheel.preciseY);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: QueueFinger(event.tfinger); break;
    case SDL_KEYDOWN:
        if (const KeyCode key = ToKey(event.key); key != KeyCode::None) {
            Input::QueueKey(key);
        }
        break;
    case SDL_KEYUP:
        // A release has a repeat of zero, so the checks for held keys in ToKey do not swallow it.
        if (const KeyCode key = ToKey(event.key); key != KeyCode::None) {
            Input::QueueKeyUp(key);
        }
        break;
    // Typing a letter can queue both a key and a text: W gives KeyCode::W and its character.
    case SDL_TEXTINPUT: Input::QueueText(event.text.text); break;
    default: break;
    }
}

} // namespace Mevo
