#include "game/stats/game_stats.h"

#include "engine/log/log.h"
#include "services/analytics/analytics.h"

namespace Mevo {

namespace {

constexpr std::string_view SecondsPlayedKey = "secondsPlayed";
constexpr std::string_view SessionCountKey = "sessionCount";
constexpr std::string_view CommercialBuildingsKey = "commercial";
constexpr std::string_view CommunityBuildingsKey = "community";
constexpr std::string_view ResidentialBuildingKey = "residential";
constexpr std::string_view SpentDiamondsKey = "SpentDiamonds";
constexpr std::string_view SpentCoinsKey = "SpentCoins";
constexpr std::string_view LevelStatsKey = "LevelStats";
constexpr std::string_view VideosWatchedKey = "VideosWatched";

} // namespace

GameStats::GameStats(StorageDictionary storage)
    : _storage(storage),
      _secondsPlayed(storage.Get<std::uint64_t>(SecondsPlayedKey)),
      _sessions(storage.Get<int>(SessionCountKey)),
      _boughtCommercialBuildings(storage.Get<int>(CommercialBuildingsKey)),
      _boughtCommunityBuildings(storage.Get<int>(CommunityBuildingsKey)),
      _boughtResidentialBuildings(storage.Get<int>(ResidentialBuildingKey)),
      _spentDiamonds(storage.GetDictionary<std::int64_t>(SpentDiamondsKey)),
      _spentCoins(storage.GetDictionary<std::int64_t>(SpentCoinsKey)),
      _levelStats(storage.GetStorageDict(LevelStatsKey)),
      _videosWatched(storage.Get<int>(VideosWatchedKey)) {}

StorageDictionary GameStats::Serialize() {
    _storage.Set(SecondsPlayedKey, _secondsPlayed);
    _storage.Set(SessionCountKey, _sessions);
    _storage.Set(CommercialBuildingsKey, _boughtCommercialBuildings);
    _storage.Set(CommunityBuildingsKey, _boughtCommunityBuildings);
    _storage.Set(ResidentialBuildingKey, _boughtResidentialBuildings);
    _storage.Set(SpentDiamondsKey, _spentDiamonds);
    _storage.Set(SpentCoinsKey, _spentCoins);
    _storage.Set(LevelStatsKey, _levelStats);
    _storage.Set(VideosWatchedKey, _videosWatched);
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
    if (drain == Drain::None || amount == 0) return;
    std::int64_t& sum = spending[GetDrainKey(drain)];
    sum = Amounts::Add(sum, amount);
    Analytics::SpendVirtualCurrency(currency, amount, drain);
}

std::int64_t GameStats::Spent(const Spending& spending, Drain drain) {
    const std::int64_t* sum = spending.Find(GetDrainKey(drain));
    return sum ? *sum : 0;
}

std::int64_t GameStats::Total(const Spending& spending) {
    std::int64_t total = 0;
    for (const auto& [reason, sum] : spending) total = Amounts::Add(total, sum);
    return total;
}

} // namespace Mevo
