// The areas of world objects that can be tapped.
#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Mevo {

class Renderer;

class Collider2D : public Component {
public:
    /// Every enabled collider, oldest first.
    static std::span<Collider2D* const> All();
    /// Every enabled collider whose bounds hold the world point, oldest first. The bounds of all of them are kept side
    /// by side and brought up to date only for those that moved, so that a finger held over a town of thousands of
    /// them asks only the few beneath it.
    static void Under(Vec2 worldPoint, std::vector<const Collider2D*>& into);

    /// Moves the shape within its object.
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);

    /// In the world.
    Rect Bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;

    /// A collider is as far in front as its renderer is drawn: the one given here, else the one on its own
    /// object. Without either it lies behind all that have one.
    void SetRenderer(Renderer* renderer);
    std::uint64_t SortKey() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    /// The box around the shape, before the offset.
    const Rect& ShapeBounds() const { return _shapeBounds; }
    void SetShapeBounds(const Rect& bounds);

private:
    friend struct ColliderIndex;

    void OnTransformChanged() override { Moved(); }
    /// Its bounds are to be worked out again.
    void Moved();
    /// Asked only of points inside `_shapeBounds`.
    virtual bool ShapeContains(Vec2) const { return true; }

    /// Kept, since a held finger asks every collider of the world in every frame.
    mutable std::optional<Rect> _bounds;
    Rect _shapeBounds{};
    Vec2 _offset{};
    Handle<Renderer> _renderer;
    /// Where it stands among the enabled, whether its bounds kept there are out of date, and when it was enabled.
    int _slot = -1;
    bool _moved = false;
    std::uint64_t _enabledAs = 0;
};

/// A box about the offset.
class BoxCollider2D final : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {});

    Vec2 Size() const { return ShapeBounds().Size(); }
    void SetSize(Vec2 size);
};

/// A closed polygon, which need not be convex.
class PolygonCollider2D final : public Collider2D {
public:
    explicit PolygonCollider2D(std::vector<Vec2> path = {});

    const std::vector<Vec2>& Path() const { return _path; }
    void SetPath(std::vector<Vec2> path);

private:
    bool ShapeContains(Vec2 point) const override;

    std::vector<Vec2> _path;
};

} // namespace Mevo
