// Positions and extents on the island's isometric grid, whose axes are U (towards NW) and V (towards NE).
#pragma once

#include "values/direction.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

namespace Mevo {

class StorageDictionary;
struct GridPoint;

/// The position of one element.
struct GridIndex {
    static constexpr const char* UKey = "U";
    static constexpr const char* VKey = "V";

    int U = 0;
    int V = 0;

    constexpr GridIndex() = default;
    constexpr GridIndex(int u, int v) : U(u), V(v) {}
    /// The element under the point.
    explicit GridIndex(GridPoint point);
    explicit GridIndex(const StorageDictionary& storage);

    static constexpr GridIndex Invalid() { return {-1, -1}; }
    constexpr bool IsInvalid() const { return U < 0 || V < 0; }

    /// Two flags give a diagonal neighbour; of an opposite pair NW and NE win.
    GridIndex GetNeighbor(Direction direction) const;
    /// Whether the two share a side.
    bool IsNeighbor(GridIndex other) const;

    StorageDictionary Serialize() const;
    std::string ToString() const;
    constexpr std::size_t GetHashCode() const { return static_cast<std::size_t>(U + std::int64_t{1000} * V); }
    bool operator==(const GridIndex&) const = default;
};

/// A fractional position; the centre of element (u, v) is (u + 0.5, v + 0.5).
struct GridPoint {
    float U = 0;
    float V = 0;

    constexpr GridPoint() = default;
    constexpr GridPoint(float u, float v) : U(u), V(v) {}
    explicit GridPoint(glm::vec2 vector) : U(vector.x), V(vector.y) {}
    constexpr explicit GridPoint(GridIndex index) : U(static_cast<float>(index.U)), V(static_cast<float>(index.V)) {}

    /// Clamps t to 0..1.
    static GridPoint Lerp(GridPoint a, GridPoint b, float t);
    float DistanceTo(GridPoint other) const;
    /// Very slightly shorter than 1, so that the zero point needs no special case.
    GridPoint Normalized() const;

    std::string ToString() const;
    bool operator==(const GridPoint&) const = default;
};

constexpr GridPoint operator+(GridPoint a, GridPoint b) {
    return {a.U + b.U, a.V + b.V};
}
constexpr GridPoint operator-(GridPoint a, GridPoint b) {
    return {a.U - b.U, a.V - b.V};
}
constexpr GridPoint operator+(GridPoint point, GridIndex index) {
    return point + GridPoint(index);
}
constexpr GridPoint operator+(GridIndex index, GridPoint point) {
    return point + index;
}
constexpr GridPoint operator*(GridPoint point, float factor) {
    return {point.U * factor, point.V * factor};
}
constexpr GridPoint operator*(float factor, GridPoint point) {
    return point * factor;
}
constexpr GridPoint operator/(GridPoint point, float divisor) {
    return {point.U / divisor, point.V / divisor};
}

/// An extent in elements.
struct GridSize {
    int U = 0;
    int V = 0;

    constexpr GridSize() = default;
    constexpr GridSize(int u, int v) : U(u), V(v) {}

    static constexpr GridSize One() { return {1, 1}; }
    static constexpr GridSize Zero() { return {0, 0}; }

    constexpr bool IsInvalid() const { return U < 0 || V < 0; }
    constexpr GridPoint Half() const { return GridPoint(GridIndex(U, V)) * 0.5f; }
    /// The number of elements covered.
    constexpr std::int64_t Magnitude() const { return std::int64_t{U} * V; }

    std::string ToString() const;
    constexpr std::size_t GetHashCode() const { return GridIndex(U, V).GetHashCode(); }
    bool operator==(const GridSize&) const = default;
};

/// A rectangle of elements. Iterating yields each covered index, U running fastest.
struct GridArea {
    class Iterator;

    /// The element with the smallest U and V.
    GridIndex Index;
    GridSize Size;

    constexpr GridArea() = default;
    constexpr GridArea(GridIndex index, GridSize size) : Index(index), Size(size) {}

    constexpr GridPoint Center() const { return Index + Size.Half(); }
    /// The far corner.
    constexpr GridPoint Top() const { return GridPoint(GridIndex(Index.U + Size.U, Index.V + Size.V)); }

    /// Whether the rectangle lies wholly inside this area. An invalid index never does.
    bool IsWithinBounds(int u, int v, int w = 1, int h = 1) const;
    bool IsWithinBounds(int u, int v, GridSize size) const { return IsWithinBounds(u, v, size.U, size.V); }
    bool IsWithinBounds(GridIndex index, GridSize size = GridSize::One()) const;
    bool IsWithinBounds(GridPoint point) const { return IsWithinBounds(GridIndex(point)); }
    bool IsWithinBounds(const GridArea& area) const { return IsWithinBounds(area.Index, area.Size); }

    /// Whether the rectangle shares an element with this area. An invalid index never does, but an area at one may.
    bool IsOverlapping(int u, int v, int w = 1, int h = 1) const;
    bool IsOverlapping(GridIndex index) const { return !index.IsInvalid() && IsOverlapping(index.U, index.V); }
    bool IsOverlapping(GridPoint point) const { return IsOverlapping(GridIndex(point)); }
    bool IsOverlapping(const GridArea& area) const;

    Iterator begin() const;
    Iterator end() const;

    std::string ToString() const;
    constexpr std::size_t GetHashCode() const { return Index.GetHashCode() + Size.GetHashCode(); }
    bool operator==(const GridArea&) const = default;
};

class GridArea::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = GridIndex;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = GridIndex;

    Iterator() = default;
    Iterator(GridIndex rowStart, int width) : _rowStart(rowStart), _width(width) {}

    GridIndex operator*() const { return {_rowStart.U + _column, _rowStart.V}; }

    Iterator& operator++() {
        if (++_column == _width) {
            _column = 0;
            ++_rowStart.V;
        }
        return *this;
    }

    Iterator operator++(int) {
        const Iterator before = *this;
        ++*this;
        return before;
    }

    bool operator==(const Iterator&) const = default;

private:
    GridIndex _rowStart;
    int _width = 0;
    int _column = 0;
};

inline GridArea::Iterator GridArea::begin() const {
    return {Index, Size.U};
}

inline GridArea::Iterator GridArea::end() const {
    return Size.U > 0 && Size.V > 0 ? Iterator({Index.U, Index.V + Size.V}, Size.U) : begin();
}

template <>
inline constexpr bool IsPrintable<GridIndex> = true;
template <>
inline constexpr bool IsPrintable<GridPoint> = true;
template <>
inline constexpr bool IsPrintable<GridSize> = true;
template <>
inline constexpr bool IsPrintable<GridArea> = true;

} // namespace Mevo

template <>
struct std::hash<Mevo::GridIndex> {
    std::size_t operator()(Mevo::GridIndex index) const noexcept { return index.GetHashCode(); }
};
