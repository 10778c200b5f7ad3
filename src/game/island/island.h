// The city: the grid with its buildings, roads and land. Every change of what stands on it goes through here.
#pragma once

#include "game/buildings/building.h"
#include "game/expansions/expander.h"
#include "game/grid/tiles_file.h"
#include "game/island/camera_operator.h"
#include "game/island/population.h"
#include "game/roads/road.h"

#include <functional>
#include <optional>

namespace Mevo {

class BalloonGenerator;
class RoadAgentSpawner;

/// Its events are raised once the change has been made.
class Island final : public ICanSerialize, public INotificationProvider, public Receiver {
public:
    using BuildingList = std::vector<std::shared_ptr<Building>>;
    using RoadList = std::vector<std::shared_ptr<Road>>;
    template <class T>
    using Predicate = std::function<bool(const T&)>;

    struct Price {
        Currency cost;
        Drain drain;
    };

    /// With the balance's start buildings and roads.
    explicit Island(const CityContext& context);
    Island(StorageDictionary storage, const CityContext& context);
    ~Island() override;
    StorageDictionary Serialize() override;

    const CityContext& Context() const { return _context; }
    const TilesFile& IslandTiles() const { return _islandTiles; }
    const IsometricGrid& Grid() const { return _grid; }
    Mevo::CameraOperator& CameraOperator() { return _cameraOperator; }
    Mevo::Expander& Expander() const { return *_expander; }
    Mevo::Population& Population() const { return *_population; }
    Mevo::RoadAgentSpawner& RoadAgentSpawner() const { return *_roadAgentSpawner; }
    Mevo::BalloonGenerator& BalloonGenerator() const { return *_balloonGenerator; }

    // What stands on it, in the order of placing. An empty predicate matches all.

    const BuildingList& Buildings() const { return _buildings; }
    const RoadList& Roads() const { return _roads; }
    int BuildingCount() const { return int(_buildings.size()); }
    int RoadCount() const { return int(_roads.size()); }
    Building& GetBuilding(int index) const { return *_buildings.at(index); }
    Road& GetRoad(int index) const { return *_roads.at(index); }
    int GetBuildingCount(const Predicate<Building>& predicate) const;
    int GetBuildingCount(const BuildingProperties& kind) const;
    int GetRoadCount(const Predicate<Road>& predicate) const;
    int GetRoadCount(RoadType sharingAFlag) const;
    bool BuildingExists(const Predicate<Building>& predicate) const { return GetFirstBuilding(predicate) != nullptr; }
    bool RoadExists(const Predicate<Road>& predicate) const { return GetRoadCount(predicate) > 0; }
    Building* GetFirstBuilding(const Predicate<Building>& predicate) const;
    Building* GetRandomBuilding(const Predicate<Building>& predicate = {}) const;
    IGridObject* GetRandomGridObject(const Predicate<IGridObject>& predicate = {}) const;

    // Where there is room

    bool IsWithinBounds(const GridArea& area) const { return _grid.IsWithinBounds(area); }
    /// On unlocked land, of that surface, and free.
    bool IsOpenArea(const GridArea& area, ElementType checkElement, const IGridObject* ignoreObject = nullptr) const;
    bool IsOpenArea(GridIndex index, GridSize size, ElementType checkElement,
                    const IGridObject* ignoreObject = nullptr) const {
        return IsOpenArea({index, size}, checkElement, ignoreObject);
    }
    /// Along a side; a corner does not count.
    bool HasAdjacentRoad(const GridArea& area) const;
    /// The nearest open area; failing that, the middle of the nearest block not yet bought that could hold it.
    std::optional<GridIndex> FindFreeGridIndex(GridPoint nearGridPoint, GridSize size, ElementType elementType) const;
    /// The elements of the island that are unlocked, and those on which something stands.
    std::int64_t UsableElements() const;
    std::int64_t UsedElements() const;
    /// The share of the unlocked land that would be free with `offset` more elements in use.
    float GetFreeSpacePercentage(int offset) const;

    // Changes

    /// What one more of that kind costs: cash up to its limit, gold beyond it.
    Price PriceOf(const BuildingProperties& kind) const;
    /// Null, with nothing changed, when it cannot be paid.
    std::shared_ptr<Building> BuyAndPlaceBuilding(const BuildingProperties& kind, GridIndex index, bool isFlipped);
    void PlaceBuilding(std::shared_ptr<Building> building);
    void RemoveBuilding(Building& building);
    /// Throws std::invalid_argument for a place where it cannot stand.
    void MoveBuilding(Building& building, GridIndex newIndex);
    void PlaceRoad(std::shared_ptr<Road> road);
    void RemoveRoad(Road& road);
    /// Raises both road events, but the buildings beside it never lose their road.
    void ReplaceRoad(Road& road, std::shared_ptr<Road> replacement);

    // How the views show it

    bool ShowUpgradeLevelBalloons() const { return _showUpgradeLevelBalloons; }
    void SetShowUpgradeLevelBalloons(bool show);
    bool HideBuildingSprites() const { return _hideBuildingSprites; }
    void SetHideBuildingSprites(bool hide);

    /// One for the moment when the last shop has its profit ready.
    std::vector<NotificationData> GetNotifications() override;

    Event<Building&> BuildingAddedEvent;
    Event<Building&> ConstructionStateChangedEvent;
    Event<Building&> UpgradeStateChangedEvent;
    Event<Building&> BuildingRemovedEvent;
    /// With its old index.
    Event<Building&, GridIndex> BuildingMovedEvent;
    Event<Road&> RoadAddedEvent;
    Event<Road&> RoadRemovedEvent;
    Event<bool> ShowUpgradeLevelBalloonsEvent;
    Event<bool> HideBuildingSpritesEvent;

private:
    struct Saved;

    ExpanderContext LandContext() const;
    void StartLife();
    void LayOutStart();
    /// What did not fit on the grid as the town was restored, told once for all.
    struct OffTheGrid {
        int count = 0;
        std::string first;

        void Note(std::optional<std::string> failure);
        void Tell() const;
    };

    void Restore(StorageDictionary building, OffTheGrid& offTheGrid);
    void Enter(std::shared_ptr<Building> building, OffTheGrid* offTheGrid = nullptr);
    void FollowConstruction(Building& building);
    void FollowUpgrades(Building& building);
    void TakeOut(Road& road);
    void UpdateRoadFlagsAround(GridIndex index) const;
    void OnExpansionUnlocked(const Expansion& expansion) const;

    CityContext _context;
    StorageDictionary _storage;
    TilesFile _islandTiles;
    IsometricGrid _grid;
    BuildingList _buildings;
    /// Stored buildings that this balance does not know; they are written back as they were.
    std::vector<StorageDictionary> _unknownBuildings;
    RoadList _roads;
    Mevo::CameraOperator _cameraOperator;
    std::unique_ptr<Mevo::Expander> _expander;
    std::unique_ptr<Mevo::Population> _population;
    std::unique_ptr<Mevo::RoadAgentSpawner> _roadAgentSpawner;
    std::unique_ptr<Mevo::BalloonGenerator> _balloonGenerator;
    bool _showUpgradeLevelBalloons = false;
    bool _hideBuildingSprites = false;
};

} // namespace Mevo
