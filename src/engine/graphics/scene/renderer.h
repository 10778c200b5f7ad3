// The base of every component that is drawn.
#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace Mevo {

class DrawList;
class RenderQueue;

/// The world is seen through the camera. Screen space lies above it and is measured in pixels from the bottom left.
enum class RenderSpace : std::uint8_t { World, Screen };

/// Renderers are drawn by space, then sorting layer, then sorting order, then age: the highest ends up on top.
class Renderer : public Component {
public:
    ~Renderer() override;

    RenderSpace Space() const { return _space; }
    void SetSpace(RenderSpace space);
    int SortingLayer() const { return _sortingLayer; }
    /// Clamped to 8 signed bits.
    void SetSortingLayer(int layer);
    int SortingOrder() const { return _sortingOrder; }
    /// Clamped to 16 signed bits.
    void SetSortingOrder(int order);
    /// Whatever has the greater key is drawn later.
    std::uint64_t SortKey() const;

    /// The box in world coordinates around all that Draw adds. The queue keeps it until the object moves or
    /// InvalidateBounds is called. Nothing in screen space is culled.
    virtual Rect Bounds() const = 0;
    virtual void Draw(DrawList& list) = 0;
    /// True for a canvas. Other renderers at or below its object are left out of the queue: it calls their Draw
    /// itself, in the order of its hierarchy.
    virtual bool DrawsDescendants() const { return false; }
    /// True when Draw adds one quad at most, through the list's view whatever is in sight, and whatever changes it
    /// calls InvalidateBounds or MarkDrawingChanged: then, until one of them is called, the queue hands out what Draw
    /// added before, at the world's offset of the frame, without asking again.
    virtual bool MarksItsChanges() const { return false; }
    /// It was in the camera's sight, or on the screen, when the last frame was built.
    bool IsInSight() const;
    /// Goes up whenever its bounds may have changed: it moved, or InvalidateBounds was called.
    std::uint32_t BoundsChanges() const { return _boundsChanges; }

protected:
    Renderer();

    void InvalidateBounds();
    /// What Draw adds may have changed, but not the bounds.
    void MarkDrawingChanged();

    // Overrides must call these.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;
    void OnTransformChanged() override;
    void OnLayerChanged() override;

private:
    friend class RenderQueue;

    void LeaveQueue();

    RenderQueue* _queue = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _age;
    std::int16_t _sortingOrder = 0;
    std::int8_t _sortingLayer = 0;
    RenderSpace _space = RenderSpace::World;
    std::uint32_t _boundsChanges = 0;
};

} // namespace Mevo
