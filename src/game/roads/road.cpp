/*
 * Keeps one road element and its tile, which is worked out from the neighbours on the grid. The
 * tile is made at first use and again whenever a neighbour is added or removed, and listeners hear
 * of it only if it differs.
 */
#include "game/roads/road.h"

#include "game/grid/isometric_grid.h"
#include "game/island/island.h"
#include "persistence/storage/stored_field.h"

namespace Mevo {

struct Road::Saved {
    static constexpr FieldList Fields{
        Field(&Road::_index, "Index"),
        Field(&Road::_type, "Type", RoadType::Road, Within(RoadType::Road, RoadType::All)),
        Field(&Road::_variation, "Variation", 1)};
};

Road::Road(Island& island, GridIndex index, RoadType type, int variation)
    : _index(index), _type(type), _variation(variation) {
    if (EnumExtentions::NumberOfTypes(type) > 2) Log::Error("Road cannot have more then 2 different RoadTypes.");
    ResolveDependencies(island);
}

// Restores the saved fields but has no island yet. ResolveDependencies must run before Tile or
// CalculateTile, which read the grid through it.
Road::Road(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
}

void Road::ResolveDependencies(Island& island) {
    _island = &island;
    island.RoadAddedEvent.Subscribe(this, &Road::OnRoadAdded);
    island.RoadRemovedEvent.Subscribe(this, &Road::OnRoadRemoved);
}

StorageDictionary Road::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

const RoadTile& Road::Tile() {
    if (!_tile) CalculateTile();
    return *_tile;
}

bool Road::CalculateTile() {
    const RoadTile tile{.Center = _type,
                        .NE = FindRoadTypeInDirection(Direction::NE),
                        .SW = FindRoadTypeInDirection(Direction::SW),
                        .SE = FindRoadTypeInDirection(Direction::SE),
                        .NW = FindRoadTypeInDirection(Direction::NW),
                        .Variation = _variation};
    // The exchange returns the old tile for the comparison. An empty one differs from any tile, so
    // the first calculation reports a change.
    return std::exchange(_tile, tile) != tile;
}

RoadType Road::FindRoadTypeInDirection(Direction direction) const {
    const Road* neighbour = _island->Grid().Find<Road>(_index.GetNeighbor(direction));
    return neighbour ? neighbour->_type : RoadType::None;
}

// Also serves removals, since the tile is read anew from the grid either way. The grid must
// therefore be up to date when the event is raised.
void Road::OnRoadAdded(Road& road) {
    if (IsNeighbor(road) && CalculateTile()) TileChangedEvent.Raise();
}

// A road's own removal ends its subscriptions, so it no longer reacts to changes around its former
// place.
void Road::OnRoadRemoved(Road& road) {
    if (&road != this) return OnRoadAdded(road);
    _island->RoadAddedEvent.UnsubscribeAll(this);
    _island->RoadRemovedEvent.UnsubscribeAll(this);
}

} // namespace Mevo
