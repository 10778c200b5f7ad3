/*
 * Builds the game's named events and user properties and hands them to LogEvent or SetUserProperty
 * with the default flags, so they are meant for both receivers. The currency functions narrow down
 * in steps: a Drain becomes an item name, a Currency splits into name and amount, and
 * LogCurrencyEvent drops zero amounts before anything is sent. Materials go out under an event of
 * their own with the same zero rule. Nothing is kept here between calls.
 */
#include "services/analytics/analytics.h"

#include "core/text/strings.h"
#include "engine/log/log.h"

namespace Mevo::Analytics {

namespace {

// Gives null for Drain::None and for a value without a case, which the caller takes as a missing
// mapping. With no default label, a compiler that warns about switches can point out a new Drain
// left out here.
const char* ItemNameOf(Drain drain) {
    switch (drain) {
    case Drain::SpeedupConstruction: return ItemNameUpspeedConstruction;
    case Drain::SpeedupUpgrade: return ItemNameUpspeedUpgrade;
    case Drain::SpeedupDemolish: return ItemNameUpspeedDemolish;
    // Both of these drains report the same item name, so the events don't tell them apart.
    case Drain::MissingGoodsConstruction:
    case Drain::BuyGoodsCommunity: return ItemNamePurchaseMaterialsConstruction;
    case Drain::BuyExpansion: return ItemNamePurchaseMaterialsExpansion;
    case Drain::BuyBuilding: return ItemNamePurchaseBuilding;
    case Drain::None: break;
    }
    return nullptr;
}

void LogCurrencyEvent(const char* event, const std::string& currencyName, const std::string& itemName,
                      std::int64_t amount) {
    // Only zero is dropped; a negative amount would still be sent.
    if (amount == 0) return;
    LogEvent(event,
             {{ParameterVirtualCurrencyName, currencyName}, {ParameterItemName, itemName}, {ParameterValue, amount}});
}

} // namespace

void SpendVirtualCurrency(const std::string& currencyName, const std::string& itemName, std::int64_t amount) {
    LogCurrencyEvent(EventSpendVirtualCurrency, currencyName, itemName, amount);
}

void SpendVirtualCurrency(const Currency& currency, const std::string& itemName) {
    SpendVirtualCurrency(currency.Name(), itemName, currency.Amount());
}

void SpendVirtualCurrency(CurrencyType currency, std::int64_t amount, Drain drain) {
    // The item name is looked up before the amount is checked, so Drain::None logs an error even
    // for an amount of 0, and no event goes out. BuyBuilding with 50 is reported as
    // ItemNamePurchaseBuilding with the value 50.
    if (const char* itemName = ItemNameOf(drain))
        SpendVirtualCurrency(Currency(currency, amount), itemName);
    else
        Log::Error("Missing Drain to ItemName Mapping for '{}'", ToString(drain));
}

void EarnVirtualCurrency(const CurrencyId& currency, const std::string& itemName, std::int64_t amount) {
    LogCurrencyEvent(EventEarnVirtualCurrency, currency.Name(), itemName, amount);
}

void EarnVirtualCurrency(const Currency& currency, const std::string& itemName) {
    EarnVirtualCurrency(currency, itemName, currency.Amount());
}

void EarnMaterial(const std::string& materialName, const std::string& itemName, std::int64_t amount) {
    // Checked here as well because this event has its own material name parameter and so doesn't
    // pass through LogCurrencyEvent.
    if (amount == 0) return;
    LogEvent(EventCollectMaterial,
             {{ParameterMaterialName, materialName}, {ParameterValue, amount}, {ParameterItemName, itemName}});
}

void EarnMaterial(const Currency& currency, const std::string& itemName) {
    EarnMaterial(currency.Name(), itemName, currency.Amount());
}

void LevelUp(std::int64_t level) {
    LogEvent(EventLevelUp, {{ParameterLevel, level}});
}

// Every field is sent, zeros included, so a counter that the caller left at its default is
// reported as 0.
void LevelStats(const LevelReport& report) {
    LogEvent(EventLevelStats, {
                                  {ParameterLevel, report.level},
                                  {ParameterCoinsBalance, report.coinsBalance},
                                  {ParameterGemsBalance, report.gemsBalance},
                                  {ParameterCoinsMinusIaps, report.coinsMinusIAPs},
                                  {ParameterGemsMinusIaps, report.gemsMinusIAPs},
                                  {ParameterCoinsNeeded, report.coinsNeeded},
                                  {ParameterMaterialsCollected, report.materialsCollected},
                                  {ParameterUsedTiles, report.usedTiles},
                                  {ParameterFreeTiles, report.freeTiles},
                                  {ParameterExpansionsBought, report.expansionsBought},
                                  {ParameterSessionCount, report.sessionCount},
                                  {ParameterMinutesPlayed, report.minutesPlayed},
                                  {ParameterDecorationsBuilt, report.decorationsBuilt},
                                  {ParameterAvailableBuildings, report.availableBuildings},
                                  {ParameterStoreViews, report.storeViews},
                                  {ParameterIapAmount, report.iapAmount},
                              });
}

void TutorialBegin() {
    LogEvent(EventTutorialBegin);
}

void TutorialComplete() {
    LogEvent(EventTutorialComplete);
}

void TutorialStart(TutorialType type) {
    // The type is reported as its number, so renumbering TutorialType would change what the same
    // number means in the reports.
    LogEvent(EventTutorialStart, {{ParameterTutorialType, int(type)}});
}

void TutorialFinish(TutorialType type) {
    LogEvent(EventTutorialFinish, {{ParameterTutorialType, int(type)}});
}

void TutorialQuit(TutorialType type, int tutorialStep) {
    LogEvent(EventTutorialQuit, {{ParameterTutorialType, int(type)}, {ParameterTutorialStep, tutorialStep}});
}

void TutorialStepChanged(TutorialType type, int step) {
    LogEvent(EventTutorialStepChanged, {{ParameterTutorialType, int(type)}, {ParameterTutorialStep, step}});
}

void SelectContent(const std::string& contentType, const std::string& itemID) {
    LogEvent(EventSelectContent, {{ParameterContentType, contentType}, {ParameterItemId, itemID}});
}

void CompleteOrder(const std::string& orderID) {
    // An empty order id sends no event.
    if (!orderID.empty()) LogEvent(EventCompleteOrder, {{ParameterOrderId, orderID}});
}

void AdvertRevenue(std::int64_t revenue, const std::string& currency, const std::string& precision) {
    LogEvent(EventAdvertRevenue,
             {{ParameterRevenue, revenue}, {ParameterCurrency, currency}, {ParameterPrecision, precision}});
}

void SendAndroidInstallReferrerEvent(std::string_view referrer) {
    // The trimmed text is copied into a std::string, so the event doesn't depend on the caller's
    // buffer.
    LogEvent(EventAndroidSetInstallReferrer, {{ParameterValue, std::string(Strings::Trim(referrer))}});
}

void LogTrackingAuthorizationResponse(const std::string& status) {
    LogEvent(EventTrackingAuthorizationResponse, {{ParameterConsentType, status}});
}

void SetAbGroup(const std::string& abGroup) {
    SetUserProperty(ABGroupUserPropertyName, abGroup);
}

void SetCheaterFlag(int cheaterFlag) {
    // The shorter overload sends the remote service a text and Murex the value itself: a flag of 1
    // is the text "1" for the one and the number 1 for the other.
    SetUserProperty(CheaterFlagPropertyName, cheaterFlag);
}

void SetCheaterDeveloperUser(const std::string& developerUser) {
    SetUserProperty(CheaterDeveloperUserPropertyName, developerUser);
}

void SetFriendCode(const std::string& friendCode) {
    SetUserProperty(FriendcodePropertyName, friendCode);
}

void SetAttributionId(const std::string& id) {
    SetUserProperty(UserPropertyAttributionId, id);
}

} // namespace Mevo::Analytics
