/*
 * Does the arithmetic for positions, sizes and rectangles on the grid. Points are floored to
 * elements, and rectangles are compared by exclusive ends computed in 64 bits. Restoring and
 * serializing an index share one field list, so both use the same keys.
 */
#include "values/grid.h"

#include "persistence/storage/stored_field.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Mevo {
namespace {

// A coordinate too large for any grid, or no number at all, gives an invalid index.
int Floor(float coordinate) {
    // The comparison is also false for NaN, and it keeps out values whose cast to int would be
    // undefined. Flooring puts -0.5 in element -1, where truncation would give 0.
    return std::abs(coordinate) < 0x1p31f ? static_cast<int>(std::floor(coordinate)) : -1;
}

// One past the last element; wide, because positions and sizes come from the balance and from saves.
std::int64_t End(int start, int length) {
    return std::int64_t{start} + length;
}

// Far beyond any island, yet near enough to zero that no sum of a position and a size overflows.
constexpr int FarthestStoredCoordinate = 1 << 20;
constexpr auto StoredCoordinates = Within(-FarthestStoredCoordinate, FarthestStoredCoordinate);
constexpr FieldList Coordinates{Field(&GridIndex::U, GridIndex::UKey, -1, StoredCoordinates),
                                Field(&GridIndex::V, GridIndex::VKey, -1, StoredCoordinates)};

int Step(Direction direction, Direction forward, Direction backward) {
    if (EnumExtentions::Contains(direction, forward)) {
        return 1;
    }
    return EnumExtentions::Contains(direction, backward) ? -1 : 0;
}

} // namespace

GridIndex::GridIndex(GridPoint point) : U(Floor(point.U)), V(Floor(point.V)) {}

GridIndex::GridIndex(const StorageDictionary& storage) {
    Coordinates.Restore(storage, *this);
}

// Each axis is stepped separately, so NW | NE takes (2, 3) to (3, 4), and None returns the same
// index.
GridIndex GridIndex::GetNeighbor(Direction direction) const {
    return {U + Step(direction, Direction::NW, Direction::SE), V + Step(direction, Direction::NE, Direction::SW)};
}

bool GridIndex::IsNeighbor(GridIndex other) const {
    // A diagonal neighbour gives 1 + 1 = 2 and the element itself gives 0, so neither counts.
    return std::abs(U - other.U) + std::abs(V - other.V) == 1;
}

StorageDictionary GridIndex::Serialize() const {
    StorageDictionary storage;
    Coordinates.Write(storage, *this);
    return storage;
}

std::string GridIndex::ToString() const {
    return fmt::format("({}, {})", U, V);
}

GridPoint GridPoint::Lerp(GridPoint a, GridPoint b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float GridPoint::DistanceTo(GridPoint other) const {
    const GridPoint delta = other - *this;
    return std::sqrt(delta.U * delta.U + delta.V * delta.V);
}

GridPoint GridPoint::Normalized() const {
    // The distance to the origin is the length; the small addend keeps the divisor above zero.
    return *this / (DistanceTo({}) + 0.00005f);
}

std::string GridPoint::ToString() const {
    return fmt::format("({}, {})", U, V);
}

std::string GridSize::ToString() const {
    return fmt::format("({}x{})", U, V);
}

bool GridArea::IsWithinBounds(int u, int v, int w, int h) const {
    // A rectangle may end exactly at the edge: with Index.U 2 and Size.U 3 the end is 5, so u = 4
    // fits with w = 1 but not with w = 2.
    return u >= Index.U && v >= Index.V && End(u, w) <= End(Index.U, Size.U) && End(v, h) <= End(Index.V, Size.V);
}

bool GridArea::IsWithinBounds(GridIndex index, GridSize size) const {
    // Without the first check, an area that starts below zero would accept negative indices.
    return !index.IsInvalid() && IsWithinBounds(index.U, index.V, size);
}

bool GridArea::IsOverlapping(int u, int v, int w, int h) const {
    // The comparisons are strict, so rectangles that merely touch share nothing: one ending at 3
    // does not overlap one starting at 3.
    return Index.U < End(u, w) && u < End(Index.U, Size.U) && Index.V < End(v, h) && v < End(Index.V, Size.V);
}

bool GridArea::IsOverlapping(const GridArea& area) const {
    return IsOverlapping(area.Index.U, area.Index.V, area.Size.U, area.Size.V);
}

std::string GridArea::ToString() const {
    return fmt::format("({};{})", Index, Size);
}

} // namespace Mevo
