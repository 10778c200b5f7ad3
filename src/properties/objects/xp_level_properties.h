// One experience level: what it takes, what it pays, and what balloons carry while the player is at it.
#pragma once

#include "properties/base_properties.h"

namespace Mevo {

// Reads everything about one level on construction and serves it unchanged afterwards. The values
// fall into two groups: the experience needed and the reward on reaching the level, and the
// settings for balloons. The balloon settings come as bounds and chances only; no draw takes place
// here. GameProperties hands out these objects by level number and keeps those around the player's
// level.
class XPLevelProperties : public BaseProperties {
public:
    static constexpr std::string_view BalloonRewardBuildingMaterialChanceKey = "balloonRewardBuildingMaterialChance";
    // The texts "xpNeeded" and "reward" are shorter than their constants; the balance is searched
    // for the texts.
    static constexpr std::string_view XpNeededToReachThisLevelKey = "xpNeeded";
    static constexpr std::string_view RewardReachingThisLevelKey = "reward";
    static constexpr std::string_view BalloonRewardXpMinKey = "balloonRewardXpMin";
    static constexpr std::string_view BalloonRewardXpMaxKey = "balloonRewardXpMax";
    static constexpr std::string_view BalloonRewardCashMinKey = "balloonRewardCashMin";
    static constexpr std::string_view BalloonRewardCashMaxKey = "balloonRewardCashMax";
    static constexpr std::string_view BalloonRewardGoldMinKey = "balloonRewardGoldMin";
    static constexpr std::string_view BalloonRewardGoldMaxKey = "balloonRewardGoldMax";
    static constexpr std::string_view BalloonRewardXpChanceKey = "balloonRewardXpChance";
    static constexpr std::string_view BalloonRewardCashChanceKey = "balloonRewardCashChance";
    static constexpr std::string_view BalloonRewardGoldChanceKey = "balloonRewardGoldChance";
    static constexpr std::string_view BalloonRewardSecondsIntervalMinKey = "balloonRewardSecondsIntervalMin";
    static constexpr std::string_view BalloonRewardSecondsIntervalMaxKey = "balloonRewardSecondsIntervalMax";

    using BaseProperties::BaseProperties;

    /// Counted from the start of the game.
    std::int64_t XpNeededToReachThisLevel() const { return _xpNeededToReachThisLevel; }
    const Currencies& RewardReachingThisLevel() const { return _rewardReachingThisLevel; }
    // Minimum and maximum are separate settings, and the getters return them as read, without
    // putting them in order.
    int BalloonRewardXpMin() const { return _balloonRewardXpMin; }
    int BalloonRewardXpMax() const { return _balloonRewardXpMax; }
    int BalloonRewardCashMin() const { return _balloonRewardCashMin; }
    int BalloonRewardCashMax() const { return _balloonRewardCashMax; }
    int BalloonRewardGoldMin() const { return _balloonRewardGoldMin; }
    int BalloonRewardGoldMax() const { return _balloonRewardGoldMax; }
    // Nothing here brings the three chances to a fixed sum: the defaults are 60, 30 and 3, which
    // makes 93.
    int BalloonRewardXpChance() const { return _balloonRewardXpChance; }
    int BalloonRewardCashChance() const { return _balloonRewardCashChance; }
    int BalloonRewardGoldChance() const { return _balloonRewardGoldChance; }
    int BalloonRewardSecondsIntervalMin() const { return _balloonRewardSecondsIntervalMin; }
    int BalloonRewardSecondsIntervalMax() const { return _balloonRewardSecondsIntervalMax; }
    /// Balloons carry no materials, whatever the balance says.
    int BalloonRewardBuildingMaterialChance() const { return 0; }

private:
    // A level without this key needs no experience at all.
    std::int64_t _xpNeededToReachThisLevel = GetProperty<std::int64_t>(XpNeededToReachThisLevelKey, 0);
    Currencies _rewardReachingThisLevel = GetCurrencies(RewardReachingThisLevelKey);
    // A change to one bound should take the other into account: a minimum of 30 without a new
    // maximum would stand above the default maximum of 25.
    int _balloonRewardXpMin = GetProperty<int>(BalloonRewardXpMinKey, 15);
    int _balloonRewardXpMax = GetProperty<int>(BalloonRewardXpMaxKey, 25);
    int _balloonRewardCashMin = GetProperty<int>(BalloonRewardCashMinKey, 10);
    int _balloonRewardCashMax = GetProperty<int>(BalloonRewardCashMaxKey, 20);
    // Both bounds default to 1, so the gold range holds a single value until the balance widens
    // it.
    int _balloonRewardGoldMin = GetProperty<int>(BalloonRewardGoldMinKey, 1);
    int _balloonRewardGoldMax = GetProperty<int>(BalloonRewardGoldMaxKey, 1);
    int _balloonRewardXpChance = GetProperty<int>(BalloonRewardXpChanceKey, 60);
    int _balloonRewardCashChance = GetProperty<int>(BalloonRewardCashChanceKey, 30);
    int _balloonRewardGoldChance = GetProperty<int>(BalloonRewardGoldChanceKey, 3);
    // In seconds, with a default range from 20 to 60. The bounds follow the level, so the pace of
    // balloons can change as the player advances.
    int _balloonRewardSecondsIntervalMin = GetProperty<int>(BalloonRewardSecondsIntervalMinKey, 20);
    int _balloonRewardSecondsIntervalMax = GetProperty<int>(BalloonRewardSecondsIntervalMaxKey, 60);
};

} // namespace Mevo
