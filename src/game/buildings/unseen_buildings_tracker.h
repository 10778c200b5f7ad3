// The buildings that a level has unlocked and that the player has not yet looked at in the shop.
#pragma once

#include "engine/events/handle.h"
#include "persistence/storage/storage_dictionary.h"
#include "values/shop_category.h"

#include <array>
#include <string>
#include <vector>

namespace Mevo {

class BuildingProperties;
class Properties;
class XPLevel;

class UnseenBuildingsTracker final : public ICanSerialize, public Receiver {
public:
    enum class TypeToView { Commercial = 0, Community = 1, Decoration = 2, Residential = 3 };

    /// One that was never saved starts with the first level's buildings.
    UnseenBuildingsTracker(StorageDictionary storage, const Properties& properties, XPLevel& xpLevel);
    StorageDictionary Serialize() override;

    void AddUnseenBuilding(TypeToView viewType, std::string buildingName);
    void RemoveUnseenBuilding(TypeToView viewType, const BuildingProperties& building);
    bool IsUnseenBuilding(TypeToView viewType, const BuildingProperties& building) const;

    const std::vector<std::string>& GetUnseenBuildingNamesList(TypeToView viewType) const {
        return _unseenBuildings[int(viewType)];
    }
    int GetUnseenBuildingsCount(TypeToView viewType) const { return int(GetUnseenBuildingNamesList(viewType).size()); }
    int GetTotalUnseenBuildingsCount() const;

private:
    struct Saved;

    void OnLevelChangedEvent(std::int64_t oldLevel, std::int64_t newLevel);

    StorageDictionary _storage;
    const Properties& _properties;
    std::array<std::vector<std::string>, 4> _unseenBuildings;
};

namespace UnseenBuildingsTrackerUtils {
UnseenBuildingsTracker::TypeToView ShopCategoryToViewType(ShopCategory category);
}

} // namespace Mevo
