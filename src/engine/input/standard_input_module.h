// Turns each finger into enter, down, drag, up and click events for the objects under it.
#pragma once

#include "engine/input/input.h"
#include "engine/input/pointer_events.h"

#include <map>

namespace Mevo {

class EventSystem;

class StandardInputModule {
public:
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

    std::map<int, PointerEventData> _pointers;
};

} // namespace Mevo
