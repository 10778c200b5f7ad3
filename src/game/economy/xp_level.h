// The player's experience and level, which only ever rise.
#pragma once

#include "engine/events/event.h"
#include "persistence/storage/storage_dictionary.h"
#include "values/earn_source.h"

#include <cstdint>

namespace Mevo {

class GameProperties;
class XPLevelProperties;

class XPLevel final : public ICanSerialize {
public:
    explicit XPLevel(GameProperties& properties) : XPLevel(StorageDictionary()) { ResolveDependencies(properties); }
    explicit XPLevel(StorageDictionary storage);
    void ResolveDependencies(GameProperties& properties);
    StorageDictionary Serialize() override;

    /// Counted from the start of the game.
    std::int64_t XP() const { return _xp; }
    std::int64_t Level() const { return _level; }
    std::int64_t MaxLevel() const;
    /// The highest level whose reward was collected.
    std::int64_t LastLevelRewarded() const { return _lastLevelRewarded; }
    const XPLevelProperties* Props() const;

    std::int64_t CurrentLevelXP() const;
    /// At the last level, that level's own threshold.
    std::int64_t NextLevelXP() const;
    std::int64_t GetXPNeeded(std::int64_t level) const;
    float GetLevelProgress(std::int64_t xp) const;
    float LevelProgress() const { return GetLevelProgress(_xp); }

    /// Does nothing at the last level.
    void EarnXP(std::int64_t xp, const EarnSource& earnSource);
    void LevelRewarded(std::int64_t level);

    /// The old and the new experience; raised before the level's events.
    Event<std::int64_t, std::int64_t, const EarnSource&> XPChangedEvent;
    /// The old and the new level; raised once, however many levels were gained.
    Event<std::int64_t, std::int64_t> LevelChangedEvent;
    Event<> MaxLevelReachedEvent;

private:
    struct Saved;

    std::int64_t Limited(std::int64_t level) const;
    void SetLevel(std::int64_t level);

    StorageDictionary _storage;
    GameProperties* _gameProps = nullptr;
    std::int64_t _xp = 0;
    std::int64_t _level = 1;
    std::int64_t _lastLevelRewarded = 1;
};

} // namespace Mevo
