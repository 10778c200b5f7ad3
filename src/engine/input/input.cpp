/*
 * Input is gathered in queues as it arrives, and BeginFrame turns them into the state that the
 * reading functions show until the next frame. Wheel turns, strokes and key changes are taken
 * whole, while touch changes may wait so that a finger shows one phase at a time. UpdatedEvent is
 * raised last, when that state is complete.
 */
#include "engine/input/input.h"

#include "engine/engine.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace Mevo {

namespace {

bool IsLifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

struct InputQueue : Receiver {
    InputQueue() { Engine::Current().InputPhaseEvent.Subscribe(this, &InputQueue::BeginFrame); }

    void BeginFrame() {
        // The exchange leaves the queue empty, so whatever arrives from here on belongs to the
        // next frame.
        wheelTurns = std::exchange(queuedWheelTurns, {});
        keyStrokes = std::exchange(queuedKeyStrokes, {});
        usedKeys.clear();
        // Keys that were held for one frame only go first, so that a new press of the same key in
        // this frame counts as a press again.
        for (const KeyCode key : std::exchange(briefKeys, {})) std::erase(heldKeys, key);
        std::vector<KeyCode> pressed;
        for (const auto& [key, down] : std::exchange(queuedKeyChanges, {})) {
            const bool held = std::ranges::find(heldKeys, key) != heldKeys.end();
            if (down && !held) {
                heldKeys.push_back(key);
                pressed.push_back(key);
            } else if (down) {
                // Pressed, let go and pressed again within one frame: the last press withdraws the
                // pending release, and the key stays held.
                std::erase(briefKeys, key);
            } else if (!down && held) {
                // So that even the shortest press moves something for a frame.
                if (std::ranges::find(pressed, key) != pressed.end())
                    briefKeys.push_back(key);
                else
                    std::erase(heldKeys, key);
            }
        }
        // Lifted touches have been seen for a frame by now. They leave before new changes are
        // applied, so the same finger id can come down again as a new touch.
        std::erase_if(touches, IsLifted);
        // Stationary also marks a finger as free to take a change in this frame.
        for (Touch& touch : touches) touch.phase = TouchPhase::Stationary;
        while (!queuedTouches.empty() && Apply(queuedTouches.front())) queuedTouches.pop_front();
        UpdatedEvent.Raise();
    }

    /// False when the finger has had its phase for this frame, and the change must wait for the next.
    bool Apply(const Touch& change) {
        const auto touch = std::ranges::find(touches, change.fingerId, &Touch::fingerId);
        if (touch == touches.end()) {
            touches.push_back(change);
            return true;
        }
        // Moves in a row fold into one, and the last position wins. Began, Moved, Moved, Ended is
        // thus read as Began in the first frame, one Moved in the second and Ended in the third.
        const bool keepsMoving = touch->phase == TouchPhase::Moved && change.phase == TouchPhase::Moved;
        // BeginFrame stops at the first refusal, so changes of other fingers queued behind it wait
        // too and the order is kept.
        if (touch->phase != TouchPhase::Stationary && !keepsMoving) return false;
        *touch = change;
        return true;
    }

    void Queue(const Touch& change) {
        // Checks against the fingers as they will be after the whole queue, since the visible
        // touches may lag some frames behind. Changes for a finger that is not down are dropped.
        const auto finger = std::ranges::find(fingersDown, change.fingerId, &Touch::fingerId);
        if (finger == fingersDown.end()) return;
        queuedTouches.push_back(change);
        if (IsLifted(change))
            fingersDown.erase(finger);
        else
            *finger = change;
    }

    /// As things stand once the whole queue has been read.
    std::vector<Touch> fingersDown;
    // Unlike the other queues it can keep entries over several frames, which leave at the front
    // one by one.
    std::deque<Touch> queuedTouches;
    std::vector<WheelTurn> queuedWheelTurns;
    std::vector<KeyStroke> queuedKeyStrokes;
    std::vector<std::pair<KeyCode, bool>> queuedKeyChanges;

    std::vector<Touch> touches;
    std::vector<WheelTurn> wheelTurns;
    std::vector<KeyStroke> keyStrokes;
    std::vector<KeyCode> usedKeys;
    std::vector<KeyCode> heldKeys;
    /// Held in this frame only, since they were let go as soon as they were pressed.
    std::vector<KeyCode> briefKeys;
    Event<> UpdatedEvent;
};

InputQueue& State() {
    return Engine::State<InputQueue>();
}

} // namespace

void Input::QueueTouchDown(int fingerId, Vec2 position) {
    // In case the finger's release never reached the window.
    State().Queue({fingerId, position, TouchPhase::Canceled});
    // The finger is entered before its Began is queued, because Queue drops changes for fingers it
    // does not know.
    State().fingersDown.push_back({fingerId, position});
    State().Queue({fingerId, position, TouchPhase::Began});
}

void Input::QueueTouchMove(int fingerId, Vec2 position) {
    State().Queue({fingerId, position, TouchPhase::Moved});
}

void Input::QueueTouchUp(int fingerId, Vec2 position) {
    State().Queue({fingerId, position, TouchPhase::Ended});
}

void Input::QueueCancelTouches() {
    // Goes over a copy, since Queue erases each lifted finger from the list itself.
    for (const Touch& finger : std::vector(State().fingersDown))
        State().Queue({finger.fingerId, finger.position, TouchPhase::Canceled});
    for (const KeyCode key : State().heldKeys) State().queuedKeyChanges.emplace_back(key, false);
}

void Input::QueueWheel(Vec2 position, float notches) {
    State().queuedWheelTurns.push_back({position, notches});
}

void Input::QueueKey(KeyCode key) {
    // The stroke and the hold are queued apart: a repeat adds another stroke, while BeginFrame
    // leaves a key that is already held as it is.
    State().queuedKeyStrokes.push_back({key, {}});
    State().queuedKeyChanges.emplace_back(key, true);
}

void Input::QueueKeyUp(KeyCode key) {
    State().queuedKeyChanges.emplace_back(key, false);
}

void Input::QueueText(std::string text) {
    // Text travels in the same queue as the keys, so typed characters and strokes such as
    // Backspace keep their order.
    State().queuedKeyStrokes.push_back({KeyCode::None, std::move(text)});
}

std::span<const Touch> Input::Touches() {
    return State().touches;
}

std::span<const WheelTurn> Input::WheelTurns() {
    return State().wheelTurns;
}

std::span<const KeyStroke> Input::KeyStrokes() {
    return State().keyStrokes;
}

bool Input::KeyDown(KeyCode key) {
    const InputQueue& state = State();
    // Reads the strokes, so a repeat of a held key counts as well. A used key stays hidden until
    // BeginFrame clears the list.
    return std::ranges::find(state.keyStrokes, key, &KeyStroke::key) != state.keyStrokes.end() &&
           std::ranges::find(state.usedKeys, key) == state.usedKeys.end();
}

bool Input::KeyHeld(KeyCode key) {
    return std::ranges::find(State().heldKeys, key) != State().heldKeys.end();
}

void Input::UseKey(KeyCode key) {
    State().usedKeys.push_back(key);
}

Event<>& Input::UpdatedEvent() {
    return State().UpdatedEvent;
}

} // namespace Mevo
