/*
 * Turns dragging fingers, the wheel and held keys into begin, pinch and end events, with a
 * separate event object for each of the three sources. Each frame the standard processing runs
 * first, then touches, then the wheel and the keys. Dragging fingers take precedence: the first
 * one ends a running wheel pinch and key pan, and neither starts while a finger drags. Velocity
 * comes from a short ring of recent centres and is damped by how long the fingers rested before
 * they lifted.
 */
#include "engine/input/multi_touch_input_module.h"

#include "engine/graphics/scene/screen.h"
#include "engine/input/event_system.h"
#include "engine/math/approximately.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Mevo {

using ExecuteEvents::FindHandler;

namespace {

template <class Handler>
void Send(void (Handler::*method)(PinchEventData&), PinchEventData& pinch) {
    // The same event object is sent many times, so the mark of an earlier delivery has to be
    // cleared.
    pinch.Used = false;
    ExecuteEvents::Execute(pinch.Target.Get(), method, pinch);
}

} // namespace

double MultiTouchInputModule::PreviousProcessedInputTime() {
    return EventSystem::Current().InputModule()._previousProcessedInputTime;
}

void MultiTouchInputModule::SetPreviousProcessedInputTime(double time) {
    EventSystem::Current().InputModule()._previousProcessedInputTime = time;
}

void MultiTouchInputModule::Process() {
    // Nothing below creates pointers or marks them as dragging, so the standard processing has to
    // come before it.
    StandardInputModule::Process();
    if (!Input::Touches().empty()) {
        ProcessTouchInput();
        ProcessTouchPinch();
    }
    // Turns and zoom keys only add notches; ContinueWheelPinch spends them afterwards, so a pinch
    // takes its first step in the frame it begins.
    for (const WheelTurn& turn : Input::WheelTurns()) BeginWheelPinch(turn);
    ProcessKeys();
    ContinueWheelPinch();
    // A held key and the rest of a turn of the wheel bring no events of their own.
    if (_keyPan.Pointers > 0 || _wheelSecondsLeft > 0) FrameDemand::RequestNextFrame();
}

void MultiTouchInputModule::ProcessTouchInput() {
    _previousProcessedInputTime = FrameClock::UnscaledTime();
    for (const Touch& touch : Input::Touches()) {
        const bool inDragSet = std::ranges::find(_draggingFingers, touch.fingerId) != _draggingFingers.end();
        PointerEventData* const pointer = FindPointer(touch.fingerId);
        if (!pointer) {
            // A missing pointer is the sign that the finger's drag is over.
            if (inDragSet) RemoveDraggingFinger(touch.fingerId);
            continue;
        }
        // A press without a drag target of its own gets the pinch handler found from the object
        // under it.
        if (touch.phase == TouchPhase::Began && !pointer->PointerDrag)
            pointer->PointerDrag = FindHandler<IPinchHandler>(pointer->PointerCurrentRaycast.Object.Get());
        if (!pointer->Dragging) continue;
        if (!inDragSet) AddDraggingFinger(*pointer);
        // A finger that drags must not click when it lifts.
        pointer->EligibleForClick = false;
    }
}

void MultiTouchInputModule::AddDraggingFinger(const PointerEventData& pointer) {
    _draggingFingers.push_back(pointer.PointerId);
    RestartPinch();
    _pinchEventData.Velocity = {};
    _lastHeldTime = _lastMovedTime = FrameClock::UnscaledTime();
    // A further finger joins the pinch already running, so no second begin is sent.
    if (_pinchEventData.Pointers > 1) return;
    // The other two gestures get their end before this one begins, so a target shared by them
    // never sees two at once.
    EndWheelPinch();
    EndKeyPan();
    // From where the finger came down, so that the way to the drag threshold counts, and a quick drag whose
    // whole motion reached the game at once still moves what it drags.
    _pinchEventData.Center = pointer.PressPosition;
    _pinchEventData.Target = FindHandler<IPinchHandler>(pointer.PointerPressRaycast.Object.Get());
    // ProcessTouchPinch follows in the same frame. A lone finger pressed at x = 100 and first seen
    // dragging at x = 112 therefore reports a Delta of 12 at once.
    Send(&IBeginPinchHandler::OnBeginPinch, _pinchEventData);
}

