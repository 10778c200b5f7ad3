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
    void OnTransformChanged() override { _bounds.reset(); }
    /// Asked only of points inside `_shapeBounds`.
    virtual bool ShapeContains(Vec2) const { return true; }

    /// Kept, since a held finger asks every collider of the world in every frame.
    mutable std::optional<Rect> _bounds;
    Rect _shapeBounds{};
    Vec2 _offset{};
    Handle<Renderer> _renderer;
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
