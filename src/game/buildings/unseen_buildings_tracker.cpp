#include "game/buildings/unseen_buildings_tracker.h"

#include "engine/log/log.h"
#include "game/economy/xp_level.h"
#include "properties/properties.h"

#include <algorithm>

namespace Mevo {

using TypeToView = UnseenBuildingsTracker::TypeToView;

namespace {

std::string KeyOf(std::size_t viewType) {
    return "UnseenBuildingsListKey" + std::to_string(viewType);
}

} // namespace

UnseenBuildingsTracker::UnseenBuildingsTracker(StorageDictionary storage, const Properties& properties,
                                               XPLevel& xpLevel)
    : _storage(storage), _properties(properties) {
    bool wasSaved = false;
    for (std::size_t type = 0; type < _unseenBuildings.size(); ++type) {
        wasSaved |= storage.Contains(KeyOf(type));
        _unseenBuildings[type] = storage.GetList<std::string>(KeyOf(type));
    }
    xpLevel.LevelChangedEvent.Subscribe(this, &UnseenBuildingsTracker::OnLevelChangedEvent);
    if (!wasSaved && xpLevel.CurrentLevelXP() == 0) OnLevelChangedEvent(xpLevel.Level() - 1, xpLevel.Level());
}

StorageDictionary UnseenBuildingsTracker::Serialize() {
    for (std::size_t type = 0; type < _unseenBuildings.size(); ++type)
        _storage.Set(KeyOf(type), _unseenBuildings[type]);
    return _storage;
}

void UnseenBuildingsTracker::AddUnseenBuilding(TypeToView viewType, std::string buildingName) {
    _unseenBuildings[int(viewType)].push_back(std::move(buildingName));
}

void UnseenBuildingsTracker::RemoveUnseenBuilding(TypeToView viewType, const BuildingProperties& building) {
    auto& names = _unseenBuildings[int(viewType)];
    if (const auto found = std::ranges::find(names, building.BuildingName()); found != names.end()) names.erase(found);
}

bool UnseenBuildingsTracker::IsUnseenBuilding(TypeToView viewType, const BuildingProperties& building) const {
    return std::ranges::count(GetUnseenBuildingNamesList(viewType), building.BuildingName()) > 0;
}

int UnseenBuildingsTracker::GetTotalUnseenBuildingsCount() const {
    std::size_t total = 0;
    for (const auto& names : _unseenBuildings) total += names.size();
    return int(total);
}

void UnseenBuildingsTracker::OnLevelChangedEvent(std::int64_t oldLevel, std::int64_t newLevel) {
    const auto mark = [&](TypeToView viewType, const auto& buildings) {
        for (const BuildingProperties* building : buildings)
            if (building->UnlockLevel() > oldLevel && building->UnlockLevel() <= newLevel)
                AddUnseenBuilding(viewType, building->BuildingName());
    };
    mark(TypeToView::Residential, _properties.ResidentialBuildingProperties());
    mark(TypeToView::Commercial, _properties.CommercialBuildingProperties());
    mark(TypeToView::Community, _properties.CommunityBuildingProperties());
    mark(TypeToView::Decoration, _properties.DecorationBuildingProperties());
}

TypeToView UnseenBuildingsTrackerUtils::ShopCategoryToViewType(ShopCategory category) {
    switch (category) {
    case ShopCategory::Residential: return TypeToView::Residential;
    case ShopCategory::Commercial: return TypeToView::Commercial;
    case ShopCategory::Community: return TypeToView::Community;
    case ShopCategory::Decoration: return TypeToView::Decoration;
    default:
        Log::Error("Shop Category of Type {} not yet set as TypeToView Type", int(category));
        return TypeToView::Commercial;
    }
}

} // namespace Mevo
