// What the player has done over the whole life of a game.
#pragma once

#include "core/collections/ordered_map.h"
#include "engine/events/event.h"
#include "game/stats/level_stats.h"
#include "values/drain.h"

namespace Mevo {

// Lifetime counters of one game, with those of the current level inside. Time, sessions and bought
// buildings have to be counted through this class, which forwards them; counting them on the inner
// object would leave the lifetime totals behind. Counts that exist per level alone, such as shop
// openings, go through LevelStats().
class GameStats final : public ICanSerialize {
public:
    using Drain = Mevo::Drain;

    /// A new game is in its first session.
    GameStats() : GameStats(StorageDictionary()) { _sessions = 1; }
    // The session count stays as stored, so the session that begins with loading needs a call of
    // CountNewSession.
    explicit GameStats(StorageDictionary storage);
    StorageDictionary Serialize() override;

    void AddSecondsPlayed(std::uint32_t seconds);
    void CountNewSession();
    void CountVideoWatched() { ++_videosWatched; }
    /// By the type text of the building's properties.
    void CountBoughtBuilding(std::string_view type);
    /// Also tell analytics. A spend without a reason is not counted.
    void CountSpentCoins(Drain drain, std::int64_t amount) { Count(_spentCoins, CurrencyType::Cash, drain, amount); }
    void CountSpentDiamonds(Drain drain, std::int64_t amount) {
        Count(_spentDiamonds, CurrencyType::Gold, drain, amount);
    }

    // The text under which a reason's sum is kept: empty for None, and also, with an error in the
    // log, for a value beyond DrainNames.
    static std::string GetDrainKey(Drain drain);
    std::int64_t GetSpentCoins(Drain drain) const { return Spent(_spentCoins, drain); }
    std::int64_t GetSpentDiamonds(Drain drain) const { return Spent(_spentDiamonds, drain); }
    std::int64_t TotalSpentCoins() const { return Total(_spentCoins); }
    std::int64_t TotalSpentDiamonds() const { return Total(_spentDiamonds); }

    // Whole minutes, rounded down: 119 seconds give 1.
    std::int64_t MinutesPlayed() const { return std::int64_t(_secondsPlayed / 60); }
    int Sessions() const { return _sessions; }
    int BoughtCommercialBuildings() const { return _boughtCommercialBuildings; }
    int BoughtCommunityBuildings() const { return _boughtCommunityBuildings; }
    int BoughtResidentialBuildings() const { return _boughtResidentialBuildings; }
    int VideosWatched() const { return _videosWatched; }
    Mevo::LevelStats& LevelStats() { return _levelStats; }
    const Mevo::LevelStats& LevelStats() const { return _levelStats; }

    // Carries the seconds just added, not the total, and is raised once both the lifetime and the
    // level totals include them.
    Event<std::uint32_t> SecondsPlayedEvent;

private:
    // Nested, so that the field table may name private members.
    struct Saved;

    using Spending = OrderedMap<std::string, std::int64_t>;

    static void Count(Spending& spending, CurrencyType currency, Drain drain, std::int64_t amount);
    static std::int64_t Spent(const Spending& spending, Drain drain);
    static std::int64_t Total(const Spending& spending);

    // What the game was loaded from; Serialize writes the current values into it and returns it.
    StorageDictionary _storage;
    std::uint64_t _secondsPlayed = 0;
    int _sessions = 0;
    int _boughtCommercialBuildings = 0;
    int _boughtCommunityBuildings = 0;
    int _boughtResidentialBuildings = 0;
    // Sums by the text of GetDrainKey.
    Spending _spentDiamonds;
    Spending _spentCoins;
    Mevo::LevelStats _levelStats;
    int _videosWatched = 0;
};

} // namespace Mevo
