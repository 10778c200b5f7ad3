/*
 * Keeps one PointerEventData for each finger from its first touch to its release, and calls the
 * handlers as a frame's touches come in. Each touch is raycast anew; the press fixes which objects
 * get the later up, click and drag events. The last click outlives its finger in `_lastClick`, so
 * that a new press can tell whether it continues a run. A wheel turn uses a pointer of its own and
 * leaves this state alone.
 */
#include "engine/input/standard_input_module.h"

#include "engine/input/event_system.h"
#include "engine/time/frame_clock.h"

namespace Mevo {

using ExecuteEvents::Execute;
using ExecuteEvents::FindHandler;

namespace {

/// Tells the object under the finger, and those of its ancestors that the finger was not over before.
void Enter(PointerEventData& pointer) {
    SceneObject* const left = pointer.PointerEnter.Get();
    SceneObject* const hit = pointer.PointerCurrentRaycast.Object.Get();
    if (hit == left) return;
    pointer.PointerEnter = hit;
    // Climbs until an ancestor that also holds `left`: going from one button to its sibling in a
    // panel tells the sibling, not the panel.
    for (SceneObject* object = hit; object && !(left && left->IsWithin(*object)); object = object->Parent())
        Execute(object, &IPointerEnterHandler::OnPointerEnter, pointer);
}

/// The object clicked, if any.
SceneObject* Release(PointerEventData& pointer) {
    Execute(pointer.PointerPress.Get(), &IPointerUpHandler::OnPointerUp, pointer);
    SceneObject* clicked = FindHandler<IPointerClickHandler>(pointer.PointerCurrentRaycast.Object.Get());
    // Press and release must lead to the same click handler; lifting over a child of it counts, as
    // the search climbs.
    if (!pointer.EligibleForClick || !clicked || clicked != pointer.PointerClick.Get()) clicked = nullptr;
    // Held as a handle across the calls below, since a handler may destroy the object it is called
    // on.
    const Handle<SceneObject> remembered = clicked;
    if (clicked) Execute(clicked, &IPointerClickHandler::OnPointerClick, pointer);
    if (pointer.Dragging) Execute(pointer.PointerDrag.Get(), &IEndDragHandler::OnEndDrag, pointer);
    return remembered.Get();
}

} // namespace

void StandardInputModule::Process() {
    for (const Touch& touch : Input::Touches()) ProcessTouch(touch);
    for (const WheelTurn& turn : Input::WheelTurns()) ProcessWheel(turn);
}

PointerEventData* StandardInputModule::FindPointer(int fingerId) {
    const auto found = _pointers.find(fingerId);
    // Map nodes do not move, so the address holds while other fingers come and go, until this one
    // is erased.
    return found == _pointers.end() ? nullptr : &found->second;
}

void StandardInputModule::ProcessTouch(const Touch& touch) {
    PointerEventData& pointer = _pointers[touch.fingerId];
    const bool began = touch.phase == TouchPhase::Began;
    if (began) pointer = {};
    pointer.Used = false;
    pointer.PointerId = touch.fingerId;
    // Needs the old position, so it comes before the next line: from (10, 10) to (13, 14) gives
    // (3, 4).
    pointer.Delta = began ? Vec2(0) : touch.position - pointer.Position;
    pointer.Position = touch.position;
    pointer.PointerCurrentRaycast = _eventSystem.Raycast(touch.position);

    // A finger that ends skips Enter and Drag, so its last movement reaches no drag handler.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        if (touch.phase == TouchPhase::Canceled) pointer.EligibleForClick = false;
        if (SceneObject* const clicked = Release(pointer))
            _lastClick = {FrameClock::UnscaledTime(), pointer.Position, clicked};
        // Ends the life of `pointer`; nothing may use the reference after this.
        _pointers.erase(touch.fingerId);
        return;
    }
    Enter(pointer);
    if (began) Press(pointer);
    if (pointer.Delta != Vec2(0)) Drag(pointer);
}

void StandardInputModule::ProcessWheel(const WheelTurn& turn) {
    PointerEventData pointer;
    pointer.PointerId = Input::MouseFingerId;
    pointer.Position = turn.position;
    pointer.ScrollDelta = turn.notches;
    pointer.PointerCurrentRaycast = _eventSystem.Raycast(turn.position);
    Execute(FindHandler<IScrollHandler>(pointer.PointerCurrentRaycast.Object.Get()), &IScrollHandler::OnScroll,
            pointer);
}

bool StandardInputModule::FollowsUpOtherClick(const PointerEventData& pointer, const SceneObject* clickTarget) {
    const double now = FrameClock::UnscaledTime();
    // With a threshold of 10 pixels, a press up to 20 pixels from the last click is near.
    const auto near = static_cast<float>(2 * _eventSystem.PixelDragThreshold());
    if (now - _lastClick.time >= FollowUpSeconds || glm::distance(pointer.Position, _lastClick.position) > near)
        return false;
    // A double click on one button clicks it twice. A press on nothing clickable does continue the
    // run.
    if (clickTarget && clickTarget == _lastClick.target.Get()) return false;
    // A run of clicks lasts as long as they keep coming.
    _lastClick.time = now;
    return true;
}

void StandardInputModule::Press(PointerEventData& pointer) {
    SceneObject* const hit = pointer.PointerCurrentRaycast.Object.Get();
    // The rest of a run of clicks presses and clicks nothing; a finger that then moves on is dragging, which is
    // never part of a click, so what lies under it may still be dragged. So does a mouse button other than the
    // first.
    const bool followsUp =
        !Input::Presses(pointer.PointerId) || FollowsUpOtherClick(pointer, FindHandler<IPointerClickHandler>(hit));
    pointer.PressPosition = pointer.Position;
    pointer.PointerPressRaycast = pointer.PointerCurrentRaycast;
    pointer.EligibleForClick = !followsUp;
    pointer.PointerPress = followsUp ? nullptr : FindHandler<IPointerDownHandler>(hit);
    pointer.PointerClick = followsUp ? nullptr : FindHandler<IPointerClickHandler>(hit);
    pointer.PointerDrag = FindHandler<IDragHandler>(hit);
    // Comes before the down handlers, so that what they select stays selected.
    if (pointer.PointerPress.Get() != _eventSystem.Selected()) _eventSystem.Select(nullptr);
    Execute(pointer.PointerPress.Get(), &IPointerDownHandler::OnPointerDown, pointer);
}

void StandardInputModule::Drag(PointerEventData& pointer) {
    if (!pointer.PointerDrag) return;
    if (!pointer.Dragging) {
        const auto threshold = static_cast<float>(_eventSystem.PixelDragThreshold());
        // Measured from the press, not from the last frame, so slow moves add up: at a threshold
        // of 10, steps of 4 pixels in one direction begin the drag on the third.
        if (glm::distance(pointer.PressPosition, pointer.Position) < threshold) return;
        pointer.Dragging = true;
        Execute(pointer.PointerDrag.Get(), &IBeginDragHandler::OnBeginDrag, pointer);
        if (pointer.PointerPress.Get() != pointer.PointerDrag.Get()) {
            Execute(pointer.PointerPress.Get(), &IBeginDragHandler::OnBeginDrag, pointer);
            Execute(pointer.PointerPress.Get(), &IPointerUpHandler::OnPointerUp, pointer);
            // Its up event has gone out, so Release must not send a second one.
            pointer.PointerPress = nullptr;
        }
    }
    Execute(pointer.PointerDrag.Get(), &IDragHandler::OnDrag, pointer);
}

} // namespace Mevo
