/*
 * Keeps four lists of building names, one for each view of the shop, indexed by the number of
 * TypeToView. A rise in level adds the buildings it unlocks, and RemoveUnseenBuilding takes a name
 * off again. The lists are restored from storage first and only then filled for a new player,
 * since that step depends on whether anything was stored.
 */
#include "game/buildings/unseen_buildings_tracker.h"

#include "engine/log/log.h"
#include "game/economy/xp_level.h"
#include "persistence/storage/stored_field.h"
#include "properties/properties.h"

#include <algorithm>

namespace Mevo {

using TypeToView = UnseenBuildingsTracker::TypeToView;

// Each key is tied to its view by name and not worked out from the enum's number. Changing a key
// would leave the list saved under the old one unread.
struct UnseenBuildingsTracker::Saved {
    using Names = std::vector<std::string>;

    template <TypeToView Type>
    static Names Get(const UnseenBuildingsTracker& tracker) {
        return tracker._unseenBuildings[int(Type)];
    }
    template <TypeToView Type>
    static void Put(UnseenBuildingsTracker& tracker, Names names) {
        tracker._unseenBuildings[int(Type)] = std::move(names);
    }

    static constexpr FieldList Fields{
        Field<UnseenBuildingsTracker>(StoredField<Names>{"UnseenBuildingsListKey0"}, &Get<TypeToView::Commercial>,
                                      &Put<TypeToView::Commercial>),
        Field<UnseenBuildingsTracker>(StoredField<Names>{"UnseenBuildingsListKey1"}, &Get<TypeToView::Community>,
                                      &Put<TypeToView::Community>),
        Field<UnseenBuildingsTracker>(StoredField<Names>{"UnseenBuildingsListKey2"}, &Get<TypeToView::Decoration>,
                                      &Put<TypeToView::Decoration>),
        Field<UnseenBuildingsTracker>(StoredField<Names>{"UnseenBuildingsListKey3"}, &Get<TypeToView::Residential>,
                                      &Put<TypeToView::Residential>)};
};

UnseenBuildingsTracker::UnseenBuildingsTracker(StorageDictionary storage, const Properties& properties,
                                               XPLevel& xpLevel)
    : _storage(storage), _properties(properties) {
    Saved::Fields.Restore(storage, *this);
    xpLevel.LevelChangedEvent.Subscribe(this, &UnseenBuildingsTracker::OnLevelChangedEvent);
    // Level changes are the only other source of marks here, so the buildings of the starting
    // level need this call. At level 1 it passes (0, 1) and marks those that unlock at 1. With a
    // stored list, or with experience already gained in the level, nothing is added.
    if (!Saved::Fields.IsAnyIn(storage) && xpLevel.CurrentLevelXP() == 0)
        OnLevelChangedEvent(xpLevel.Level() - 1, xpLevel.Level());
}

StorageDictionary UnseenBuildingsTracker::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

void UnseenBuildingsTracker::AddUnseenBuilding(TypeToView viewType, std::string buildingName) {
    // Appends without looking for the name. One added twice counts twice in the totals and takes
    // two removals.
    _unseenBuildings[int(viewType)].push_back(std::move(buildingName));
}

void UnseenBuildingsTracker::RemoveUnseenBuilding(TypeToView viewType, const BuildingProperties& building) {
    auto& names = _unseenBuildings[int(viewType)];
    // Erases the first match only, and a name that is not listed changes nothing.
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

// Marks the levels above the old one up to and including the new one. Going from 3 to 5 marks
// buildings that unlock at 4 and 5 but not at 3, so a jump skips none and successive rises mark
// none twice. When the new level is not higher, nothing matches.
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

// Matches by name, so the two enums need not share their numbers.
TypeToView UnseenBuildingsTrackerUtils::ShopCategoryToViewType(ShopCategory category) {
    switch (category) {
    case ShopCategory::Residential: return TypeToView::Residential;
    case ShopCategory::Commercial: return TypeToView::Commercial;
    case ShopCategory::Community: return TypeToView::Community;
    case ShopCategory::Decoration: return TypeToView::Decoration;
    // A category without a view is logged, and the value returned is still a valid index into the
    // lists.
    default:
        Log::Error("Shop Category of Type {} not yet set as TypeToView Type", int(category));
        return TypeToView::Commercial;
    }
}

} // namespace Mevo
