/*
 * Gathers the city's figures as text entries for the game server and as a summary of one level for
 * analytics. The extended entries build on the basic ones, and collecting either leaves the city
 * unchanged. The level report ends by clearing the level's counters, so it may run only once per
 * finished level.
 */
#include "session/game.h"

#include "game/island/island.h"
#include "properties/properties.h"
#include "services/analytics/analytics.h"

namespace Mevo {

Game::Stats Game::CollectGameStats() const {
    Stats stats;
    const auto add = [&](std::string_view key, std::int64_t value) { stats[key] = std::to_string(value); };
    add("xp", _balance.XPLevel().XP());
    add("level", _balance.XPLevel().Level());
    add("cash", _balance.GetValue(CurrencyType::Cash));
    // The currency named Gold in the code is reported under the key for diamonds.
    add("diamonds", _balance.GetValue(CurrencyType::Gold));
    add("minutesplayed", _gameStats.MinutesPlayed());
    add("sessions", _gameStats.Sessions());
    add("cashspent", _gameStats.TotalSpentCoins());
    add("diamondsspent", _gameStats.TotalSpentDiamonds());
    return stats;
}

Game::Stats Game::CollectExtendedGameStats() const {
    Stats stats = CollectGameStats();
    const auto add = [&](std::string_view key, std::int64_t value) { stats[key] = std::to_string(value); };
    const Expander& expander = _island->Expander();
    // The position in DrainNames is cast to the enum, so the names and the enum values must keep
    // the same order.
    for (std::size_t index = 0; index < DrainNames.size(); ++index) {
        const auto drain = Drain(index);
        const std::string key = GameStats::GetDrainKey(drain);
        // BuyExpansion takes its value from the expander; the other drains take theirs from the
        // coins counted in the stats.
        add("spentCash." + key,
            drain == Drain::BuyExpansion ? expander.BoughtCashExpansions() : _gameStats.GetSpentCoins(drain));
        add("spentDiamonds." + key, _gameStats.GetSpentDiamonds(drain));
    }
    add("expansions", expander.BoughtExpansions());
    add("commercialBuildings", _gameStats.BoughtCommercialBuildings());
    add("communityBuildings", _gameStats.BoughtCommunityBuildings());
    add("residentialBuildings", _gameStats.BoughtResidentialBuildings());
    add("videosWatched", _gameStats.VideosWatched());
    return stats;
}

void Game::SendAndClearLevelStats(std::int64_t level) {
    int availableBuildings = 0;
    std::int64_t coinsNeeded = 0;
    for (const BuildingProperties* kind : _props.DecorationlessBuildingProperties()) {
        // Kinds unlocked at the finished level itself still count; only later ones are skipped.
        if (kind->UnlockLevel() > level) continue;
        ++availableBuildings;
        // Clamped at zero, so that a surplus of one kind cannot lower the total. With a maximum of
        // 3 and 1 built, 2 are missing, and at 500 cash each they add 1000.
        const int unbuilt = std::max(0, kind->MaxFacilities() - _island->GetBuildingCount(*kind));
        // Kinds priced in another currency count as available but add nothing to the coins needed.
        if (kind->ConstructionCost().IsMatchingName(CurrencyType::Cash))
            coinsNeeded = Amounts::Add(coinsNeeded, (kind->ConstructionCost() * unbuilt).Amount());
    }

    // A reference to the live counters, so that the Clear below resets the city's own and not a
    // copy.
    LevelStats& stats = _gameStats.LevelStats();
    const std::int64_t cash = _balance.GetValue(CurrencyType::Cash);
    const std::int64_t gold = _balance.GetValue(CurrencyType::Gold);
    const std::int64_t used = _island->UsedElements();
    // The values without purchases are the balance less what was bought during the level: 1200
    // cash with 500 of it purchased gives 700.
    Analytics::LevelStats(
        {.level = level,
         .coinsBalance = cash,
         .gemsBalance = gold,
         .coinsMinusIAPs = Amounts::Subtract(cash, stats.IAPCurrencies().GetValue(CurrencyType::Cash)),
         .gemsMinusIAPs = Amounts::Subtract(gold, stats.IAPCurrencies().GetValue(CurrencyType::Gold)),
         .coinsNeeded = coinsNeeded,
         .materialsCollected = stats.BuildingMaterialsEarned(),
         .usedTiles = used,
         .freeTiles = _island->UsableElements() - used,
         .expansionsBought = stats.UnlockedExpansions(),
         .sessionCount = stats.Sessions(),
         .minutesPlayed = stats.MinutesPlayed(),
         .decorationsBuilt = stats.BoughtDecorationBuildings(),
         .availableBuildings = availableBuildings,
         .storeViews = stats.IAPShopOpened(),
         .iapAmount = stats.BoughtIAPS()});
    // Has to follow the report, which reads these counters.
    stats.Clear();
}

} // namespace Mevo
