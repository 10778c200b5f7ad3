// Adds playing time to the statistics, and measures the current session for the advert rules.
#pragma once

#include "game/stats/game_stats.h"

namespace Mevo {

class ISecondsPlayedCounter {
public:
    virtual ~ISecondsPlayedCounter() = default;

    /// Since the game was created or loaded.
    virtual std::int64_t SecondsPlayed() const = 0;
};

class SecondsPlayedCounter final : public ISecondsPlayedCounter {
public:
    explicit SecondsPlayedCounter(GameStats& gameStats) : _gameStats(gameStats) {}

    std::int64_t SecondsPlayed() const override { return _secondsPlayed; }
    void AddSecondsPlayed(std::uint32_t secondsPassed) {
        _gameStats.AddSecondsPlayed(secondsPassed);
        _secondsPlayed += secondsPassed;
    }

private:
    GameStats& _gameStats;
    std::int64_t _secondsPlayed = 0;
};

} // namespace Mevo
