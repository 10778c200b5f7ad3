// One element of road or path; with two types, a crossing.
#pragma once

#include "game/grid/grid_object.h"
#include "game/roads/road_tile.h"
#include "persistence/storage/storage_dictionary.h"

#include <memory>
#include <optional>

namespace Mevo {

class Island;

/// Keeps its shape in step with its neighbours through the island's road events. Never moves or flips.
class Road final : public IGridObject, public ICanSerialize, public std::enable_shared_from_this<Road> {
public:
    Road(Island& island, GridIndex index, RoadType type, int variation);
    explicit Road(StorageDictionary storage);
    void ResolveDependencies(Island& island);
    StorageDictionary Serialize() override;

    Mevo::ElementType ElementType() const override { return ElementType::Land; }
    GridArea Area() const override { return {_index, GridSize::One()}; }
    bool IsFlipped() const override { return false; }

    RoadType Type() const { return _type; }
    int Variation() const { return _variation; }
    bool IsCrossing() const { return EnumExtentions::NumberOfTypes(_type) > 1; }

    const RoadTile& Tile();
    /// Whether the shape changed.
    bool CalculateTile();
    bool IsNeighbor(const Road& road) const { return _index.IsNeighbor(road._index); }
    RoadType FindRoadTypeInDirection(Direction direction) const;

    Event<> TileChangedEvent;

private:
    struct Saved;

    void OnRoadAdded(Road& road);
    void OnRoadRemoved(Road& road);

    StorageDictionary _storage;
    Island* _island = nullptr;
    GridIndex _index;
    RoadType _type = RoadType::Road;
    int _variation = 1;
    std::optional<RoadTile> _tile;
};

} // namespace Mevo
