// Turns each finger into enter, down, drag, up and click events for the objects under it.
#pragma once

#include "engine/input/input.h"
#include "engine/input/pointer_events.h"

#include <map>

namespace Mevo {

class EventSystem;

class StandardInputModule {
public:
    /// A press that comes this soon after a click, and near it, clicks only what that click reached: the rest of
    /// a double or triple click neither falls through to what a closing popup uncovered nor lands on one that
    /// has just opened. It may still drag.
    static constexpr double FollowUpSeconds = 0.5;

    explicit StandardInputModule(EventSystem& eventSystem) : _eventSystem(eventSystem) {}
    virtual ~StandardInputModule() = default;

    /// Handles this frame's input.
    virtual void Process();

protected:
    /// Null once the finger has lifted.
    PointerEventData* FindPointer(int fingerId);

    EventSystem& _eventSystem;

private:
    void ProcessTouch(const Touch& touch);
    void ProcessWheel(const WheelTurn& turn);
    void Press(PointerEventData& pointer);
    void Drag(PointerEventData& pointer);

    /// Whether the press goes nowhere, as the rest of a quick run of clicks on something else.
    bool FollowsUpOtherClick(const PointerEventData& pointer, const SceneObject* clickTarget);

    std::map<int, PointerEventData> _pointers;
    struct Click {
        double time = -1e9;
        Vec2 position{};
        Handle<SceneObject> target;
    };
    Click _lastClick;
};

} // namespace Mevo
