// The section "game" of the balance: what a new city starts with, its paces of growth and its experience levels.
#pragma once

#include "properties/base_properties.h"
#include "properties/objects/xp_level_properties.h"
#include "values/ad_provider_type.h"

#include <limits>
#include <memory>

namespace Mevo {

// Reads the section's values once, while the object is constructed, and serves them from memory
// afterwards. Each member initializer calls a reader inherited from BaseProperties, mostly with a
// default for a key that the balance lacks. The level list holds base keys only; the levels
// themselves are separate objects that GetLevelProperties hands out by value. The one state that
// changes later is the trio of level pointers, which SetLevel fills and the three getters below it
// lend out. The player's level thus lives inside the balance, so two games should not work with
// the same object.
class GameProperties : public BaseProperties {
public:
    static constexpr std::string_view PopulationIncreaseFastRangeKey = "populationIncreaseFastRangeSeconds";
    static constexpr std::string_view PopulationIncreaseSlowRangeKey = "populationIncreaseSlowRangeSeconds";
    static constexpr std::string_view EmployeesIncreaseFastRangeKey = "employeesIncreaseFastRangeSeconds";
    static constexpr std::string_view EmployeesIncreaseSlowRangeKey = "employeesIncreaseSlowRangeSeconds";
    static constexpr std::string_view VideoAdProviderSequenceKey = "videoAdProviderSequence";
    static constexpr std::string_view InterstitialAdProviderSequenceKey = "interstitialAdProviderSequence";
    static constexpr std::string_view StartCurrenciesKey = "startCurrencies";
    static constexpr std::string_view MaxVideoUpspeedCostKey = "maxVideoUpspeedCost";
    // The text in the balance differs from the name used here: the starting happiness is stored
    // under "startPopulationCap". Data and overrides have to use that spelling.
    static constexpr std::string_view StartHappinessKey = "startPopulationCap";
    static constexpr std::string_view SessionIdleSecondsKey = "sessionIdleSeconds";
    static constexpr std::string_view StarterDealsDurationInSecondsKey = "starterDealsDurationInSeconds";
    static constexpr std::string_view LevelsKey = "xpLevels";
    static constexpr std::string_view VideoAdDailyWatchLimitKey = "videoAdDailyWatchLimit";

    using BaseProperties::BaseProperties;

    // The getters that return references lend out members, so what they return lives no longer
    // than this object.
    const Currencies& StartCurrencies() const { return _startCurrencies; }
    const Currency& MaxVideoUpspeedCost() const { return _maxVideoUpspeedCost; }
    std::int64_t StartHappiness() const { return _startHappiness; }
    /// By default the largest float, which fits no integer and no TimeSpan.
    float SessionIdleSeconds() const { return _sessionIdleSeconds; }
    // Counted in seconds, as the key says; the name of the getter drops the unit.
    int StarterDealsDuration() const { return _starterDealsDuration; }
    /// Each of these ranges holds a minimum and a maximum.
    const std::vector<float>& PopulationIncreaseFastSeconds() const { return _populationIncreaseFastSeconds; }
    const std::vector<float>& PopulationIncreaseSlowSeconds() const { return _populationIncreaseSlowSeconds; }
    const std::vector<float>& EmployeesIncreaseFastSeconds() const { return _employeesIncreaseFastSeconds; }
    const std::vector<float>& EmployeesIncreaseSlowSeconds() const { return _employeesIncreaseSlowSeconds; }
    const std::vector<std::string>& LevelKeys() const { return _levelKeys; }
    const std::vector<AdProviderType>& VideoAdProviderSequence() const { return _videoAdProviderSequence; }
    const std::vector<AdProviderType>& InterstitialAdProviderSequence() const {
        return _interstitialAdProviderSequence;
    }
    int VideoAdDailyWatchLimit() const { return _videoAdDailyWatchLimit; }

    // Because levels count from 1, the number of keys is also the highest level: with three keys
    // the levels are 1, 2 and 3, and this returns 3. It is 0 when the list is empty.
    int MaxLevel() const { return static_cast<int>(_levelKeys.size()); }
    /// Levels count from 1; any other than 1 to MaxLevel throws std::out_of_range.
    XPLevelProperties GetLevelProperties(std::int64_t level) const;

    /// Names the player's level, for the three below.
    void SetLevel(int level);
    /// Null where there is no such level, and before the first SetLevel. Valid until the next one.
    const XPLevelProperties* PreviousLevelProperties() const { return _previousLevelProperties.get(); }
    const XPLevelProperties* CurrentLevelProperties() const { return _currentLevelProperties.get(); }
    const XPLevelProperties* NextLevelProperties() const { return _nextLevelProperties.get(); }

private:
    // The default is a whole pair, minimum first, such as {1, 5}; callers of the getters rely on
    // finding both values.
    std::vector<float> GetRange(std::string_view key, const std::vector<float>& defaultValue) const;
    std::vector<AdProviderType> GetProviders(std::string_view key) const;

    // These initializers run in the order of declaration, once the base class is complete, which
    // is why they can already call its readers.
    Currencies _startCurrencies = GetCurrencies(StartCurrenciesKey);
    Currency _maxVideoUpspeedCost = GetCurrency(MaxVideoUpspeedCostKey);
    std::int64_t _startHappiness = GetProperty<std::int64_t>(StartHappinessKey, 0);
    float _sessionIdleSeconds = GetProperty<float>(SessionIdleSecondsKey, std::numeric_limits<float>::max());
    int _starterDealsDuration = GetProperty<int>(StarterDealsDurationInSecondsKey, 1);
    // The fast ranges default to 1 to 5 seconds and the slow ones to 10 to 30, so by default the
    // two paces do not overlap.
    std::vector<float> _populationIncreaseFastSeconds = GetRange(PopulationIncreaseFastRangeKey, {1, 5});
    std::vector<float> _populationIncreaseSlowSeconds = GetRange(PopulationIncreaseSlowRangeKey, {10, 30});
    std::vector<float> _employeesIncreaseFastSeconds = GetRange(EmployeesIncreaseFastRangeKey, {1, 5});
    std::vector<float> _employeesIncreaseSlowSeconds = GetRange(EmployeesIncreaseSlowRangeKey, {10, 30});
    // Without this key there are no levels: MaxLevel is 0, and GetLevelProperties throws for
    // whatever level it is asked for.
    std::vector<std::string> _levelKeys = GetProperty<std::vector<std::string>>(LevelsKey, {});
    std::vector<AdProviderType> _videoAdProviderSequence = GetProviders(VideoAdProviderSequenceKey);
    std::vector<AdProviderType> _interstitialAdProviderSequence = GetProviders(InterstitialAdProviderSequenceKey);
    int _videoAdDailyWatchLimit = GetProperty<int>(VideoAdDailyWatchLimitKey, 0);

    // Owned here and null until SetLevel fills them. As unique pointers they also make the class
    // impossible to copy, so a balance section is passed on by reference.
    std::unique_ptr<XPLevelProperties> _previousLevelProperties;
    std::unique_ptr<XPLevelProperties> _currentLevelProperties;
    std::unique_ptr<XPLevelProperties> _nextLevelProperties;
};

} // namespace Mevo
