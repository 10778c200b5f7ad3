// The names under which events, their parameters and the user's properties are reported.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace Mevo::Analytics {

// The text on the right is what identifies an event, so changing it starts a new name in the
// reports, while renaming the constant changes nothing there. The constants are inline, so all
// sources that include the header share one definition.
inline constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* EventLevelUp = "level_up";
inline constexpr const char* EventSelectContent = "select_content";
inline constexpr const char* EventTutorialBegin = "tutorial_begin";
inline constexpr const char* EventTutorialComplete = "tutorial_complete";
// Separate from "tutorial_begin": the sheet lists this event with the tutorial's type, and that
// one without parameters.
inline constexpr const char* EventTutorialStart = "tutorial_start";
inline constexpr const char* EventTutorialFinish = "tutorial_finish";
inline constexpr const char* EventTutorialQuit = "tutorial_quit";
// The reported text is shorter than the constant's name; search for "tutorial_step", not for the
// constant, when matching reports to code.
inline constexpr const char* EventTutorialStepChanged = "tutorial_step";
inline constexpr const char* EventAndroidSetInstallReferrer = "android_set_install_referrer";
inline constexpr const char* EventTrackingAuthorizationResponse = "att_permission_response";
inline constexpr const char* EventCompleteOrder = "complete_order";
inline constexpr const char* EventCollectMaterial = "collect_material";
inline constexpr const char* EventLevelStats = "level_stats";
inline constexpr const char* EventAdvertRevenue = "ad_revenue";

inline constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* ParameterItemName = "item_name";
// Several rows of the sheet share this parameter: the two currency events and the install
// referrer. What it holds therefore depends on the event.
inline constexpr const char* ParameterValue = "value";
inline constexpr const char* ParameterLevel = "level";
// Reported as plain "tutorial", beside "step" in the rows that carry both.
inline constexpr const char* ParameterTutorialType = "tutorial";
inline constexpr const char* ParameterTutorialStep = "step";
inline constexpr const char* ParameterConsentType = "consent_type";
inline constexpr const char* ParameterOrderId = "order_id";
inline constexpr const char* ParameterMaterialName = "material_name";
inline constexpr const char* ParameterCoinsBalance = "coins_balance";
inline constexpr const char* ParameterGemsBalance = "gems_balance";
inline constexpr const char* ParameterCoinsMinusIaps = "coins_minus_iaps";
inline constexpr const char* ParameterGemsMinusIaps = "gems_minus_iaps";
inline constexpr const char* ParameterCoinsNeeded = "coins_needed";
inline constexpr const char* ParameterMaterialsCollected = "materials_collected";
inline constexpr const char* ParameterUsedTiles = "used_tiles";
inline constexpr const char* ParameterFreeTiles = "free_tiles";
inline constexpr const char* ParameterExpansionsBought = "expansions_bought";
inline constexpr const char* ParameterSessionCount = "session_count";
inline constexpr const char* ParameterMinutesPlayed = "minutes_played";
inline constexpr const char* ParameterDecorationsBuilt = "decorations_built";
inline constexpr const char* ParameterAvailableBuildings = "available_buildings";
inline constexpr const char* ParameterStoreViews = "store_views";
inline constexpr const char* ParameterIapAmount = "iap_amount";
inline constexpr const char* ParameterRevenue = "revenue";
inline constexpr const char* ParameterCurrency = "currency";
inline constexpr const char* ParameterPrecision = "precision";
inline constexpr const char* ParameterContentType = "content_type";
inline constexpr const char* ParameterItemId = "item_id";

// The same text as the level-up event, but meant as an item's name; the two constants stay
// separate so that either text can change without the other.
inline constexpr const char* ItemNameLevelUp = "level_up";
inline constexpr const char* ItemNameBalloon = "balloon";
inline constexpr const char* ItemNameSupportGift = "support_gift";
inline constexpr const char* ItemNameVideoReward = "video_reward";
inline constexpr const char* ItemNamePurchaseBuilding = "purchase_building";
inline constexpr const char* ItemNameUpspeedConstruction = "upspeed_construction";
inline constexpr const char* ItemNameUpspeedUpgrade = "upspeed_upgrade";
inline constexpr const char* ItemNameUpspeedDemolish = "upspeed_demolish";
inline constexpr const char* ItemNamePurchaseMaterialsConstruction = "purchase_materials_construction";
inline constexpr const char* ItemNamePurchaseMaterialsExpansion = "purchase_materials_expansion";

// From here on the names are keys of user properties, not of events or event parameters.
inline constexpr const char* ABGroupUserPropertyName = "abgroup";
inline constexpr const char* CheaterFlagPropertyName = "cheater";
inline constexpr const char* CheaterDeveloperUserPropertyName = "developer";
inline constexpr const char* FriendcodePropertyName = "friendcode";
inline constexpr const char* UserPropertyAttributionId = "adjust_id";
inline constexpr const char* UserPropertyVendorId = "vendor_id";
inline constexpr const char* UserPropertyInstallId = "install_id";

/// A row of the event sheet that the analysts keep; it has no effect on the game.
struct EventDescription {
    // The kinds that a row's EventType can name. They are plain text and not an enum, so nothing
    // checks that a row uses one of them.
    static constexpr std::string_view GenericEvent = "Generic Event";
    static constexpr std::string_view ConversionEvent = "Conversion Event";
    static constexpr std::string_view UserProperty = "User Property";
    static constexpr std::string_view ScreenView = "Screen View";

    // The views own no text, so a row must be made from text that outlives it, as string literals
    // do.
    std::string_view Name;
    // The empty default lets a row give the name alone, as {EventTutorialBegin} does.
    std::vector<std::string_view> Parameters{};
    // Rows are filled by position, so a row that wants another type must write its parameters
    // first, even if they are an empty list.
    std::string_view EventType = GenericEvent;
    std::string_view Note{};
};

// The rows live in static storage, so the caller may keep the span and must not free anything.
std::span<const EventDescription> EventSheet();

} // namespace Mevo::Analytics
