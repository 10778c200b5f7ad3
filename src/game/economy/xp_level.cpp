/*
 * Turns earned experience into levels and keeps the game properties set to the current level. The
 * thresholds are read back from those properties, so each level change has to go through SetLevel
 * before the next threshold is asked for. An object read from storage holds unchecked levels until
 * ResolveDependencies supplies the properties and limits them.
 */
#include "game/economy/xp_level.h"

#include "core/numbers/math_utils.h"
#include "engine/log/log.h"
#include "persistence/storage/stored_field.h"
#include "properties/objects/game_properties.h"
#include "services/analytics/analytics.h"
#include "values/amounts.h"

namespace Mevo {

// The levels are the balance's, and are brought within it once it is known.
struct XPLevel::Saved {
    static constexpr FieldList Fields{
        Field(&XPLevel::_xp, "XP", 0, Within<std::int64_t>(0, std::numeric_limits<std::int64_t>::max())),
        Field(&XPLevel::_level, "Level", 1), Field(&XPLevel::_lastLevelRewarded, "LastLevelRewarded", 1)};
};

XPLevel::XPLevel(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
}

void XPLevel::ResolveDependencies(GameProperties& properties) {
    // Has to come first, because Limited asks the properties for the highest level.
    _gameProps = &properties;
    if (Limited(_level) != _level || Limited(_lastLevelRewarded) != _lastLevelRewarded)
        Log::Warning(
            "The stored experience level {} (rewarded up to {}) is not one of the {} levels; it is read as {}.", _level,
            _lastLevelRewarded, MaxLevel(), Limited(_level));
    _lastLevelRewarded = Limited(_lastLevelRewarded);
    // Called even when the level was in range, as the properties have not been told of it yet.
    SetLevel(_level);
}

StorageDictionary XPLevel::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

std::int64_t XPLevel::MaxLevel() const {
    return _gameProps->MaxLevel();
}

const XPLevelProperties* XPLevel::Props() const {
    return _gameProps->CurrentLevelProperties();
}

std::int64_t XPLevel::Limited(std::int64_t level) const {
    return MathUtils::ClampLong(level, 1, MaxLevel());
}

void XPLevel::SetLevel(std::int64_t level) {
    _level = Limited(level);
    _gameProps->SetLevel(int(_level));
}

std::int64_t XPLevel::CurrentLevelXP() const {
    return Props() ? Props()->XpNeededToReachThisLevel() : 0;
}

std::int64_t XPLevel::NextLevelXP() const {
    const XPLevelProperties* next = _gameProps->NextLevelProperties();
    // Without a next level the two thresholds are equal, so their difference is zero.
    return next ? next->XpNeededToReachThisLevel() : CurrentLevelXP();
}

std::int64_t XPLevel::GetXPNeeded(std::int64_t level) const {
    // A level above the last gets the last one's threshold.
    return _gameProps->GetLevelProperties(std::min(level, MaxLevel())).XpNeededToReachThisLevel();
}

float XPLevel::GetLevelProgress(std::int64_t xp) const {
    // Also keeps the division below away from the last level, where the gap between thresholds is
    // zero.
    if (_level >= MaxLevel()) return 0;
    // With thresholds 100 and 250, 175 experience gives 75 / 150 = 0.5. The result is not clamped,
    // so experience outside the current level falls outside 0 to 1.
    return float(Amounts::Subtract(xp, CurrentLevelXP())) / float(Amounts::Subtract(NextLevelXP(), CurrentLevelXP()));
}

void XPLevel::EarnXP(std::int64_t xp, const EarnSource& earnSource) {
    if (_level >= MaxLevel()) return;
    const std::int64_t oldXP = std::exchange(_xp, Amounts::Add(_xp, xp));
    XPChangedEvent.Raise(oldXP, _xp, earnSource);

    const std::int64_t oldLevel = _level;
    // SetLevel moves NextLevelXP on, so one earning can pass several levels. With level 2 at 100
    // and level 3 at 250, going from 90 to 290 climbs from 1 to 3 and raises a single change
    // event.
    while (_level < MaxLevel() && _xp >= NextLevelXP()) {
        SetLevel(_level + 1);
        Analytics::LevelUp(_level);
    }
    if (_level == oldLevel) return;
    const bool isLastLevel = _level >= MaxLevel();
    // Drops the surplus at the last level, before the level events are raised.
    if (isLastLevel) _xp = CurrentLevelXP();
    LevelChangedEvent.Raise(oldLevel, _level);
    if (isLastLevel) MaxLevelReachedEvent.Raise();
}

void XPLevel::LevelRewarded(std::int64_t level) {
    // Only a higher level is accepted, and it covers those skipped: going from 3 to 5 marks 4 as
    // well.
    if (_lastLevelRewarded < level)
        _lastLevelRewarded = Limited(level);
    else
        Log::Warning("Can't mark level {} as rewarded, it was already rewarded.", level);
}

} // namespace Mevo
