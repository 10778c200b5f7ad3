/*
 * Keeps a renderer's entry in the engine's render queue in step with its object, and packs its
 * sorting settings into one comparable number. Enabling adds it to the queue, unless a canvas at
 * or above its object draws it, while disabling or destroying takes it out. Setters and object
 * hooks flag its slot there, and without a queue they just count the change.
 */
#include "engine/graphics/scene/renderer.h"

#include "engine/engine.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <limits>

namespace Mevo {
namespace {

struct RendererCount {
    std::uint32_t value = 0;
};

/// Of all engines, as only the main thread enables and disables renderers.
std::uint64_t rendererChanges = 0;

template <typename T>
T ClampTo(int value) {
    return static_cast<T>(std::clamp<int>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Shifts a signed range to start at zero, so that negative values sort below positive ones once
// packed as unsigned: for 8 bits, -128 gives 0, 0 gives 128 and 127 gives 255.
template <typename T>
std::uint64_t AboveLowest(T value) {
    return static_cast<std::uint64_t>(value - std::numeric_limits<T>::min());
}

bool IsInCanvas(const SceneObject& object) {
    for (const SceneObject* above = &object; above != nullptr; above = above->Parent()) {
        for (const auto& component : above->Components()) {
            const auto* renderer = dynamic_cast<const Renderer*>(component.get());
            if (renderer != nullptr && renderer->DrawsDescendants()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

Renderer::Renderer() : _age(++Engine::State<RendererCount>().value) {}

Renderer::~Renderer() {
    ++rendererChanges;
    LeaveQueue();
}

void Renderer::SetSpace(RenderSpace space) {
    _space = space;
    InvalidateBounds();
}

void Renderer::SetSortingLayer(int layer) {
    _sortingLayer = ClampTo<std::int8_t>(layer);
    InvalidateBounds();
}

void Renderer::SetSortingOrder(int order) {
    _sortingOrder = ClampTo<std::int16_t>(order);
    InvalidateBounds();
}

// Space takes the bits from 56, layer 48 to 55, order 32 to 47 and age the lowest 32. World, layer
// 0, order 0 and age 5 give 0x0080800000000005.
std::uint64_t Renderer::SortKey() const {
    return static_cast<std::uint64_t>(_space) << 56 | AboveLowest(_sortingLayer) << 48 |
           AboveLowest(_sortingOrder) << 32 | _age;
}

void Renderer::InvalidateBounds() {
    ++_boundsChanges;
    if (_queue != nullptr) {
        _queue->MarkChanged(_slot, true);
    }
}

void Renderer::MarkDrawingChanged() {
    if (_queue != nullptr) {
        _queue->MarkChanged(_slot, false);
    }
}

void Renderer::OnEnabled() {
    ++rendererChanges;
    if (_queue == nullptr && (DrawsDescendants() || !IsInCanvas(Object()))) {
        Engine::State<RenderQueue>().Add(*this);
    }
}

void Renderer::OnDisabled() {
    ++rendererChanges;
    LeaveQueue();
}

// Leaves first, since OnEnabled adds nothing while a queue is set, and the new ancestors may
// include a canvas. The qualified call keeps a derived class's override from running again.
void Renderer::OnParentChanged() {
    if (IsActiveAndEnabled()) {
        LeaveQueue();
        Renderer::OnEnabled();
    }
}

void Renderer::OnTransformChanged() {
    InvalidateBounds();
}

void Renderer::OnLayerChanged() {
    InvalidateBounds();
}

std::uint64_t RenderQueue::RendererChanges() {
    return rendererChanges;
}

void Renderer::LeaveQueue() {
    if (_queue != nullptr) {
        _queue->Remove(*this);
    }
}

} // namespace Mevo
