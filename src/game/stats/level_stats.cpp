/*
 * Loads and saves the counts of the current level through one table of fields, which the
 * constructor reads and Serialize writes.
 */
#include "game/stats/level_stats.h"

#include "persistence/storage/stored_field.h"

namespace Mevo {

// The pointers lead into Counts, the struct that Clear resets, and not into the class itself. The
// keys must keep their exact spelling, capitals included, or counts already saved are no longer
// found.
struct LevelStats::Saved {
    static constexpr FieldList Fields{
        Field(&Counts::secondsPlayed, "secondsPlayed"),
        Field(&Counts::sessions, "sessionCount", 0, UsableCounts),
        Field(&Counts::iapCurrencies, "iapCurrencies"),
        Field(&Counts::buildingMaterialsEarned, "buildingMaterialsEarned"),
        Field(&Counts::unlockedExpansions, "unlockedExpansions", 0, UsableCounts),
        Field(&Counts::boughtDecorationBuildings, "boughtDecorationBuildings", 0, UsableCounts),
        Field(&Counts::iapShopOpened, "IAPShopOpened", 0, UsableCounts),
        Field(&Counts::boughtIAPS, "boughtIAPS", 0, UsableCounts),
    };
};

// As the game's statistics, each count that is not stored is 0.
LevelStats::LevelStats(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Read(storage, _counts);
}

StorageDictionary LevelStats::Serialize() {
    Saved::Fields.Write(_storage, _counts);
    return _storage;
}

} // namespace Mevo
