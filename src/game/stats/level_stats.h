// What the player has done during the current experience level.
#pragma once

#include "persistence/storage/storage_dictionary.h"
#include "values/currencies.h"

#include <cstdint>
#include <string_view>

namespace Mevo {

// Nothing in here notices a change of level: the counts go on growing until someone calls Clear.
class LevelStats final : public ICanSerialize {
public:
    // Without an argument it starts from an empty dictionary, which makes all counts 0.
    explicit LevelStats(StorageDictionary storage = {});
    StorageDictionary Serialize() override;
    // Resets every count at once, including any member added to Counts later. The dictionary keeps
    // its old values until the next Serialize.
    void Clear() { _counts = {}; }

    void AddSecondsPlayed(std::uint32_t seconds) { _counts.secondsPlayed += seconds; }
    void CountNewSession() { ++_counts.sessions; }
    void EarnIAPCurrencies(const Currencies& currencies) { _counts.iapCurrencies += currencies; }
    void EarnBuildingMaterials(std::int64_t amount) { _counts.buildingMaterialsEarned += amount; }
    void CountUnlockedExpansion() { ++_counts.unlockedExpansions; }
    /// By the type text of the building's properties.
    void CountBoughtBuilding(std::string_view type) { _counts.boughtDecorationBuildings += type == "decorations"; }
    void CountIAPShopOpened() { ++_counts.iapShopOpened; }
    void CountBoughtIAPS() { ++_counts.boughtIAPS; }

    // Whole minutes, rounded down, so 59 seconds still give 0.
    std::int64_t MinutesPlayed() const { return std::int64_t(_counts.secondsPlayed / 60); }
    int Sessions() const { return _counts.sessions; }
    const Currencies& IAPCurrencies() const { return _counts.iapCurrencies; }
    std::int64_t BuildingMaterialsEarned() const { return _counts.buildingMaterialsEarned; }
    int UnlockedExpansions() const { return _counts.unlockedExpansions; }
    int BoughtDecorationBuildings() const { return _counts.boughtDecorationBuildings; }
    int IAPShopOpened() const { return _counts.iapShopOpened; }
    int BoughtIAPS() const { return _counts.boughtIAPS; }

private:
    struct Saved;
    // The numbers have no initial values of their own: the constructor relies on the field table
    // to set them. A member added here therefore needs an entry in Saved::Fields too, or it starts
    // out undefined.
    struct Counts {
        std::uint64_t secondsPlayed;
        int sessions;
        Currencies iapCurrencies;
        std::int64_t buildingMaterialsEarned;
        int unlockedExpansions;
        int boughtDecorationBuildings;
        int iapShopOpened;
        int boughtIAPS;
    };

    StorageDictionary _storage;
    Counts _counts;
};

} // namespace Mevo
