#include "game/stats/level_stats.h"

namespace Mevo {

namespace {

constexpr std::string_view SecondsPlayedKey = "secondsPlayed";
constexpr std::string_view SessionCountKey = "sessionCount";
constexpr std::string_view IAPCurrenciesKey = "iapCurrencies";
constexpr std::string_view BuildingMaterialsEarnedKey = "buildingMaterialsEarned";
constexpr std::string_view UnlockedExpansionsKey = "unlockedExpansions";
constexpr std::string_view BoughtDecorationBuildingsKey = "boughtDecorationBuildings";
constexpr std::string_view IAPShopOpenedKey = "IAPShopOpened";
constexpr std::string_view BoughtIAPSKey = "boughtIAPS";

} // namespace

LevelStats::LevelStats(StorageDictionary storage)
    : _storage(storage),
      _counts{
          .secondsPlayed = storage.Get<std::uint64_t>(SecondsPlayedKey),
          .sessions = storage.Get<int>(SessionCountKey),
          .iapCurrencies = Currencies(storage.GetStorageDict(IAPCurrenciesKey)),
          .buildingMaterialsEarned = storage.Get<std::int64_t>(BuildingMaterialsEarnedKey),
          .unlockedExpansions = storage.Get<int>(UnlockedExpansionsKey),
          .boughtDecorationBuildings = storage.Get<int>(BoughtDecorationBuildingsKey),
          .iapShopOpened = storage.Get<int>(IAPShopOpenedKey),
          .boughtIAPS = storage.Get<int>(BoughtIAPSKey),
      } {}

StorageDictionary LevelStats::Serialize() {
    _storage.Set(SecondsPlayedKey, _counts.secondsPlayed);
    _storage.Set(SessionCountKey, _counts.sessions);
    _storage.Set(IAPCurrenciesKey, _counts.iapCurrencies);
    _storage.Set(BuildingMaterialsEarnedKey, _counts.buildingMaterialsEarned);
    _storage.Set(UnlockedExpansionsKey, _counts.unlockedExpansions);
    _storage.Set(BoughtDecorationBuildingsKey, _counts.boughtDecorationBuildings);
    _storage.Set(IAPShopOpenedKey, _counts.iapShopOpened);
    _storage.Set(BoughtIAPSKey, _counts.boughtIAPS);
    return _storage;
}

} // namespace Mevo