void MultiTouchInputModule::RemoveDraggingFinger(int fingerId) {
    std::erase(_draggingFingers, fingerId);
    // The velocity is left alone here, since the end event needs it. With no finger left, the
    // centre sent with that event is zero.
    RestartPinch();
    if (!_draggingFingers.empty()) return;
    const auto rested = static_cast<float>(_lastHeldTime - _lastMovedTime);
    // A rest of 0.05 seconds leaves about 37 percent of the speed, and one of 0.2 seconds about 2
    // percent: 1000 pixels a second fall to 368 and to 18.
    _pinchEventData.Velocity *= std::exp(-rested / RestingVelocitySeconds);
    Send(&IEndPinchHandler::OnEndPinch, _pinchEventData);
}

void MultiTouchInputModule::MeasurePinch() {
    std::array<const PointerEventData*, 2> pointers{};
    size_t count = 0;
    for (const int fingerId : _draggingFingers) {
        const PointerEventData* const pointer = FindPointer(fingerId);
        // The first two fingers that still have a pointer shape the pinch. A third counts in
        // Pointers but moves nothing until one of them lifts.
        if (pointer && count < pointers.size()) pointers[count++] = pointer;
    }
    _pinchEventData.Center = FindPinchCenter({pointers.data(), count});
    _pinchEventData.Distance = FindPinchDistance({pointers.data(), count});
}

void MultiTouchInputModule::RestartPinch() {
    // Called whenever the set of fingers changes. With one finger at x = 0 and a second joining at
    // x = 100, the centre jumps to 50; measuring afresh keeps that jump out of Delta and out of
    // the velocity.
    MeasurePinch();
    _pinchEventData.Pointers = static_cast<int>(_draggingFingers.size());
    _pinchEventData.Delta = {};
    _pinchEventData.ScaleDelta = 1;
    ResetVelocityMeasurements();
}

void MultiTouchInputModule::ProcessTouchPinch() {
    PinchEventData& pinch = _pinchEventData;
    if (pinch.Pointers == 0) return;
    const Vec2 oldCenter = pinch.Center;
    const float oldDistance = pinch.Distance;
    MeasurePinch();
    // Resting frames are measured too, so the velocity of a move after a pause includes part of
    // that pause.
    AddVelocityMeasurement(pinch.Center, FrameClock::UnscaledTime());
    _lastHeldTime = FrameClock::UnscaledTime();

    const Vec2 moved = pinch.Center - oldCenter;
    // Without movement no event is sent, and Velocity keeps its last value. _lastMovedTime stays
    // behind _lastHeldTime, which is how the rest before lifting is known.
    if (glm::dot(moved, moved) < 1e-10f && Approximately(pinch.Distance, oldDistance)) return;
    pinch.Delta = moved;
    pinch.Velocity = GetVelocity();
    // From a distance of 200 to 220 the factor is 1.1. A single finger has a distance of zero, and
    // the factor stays 1 instead of dividing by it.
    pinch.ScaleDelta = std::abs(oldDistance) > 1e-9f ? pinch.Distance / oldDistance : 1;
    _lastMovedTime = _lastHeldTime;
    Send(&IPinchHandler::OnPinch, pinch);
}

void MultiTouchInputModule::BeginWheelPinch(const WheelTurn& turn) {
    _previousProcessedInputTime = FrameClock::UnscaledTime();
    SceneObject* const hit = _eventSystem.Raycast(turn.position).Object.Get();
    // A finger that drags and an object that scrolls both keep the wheel from zooming.
    if (!_draggingFingers.empty() || FindHandler<IScrollHandler>(hit)) return;

    // An object that only swallows pinches, to be dragged in peace, does not keep the wheel from zooming.
    SceneObject* const target = FindHandler<IBeginPinchHandler>(hit);
    if (!target) return;
    // Ending also drops the unspent notches, so they do not zoom the new target.
    if (target != _wheelPinch.Target.Get()) EndWheelPinch();
    _wheelPinch.Center = turn.position;
    // Notches add up and the time starts over, so a second turn during a pinch prolongs it.
    _wheelNotchesLeft += turn.notches;
    _wheelSecondsLeft = WheelPinchSeconds;
    // The pinch on this target is already running and has had its begin.
    if (_wheelPinch.Target) return;
    _wheelPinch.Target = target;
    _wheelPinch.Pointers = 2;
    Send(&IBeginPinchHandler::OnBeginPinch, _wheelPinch);
}

