// What a component hears of the player's fingers: it derives from the handler interfaces it wants, and an event
// goes to the object that was hit or to its nearest ancestor with such a component.
#pragma once

#include "engine/log/log.h"
#include "engine/math/geometry.h"
#include "engine/scene/scene_object.h"

#include <string>
#include <vector>

namespace Mevo {

struct RaycastResult {
    /// Null when nothing was hit.
    Handle<SceneObject> Object;
    /// On a screen canvas, the world is measured in screen pixels.
    Vec2 WorldPosition{};
};

struct BaseEventData {
    bool Used = false;
};

/// One finger, from its press to its release. Positions are screen pixels.
struct PointerEventData : BaseEventData {
    int PointerId = 0;
    Vec2 Position{};
    Vec2 Delta{};
    Vec2 PressPosition{};
    /// Wheel notches, for `IScrollHandler`.
    float ScrollDelta = 0;
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    /// A handler may take over the finger by putting its own object here.
    Handle<SceneObject> PointerPress;
    Handle<SceneObject> PointerClick;
    Handle<SceneObject> PointerDrag;
    Handle<SceneObject> PointerEnter;
    bool Dragging = false;
    bool EligibleForClick = false;
};

/// One or two dragging fingers, or a turn of the wheel, as a pan and a zoom.
struct PinchEventData : BaseEventData {
    Handle<SceneObject> Target;
    int Pointers = 0;
    Vec2 Center{};
    Vec2 Delta{};
    /// Pixels per second.
    Vec2 Velocity{};
    float Distance = 0;
    /// The new distance over the previous one.
    float ScaleDelta = 1;

    std::string ToString() const;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& pointer) = 0;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& pointer) = 0;
};

/// Goes to the pressed object when the finger lifts, or as soon as it starts to drag another object.
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& pointer) = 0;
};

struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& pointer) = 0;
};

/// Goes to the dragged object and to the pressed one.
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& pointer) = 0;
};

struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& pointer) = 0;
};

struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& pointer) = 0;
};

struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& pointer) = 0;
};

struct IBeginPinchHandler {
    virtual ~IBeginPinchHandler() = default;
    virtual void OnBeginPinch(PinchEventData& pinch) = 0;
};

struct IPinchHandler {
    virtual ~IPinchHandler() = default;
    virtual void OnPinch(PinchEventData& pinch) = 0;
};

struct IEndPinchHandler {
    virtual ~IEndPinchHandler() = default;
    virtual void OnEndPinch(PinchEventData& pinch) = 0;
};

namespace ExecuteEvents {

/// The object's active and enabled components that are a `Handler`, in component order.
template <class Handler>
std::vector<Handler*> HandlersOn(const SceneObject& object) {
    std::vector<Handler*> handlers;
    for (const auto& component : object.Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->IsActiveAndEnabled()) handlers.push_back(handler);
    }
    return handlers;
}

/// `object` or its nearest ancestor with a `Handler`; null when there is none.
template <class Handler>
SceneObject* FindHandler(SceneObject* object) {
    while (object && HandlersOn<Handler>(*object).empty()) object = object->Parent();
    return object;
}

/// Calls every handler on `target`, which may be null. What a handler throws is logged.
template <class Handler, class Data>
void Execute(SceneObject* target, void (Handler::*method)(Data&), Data& data) {
    if (!target) return;
    for (Handler* handler : HandlersOn<Handler>(*target)) Log::Guarded([&] { (handler->*method)(data); });
}

} // namespace ExecuteEvents

} // namespace Mevo
