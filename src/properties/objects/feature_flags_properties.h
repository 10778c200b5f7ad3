// The switches of the balance that turn whole features on or off.
#pragma once

#include "properties/base_properties.h"

namespace Mevo {

// Switches are read once during construction and have no setters. Each has its own default, which
// decides what happens when the balance does not mention it.
class FeatureFlagsProperties : public BaseProperties {
public:
    // The key texts must match the balance letter for letter, since a key that is not found leaves
    // its switch at the default.
    static constexpr std::string_view StarterDealsEnabledKey = "starterDealsEnabled";
    static constexpr std::string_view InterstitialLevelupTriggerEnabledKey = "interstitialLevelupTriggerEnabled";
    static constexpr std::string_view InterstitialOkButtonTriggerEnabledKey = "interstitialOkButtonTriggerEnabled";
    static constexpr std::string_view InterstitialBuildingInfoCloseTriggerEnabledKey =
        "interstitialBuildingInfoCloseTriggerEnabled";
    static constexpr std::string_view InterstitialShopMenuCloseTriggerEnabledKey =
        "interstitialShopMenuCloseTriggerEnabled";
    static constexpr std::string_view SocialNewsletterButtonEnabledKey = "socialNewsletterButtonEnabled";
    static constexpr std::string_view SocialGiftcodesButtonEnabledKey = "socialGiftcodesButtonEnabled";

    using BaseProperties::BaseProperties;

    bool StarterDealsEnabled() const { return _starterDealsEnabled; }
    bool InterstitialLevelupTriggerEnabled() const { return _interstitialLevelupTriggerEnabled; }
    bool InterstitialOkButtonTriggerEnabled() const { return _interstitialOkButtonTriggerEnabled; }
    bool InterstitialBuildingInfoCloseTriggerEnabled() const { return _interstitialBuildingInfoCloseTriggerEnabled; }
    bool InterstitialShopMenuCloseTriggerEnabled() const { return _interstitialShopMenuCloseTriggerEnabled; }
    bool SocialNewsletterButtonEnabled() const { return _socialNewsletterButtonEnabled; }
    bool SocialGiftcodesButtonEnabled() const { return _socialGiftcodesButtonEnabled; }

    // Returns a filtered copy and leaves the argument as it is.
    Currencies RemoveDisabledBuildingMaterials(const Currencies& currencies) const;
    // Returns the currency unchanged unless its material is disabled, in which case the result is
    // an empty one.
    Currency RemoveDisabledBuildingMaterials(const Currency& currency) const;
    // Unlike the other two overloads, this one edits the caller's list in place; the remaining
    // names keep their order.
    void RemoveDisabledBuildingMaterials(std::vector<std::string>& currencyNames) const;

private:
    // The single test behind all three overloads, so a change here affects each of them.
    bool IsDisabled(const std::string& currencyName) const;

    // Off by default: the balance has to turn starter deals on.
    bool _starterDealsEnabled = GetProperty<bool>(StarterDealsEnabledKey, false);
    // The four interstitial triggers are on by default, so the balance has to name one to turn it
    // off.
    bool _interstitialLevelupTriggerEnabled = GetProperty<bool>(InterstitialLevelupTriggerEnabledKey, true);
    bool _interstitialOkButtonTriggerEnabled = GetProperty<bool>(InterstitialOkButtonTriggerEnabledKey, true);
    bool _interstitialBuildingInfoCloseTriggerEnabled =
        GetProperty<bool>(InterstitialBuildingInfoCloseTriggerEnabledKey, true);
    bool _interstitialShopMenuCloseTriggerEnabled = GetProperty<bool>(InterstitialShopMenuCloseTriggerEnabledKey, true);
    // Both social buttons stay off until the balance turns them on.
    bool _socialNewsletterButtonEnabled = GetProperty<bool>(SocialNewsletterButtonEnabledKey, false);
    bool _socialGiftcodesButtonEnabled = GetProperty<bool>(SocialGiftcodesButtonEnabledKey, false);
    std::vector<std::string> _disabledBuildingMaterials;
};

} // namespace Mevo