void MultiTouchInputModule::ContinueWheelPinch() {
    if (_wheelSecondsLeft <= 0) return;
    // A frame longer than the time left is cut to it, so the last step spends all remaining
    // notches and the time ends at exactly zero.
    const float seconds = std::min(FrameClock::UnscaledDelta(), _wheelSecondsLeft);
    const float notches = _wheelNotchesLeft * (seconds / _wheelSecondsLeft);
    _wheelNotchesLeft -= notches;
    _wheelSecondsLeft -= seconds;
    // One notch with 0.12 seconds left, in a frame of 0.03, spends a quarter: 1.1 to the power
    // 0.25, about 1.024. The factors of all steps multiply to 1.1, whatever the frame rate.
    _wheelPinch.ScaleDelta = std::pow(1 + ScrollScaleFactor, notches);
    Send(&IPinchHandler::OnPinch, _wheelPinch);
    if (_wheelSecondsLeft <= 0) EndWheelPinch();
}

void MultiTouchInputModule::EndWheelPinch() {
    _wheelNotchesLeft = 0;
    _wheelSecondsLeft = 0;
    _wheelPinch.Pointers = 0;
    _wheelPinch.ScaleDelta = 1;
    Send(&IEndPinchHandler::OnEndPinch, _wheelPinch);
    // Cleared only after the end event, which still needs the target. A null target is also how
    // BeginWheelPinch knows that no pinch runs.
    _wheelPinch.Target = nullptr;
}

SceneObject* MultiTouchInputModule::KeysTarget() {
    return KeysFree() ? FindHandler<IBeginPinchHandler>(_eventSystem.Raycast(Screen::Size() / 2.0f).Object.Get())
                      : nullptr;
}

// A field that takes the keys keeps them; and what the fingers drag is not moved by the keys as well.
bool MultiTouchInputModule::KeysFree() const {
    return !_eventSystem.Selected() && _draggingFingers.empty();
}

void MultiTouchInputModule::ProcessKeys() {
    const bool free = KeysFree();
    const Vec2 middle = Screen::Size() / 2.0f;
    // A zoom key acts as one notch of the wheel at the middle of the screen. KeyDown counts
    // repeated strokes, so holding the key goes on zooming.
    if (free)
        for (const auto& [key, notches] : {std::pair(KeyCode::Plus, 1.0f), std::pair(KeyCode::PageUp, 1.0f),
                                           std::pair(KeyCode::Minus, -1.0f), std::pair(KeyCode::PageDown, -1.0f)})
            if (Input::KeyDown(key)) BeginWheelPinch({middle, notches});

    const Vec2 direction = free ? KeyPanDirection() : Vec2(0);
    // Letting go, opposite keys, a selected field, a dragging finger or a target that is gone all
    // end the pan here.
    if (direction == Vec2(0) || (_keyPan.Target.Get() == nullptr && _keyPan.Pointers > 0)) return EndKeyPan();
    if (_keyPan.Pointers == 0) {
        SceneObject* const target = FindHandler<IBeginPinchHandler>(_eventSystem.Raycast(middle).Object.Get());
        // Nothing has started yet, so the search is repeated each frame while the key is held.
        if (!target) return;
        _previousProcessedInputTime = FrameClock::UnscaledTime();
        _keyPan = {};
        // The target is kept for the whole pan, even when something else comes to lie in the
        // middle of the screen.
        _keyPan.Target = target;
        _keyPan.Pointers = 1;
        _keyPan.Center = middle;
        _keyPanSeconds = 0;
        Send(&IBeginPinchHandler::OnBeginPinch, _keyPan);
    }
    _previousProcessedInputTime = FrameClock::UnscaledTime();
    const float seconds = FrameClock::UnscaledDelta();
    _keyPanSeconds += seconds;
    const float ramp = std::min(1.0f, _keyPanSeconds / KeyPanRampSeconds);
    // The land moves against the view.
    _keyPan.Center = middle;
    // Right held for 0.06 seconds gives a ramp of 0.4. On a screen 1000 pixels wide that is -300
    // pixels a second, and a frame of 0.02 seconds moves by -6.
    _keyPan.Velocity = -direction * Screen::Size() * (KeyPanScreensPerSecond * ramp);
    _keyPan.Delta = _keyPan.Velocity * seconds;
    _keyPan.ScaleDelta = 1;
    Send(&IPinchHandler::OnPinch, _keyPan);
}

