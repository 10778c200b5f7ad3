// The facade through which the whole game reports analytics: one function for each event and user property.
#pragma once

#include "services/analytics/analytics_names.h"
#include "services/analytics/analytics_value.h"
#include "values/currency.h"
#include "values/drain.h"
#include "values/tutorial_type.h"

namespace Mevo::Analytics {

/// The longest text, in UTF-16 code units, that the remote service takes.
inline constexpr int MaxParameterValueLength = 100;

/// The remote service gets the values converted to its three types; the in-house library gets them as they are.
void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters = {}, bool sendToRemoteService = true,
              bool sendToMurex = true);
std::string TrimValue(const std::string& value);

// An amount of 0 is not reported.
void SpendVirtualCurrency(const std::string& currencyName, const std::string& itemName, std::int64_t amount);
void SpendVirtualCurrency(const Currency& currency, const std::string& itemName);
void SpendVirtualCurrency(CurrencyType currency, std::int64_t amount, Drain drain);
void EarnVirtualCurrency(const CurrencyId& currency, const std::string& itemName, std::int64_t amount);
void EarnVirtualCurrency(const Currency& currency, const std::string& itemName);
void EarnMaterial(const std::string& materialName, const std::string& itemName, std::int64_t amount);
void EarnMaterial(const Currency& currency, const std::string& itemName);

/// How a finished level went.
struct LevelReport {
    std::int64_t level = 0;
    std::int64_t coinsBalance = 0;
    std::int64_t gemsBalance = 0;
    std::int64_t coinsMinusIAPs = 0;
    std::int64_t gemsMinusIAPs = 0;
    std::int64_t coinsNeeded = 0;
    std::int64_t materialsCollected = 0;
    std::int64_t usedTiles = 0;
    std::int64_t freeTiles = 0;
    int expansionsBought = 0;
    int sessionCount = 0;
    std::int64_t minutesPlayed = 0;
    int decorationsBuilt = 0;
    int availableBuildings = 0;
    int storeViews = 0;
    int iapAmount = 0;
};

void LevelUp(std::int64_t level);
void LevelStats(const LevelReport& report);

void TutorialBegin();
void TutorialComplete();
void TutorialStart(TutorialType type);
void TutorialFinish(TutorialType type);
void TutorialQuit(TutorialType type, int tutorialStep);
void TutorialStepChanged(TutorialType type, int step);

void SelectContent(const std::string& contentType, const std::string& itemID);
void CompleteOrder(const std::string& orderID);
void AdvertRevenue(std::int64_t revenue, const std::string& currency, const std::string& precision);
void SendAndroidInstallReferrerEvent(std::string_view referrer);
/// Takes the name of the status.
void LogTrackingAuthorizationResponse(const std::string& status);

void SetUserProperty(const std::string& key, const std::string& remoteValue, const AnalyticsValue& murexValue,
                     bool sendToRemoteService, bool sendToMurex);
void SetUserProperty(const std::string& key, const AnalyticsValue& value, bool sendToRemoteService = true,
                     bool sendToMurex = true);
void SetAbGroup(const std::string& abGroup);
void SetCheaterFlag(int cheaterFlag);
void SetCheaterDeveloperUser(const std::string& developerUser);
void SetFriendCode(const std::string& friendCode);
void SetAttributionId(const std::string& id);
void SetVendorId(const std::string& vendorId);
void SetUserID(const std::string& userId);

} // namespace Mevo::Analytics
