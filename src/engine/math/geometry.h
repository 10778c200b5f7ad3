// Vectors, rectangles and 2D transformations. The world and the screen both have y up.
#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Mevo {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec2i = glm::ivec2;

constexpr float Clamp01(float value) {
    return value < 0 ? 0 : value > 1 ? 1 : value;
}
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float factor) {
    return from + (to - from) * factor;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float factor) {
    return LerpUnclamped(from, to, Clamp01(factor));
}
/// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// An axis-aligned rectangle between its bottom-left and top-right corners.
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static Rect FromSize(Vec2 corner, Vec2 size) { return {corner, corner + size}; }
    static Rect FromCentre(Vec2 centre, Vec2 size) { return {centre - size / 2.0f, centre + size / 2.0f}; }

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) / 2.0f; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    bool Overlaps(const Rect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Rect Grown(float margin) const { return {min - margin, max + margin}; }

    bool operator==(const Rect&) const = default;
};

/// A 2D affine transformation: the images of the two axes and of the origin.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0, 0};

    Vec2 ApplyToVector(Vec2 vector) const { return x * vector.x + y * vector.y; }
    Vec2 Apply(Vec2 point) const { return ApplyToVector(point) + origin; }

    /// The bounds of the transformed rectangle.
    Rect Apply(const Rect& rect) const {
        const Vec2 size = glm::abs(x) * rect.Width() + glm::abs(y) * rect.Height();
        return Rect::FromCentre(Apply(rect.Centre()), size);
    }

    /// First `inner`, then this.
    Affine operator*(const Affine& inner) const {
        return {ApplyToVector(inner.x), ApplyToVector(inner.y), Apply(inner.origin)};
    }

    /// A transformation that collapses an axis has no inverse; everything then maps to the origin.
    Affine Inverse() const {
        const float determinant = x.x * y.y - y.x * x.y;
        if (determinant == 0) return {{0, 0}, {0, 0}, {0, 0}};
        Affine inverse{Vec2(y.y, -x.y) / determinant, Vec2(-y.x, x.x) / determinant};
        inverse.origin = -inverse.ApplyToVector(origin);
        return inverse;
    }

    bool operator==(const Affine&) const = default;
};

} // namespace Mevo