Vec2 MultiTouchInputModule::KeyPanDirection() {
    const auto held = [](KeyCode one, KeyCode other) { return Input::KeyHeld(one) || Input::KeyHeld(other); };
    // Opposite keys cancel out, and an arrow held together with its letter counts once.
    const Vec2 direction{float(held(KeyCode::Right, KeyCode::D)) - float(held(KeyCode::Left, KeyCode::A)),
                         float(held(KeyCode::Up, KeyCode::W)) - float(held(KeyCode::Down, KeyCode::S))};
    // Normalizing keeps a diagonal as fast as a straight pan in units of the screen; a zero vector
    // has no direction and would divide by zero.
    return direction == Vec2(0) ? direction : glm::normalize(direction);
}

// The view stops where the key was let go, as it does under a finger that rested before lifting.
void MultiTouchInputModule::EndKeyPan() {
    // ProcessKeys comes here in every frame without a direction, so only a running pan may send an
    // end.
    if (_keyPan.Pointers == 0) return;
    _keyPan.Pointers = 0;
    _keyPan.Delta = _keyPan.Velocity = {};
    Send(&IEndPinchHandler::OnEndPinch, _keyPan);
    _keyPan.Target = nullptr;
}

Vec2 MultiTouchInputModule::FindPinchCenter(std::span<const PointerEventData* const> pointers) {
    if (pointers.empty()) return {};
    return pointers.size() == 1 ? pointers[0]->Position : (pointers[0]->Position + pointers[1]->Position) / 2.0f;
}

float MultiTouchInputModule::FindPinchDistance(std::span<const PointerEventData* const> pointers) {
    return pointers.size() < 2 ? 0 : glm::distance(pointers[0]->Position, pointers[1]->Position);
}

void MultiTouchInputModule::ResetVelocityMeasurements() {
    _velocityMeasurementStart = 0;
    _velocityMeasurementCount = 0;
}

void MultiTouchInputModule::AddVelocityMeasurement(Vec2 position, double time) {
    // When the ring is full the oldest entry gives way: with the start at 0 and three entries, the
    // start moves to 1 and the new one is written to slot (1 + 2) % 3 = 0.
    if (_velocityMeasurementCount == MaxVelocityMeasurementCount) {
        _velocityMeasurementStart = (_velocityMeasurementStart + 1) % MaxVelocityMeasurementCount;
        --_velocityMeasurementCount;
    }
    const int slot = (_velocityMeasurementStart + _velocityMeasurementCount++) % MaxVelocityMeasurementCount;
    _velocityMeasurements[slot] = {position, time};
}

Vec2 MultiTouchInputModule::GetVelocity() const {
    if (_velocityMeasurementCount < 2) return {};
    const int newestSlot = (_velocityMeasurementStart + _velocityMeasurementCount - 1) % MaxVelocityMeasurementCount;
    const VelocityMeasurement& oldest = _velocityMeasurements[_velocityMeasurementStart];
    const VelocityMeasurement& newest = _velocityMeasurements[newestSlot];
    const auto seconds = static_cast<float>(newest.time - oldest.time);
    // The average over the ring, oldest to newest: x of 0, 10 and 40 at 0, 0.02 and 0.04 seconds
    // give 1000 pixels a second. Measurements at nearly the same time give zero rather than a huge
    // speed.
    return Approximately(seconds, 0) ? Vec2(0) : (newest.position - oldest.position) / seconds;
}

} // namespace Mevo
