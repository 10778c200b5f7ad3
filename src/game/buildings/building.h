// One building on the island: its place, its construction site, its level, and the part that gives it its role.
#pragma once

#include "game/buildings/commercial_building.h"
#include "game/buildings/construction_site.h"
#include "game/buildings/happiness_building.h"
#include "game/buildings/residential_building.h"
#include "game/buildings/upgrade_level.h"
#include "game/grid/grid_object.h"
#include "properties/objects/building_properties.h"

namespace Mevo {

class BaseCurrencyProperties;
class Island;

/// Always made with make_shared, by the island: views and requests may hold one that has since been demolished.
class Building final : public IGridObject, public ICanSerialize, public std::enable_shared_from_this<Building> {
public:
    /// A new one starts its timer and earns its experience at once.
    Building(const BuildingProperties& props, ConstructionState state, GridIndex index, bool isFlipped, bool unlocked,
             Mevo::Island& island);
    /// A stored one, whose timers go on.
    Building(const BuildingProperties& props, StorageDictionary storage, Mevo::Island& island);
    StorageDictionary Serialize() override;

    /// What the island must know of a stored building before it builds it. RequireStored throws MissingKeyError for
    /// one that lacks what every save writes, of a kind that the balance knows or not.
    static const StorageDictionary& RequireStored(const StorageDictionary& storage);
    static GridIndex StoredIndex(const StorageDictionary& storage);
    static std::string StoredName(const StorageDictionary& storage);
    static bool IsStoredAsDemolished(const StorageDictionary& storage);

    const BuildingProperties& Props() const { return _props; }
    Mevo::Island& Island() const { return _island; }
    const CityContext& Context() const;

    Mevo::ElementType ElementType() const override { return _props.SurfaceType(); }
    GridArea Area() const override { return _area; }
    bool IsFlipped() const override { return _isFlipped; }
    /// These raise their event also when nothing changes.
    void SetArea(GridArea area);
    void MoveTo(GridIndex index) { SetArea({index, _area.Size}); }
    void SetFlippedState(bool isFlipped);
    void Flip() { SetFlippedState(!_isFlipped); }

    /// Whether the land under it is the player's.
    bool Unlocked() const { return _unlocked; }
    void Unlock();
    /// Always true for a building that needs none.
    bool HasRoad() const { return _hasRoad; }
    void SetHasRoad(bool hasRoad);

    ConstructionSite& Construction() { return _construction; }
    const ConstructionSite& Construction() const { return _construction; }
    Mevo::UpgradeLevel& UpgradeLevel() { return _upgradeLevel; }
    const Mevo::UpgradeLevel& UpgradeLevel() const { return _upgradeLevel; }
    bool IsCompleted() const { return _construction.State() == ConstructionState::Completed; }

    /// Null unless it is of that kind.
    ResidentialBuilding* Residential() const { return _residential.get(); }
    CommercialBuilding* Commercial() const { return _commercial.get(); }
    CommunityBuilding* Community() const { return _community.get(); }
    DecorationBuilding* Decoration() const { return _decoration.get(); }

    bool CanProduceCurrency(const BaseCurrencyProperties& currency) const;

    Event<Building&> BuildingUnlockedEvent;
    Event<Building&, bool> BuildingHasRoadEvent;

private:
    struct Saved;

    Building(const BuildingProperties& props, StorageDictionary storage, GridIndex index, Mevo::Island& island);
    void MakePartOfItsKind();

    const BuildingProperties& _props;
    Mevo::Island& _island;
    StorageDictionary _storage;
    GridArea _area;
    bool _isFlipped;
    bool _unlocked;
    bool _hasRoad;
    ConstructionSite _construction;
    Mevo::UpgradeLevel _upgradeLevel;
    std::unique_ptr<ResidentialBuilding> _residential;
    std::unique_ptr<CommercialBuilding> _commercial;
    std::unique_ptr<CommunityBuilding> _community;
    std::unique_ptr<DecorationBuilding> _decoration;
};

} // namespace Mevo
