/*
 * Keeps lifetime totals of play time, sessions, bought buildings and spending, and loads and saves
 * them through one table of fields. Time, sessions and purchases are passed on to the level
 * statistics as well. Spending is summed here per reason under a text key, and each counted spend
 * is also reported to analytics.
 */
#include "game/stats/game_stats.h"

#include "engine/log/log.h"
#include "persistence/storage/stored_field.h"
#include "services/analytics/analytics.h"

namespace Mevo {

// The constructor and Serialize share this table, so a field listed here is both loaded and saved.
// The quoted names are the storage keys: after a change to one, towns already saved would read
// that count as 0.
struct GameStats::Saved {
    static constexpr FieldList Fields{
        Field(&GameStats::_secondsPlayed, "secondsPlayed"),
        Field(&GameStats::_sessions, "sessionCount", 0, UsableCounts),
        Field(&GameStats::_boughtCommercialBuildings, "commercial", 0, UsableCounts),
        Field(&GameStats::_boughtCommunityBuildings, "community", 0, UsableCounts),
        Field(&GameStats::_boughtResidentialBuildings, "residential", 0, UsableCounts),
        Field(&GameStats::_spentDiamonds, "SpentDiamonds"),
        Field(&GameStats::_spentCoins, "SpentCoins"),
        Field(&GameStats::_levelStats, "LevelStats"),
        Field(&GameStats::_videosWatched, "VideosWatched", 0, UsableCounts),
    };
};

// Each count that a town lacks is 0: towns saved before the statistics were reworked lack some of them.
GameStats::GameStats(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Read(storage, *this);
}

StorageDictionary GameStats::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

void GameStats::AddSecondsPlayed(std::uint32_t seconds) {
    _secondsPlayed += seconds;
    _levelStats.AddSecondsPlayed(seconds);
    SecondsPlayedEvent.Raise(seconds);
}

void GameStats::CountNewSession() {
    ++_sessions;
    _levelStats.CountNewSession();
}

void GameStats::CountBoughtBuilding(std::string_view type) {
    // Each comparison adds 1 or 0, so a type such as "decorations" changes nothing here and is
    // left to the level statistics.
    _boughtCommercialBuildings += type == "commercial";
    _boughtCommunityBuildings += type == "community";
    _boughtResidentialBuildings += type == "residential";
    _levelStats.CountBoughtBuilding(type);
}

std::string GameStats::GetDrainKey(Drain drain) {
    if (drain == Drain::None) return {};
    if (std::size_t(drain) < DrainNames.size()) return ToString(drain);
    Log::Error("Missing drain mapping for '{}'", ToString(drain));
    return {};
}

void GameStats::Count(Spending& spending, CurrencyType currency, Drain drain, std::int64_t amount) {
    // A zero amount leaves neither an entry in the map nor an analytics event.
    if (drain == Drain::None || amount == 0) return;
    std::int64_t& sum = spending[GetDrainKey(drain)];
    sum = Amounts::Add(sum, amount);
    Analytics::SpendVirtualCurrency(currency, amount, drain);
}

std::int64_t GameStats::Spent(const Spending& spending, Drain drain) {
    // Looks the key up without inserting it, so a reason never spent on gives 0 and stays out of
    // the save.
    const std::int64_t* sum = spending.Find(GetDrainKey(drain));
    return sum ? *sum : 0;
}

std::int64_t GameStats::Total(const Spending& spending) {
    std::int64_t total = 0;
    for (const auto& [reason, sum] : spending) total = Amounts::Add(total, sum);
    return total;
}

} // namespace Mevo
