/*
 * Keeps one fixed table that pairs each listed event name with the names of the parameters it
 * carries, and hands out a read-only view of it. The rows use the header's constants, so changing
 * a reported text changes its row too.
 */
#include "services/analytics/analytics_names.h"

namespace Mevo::Analytics {

std::span<const EventDescription> EventSheet() {
    // Static, because the returned span only points at the rows: an ordinary local array would be
    // gone by the time the caller read it. The rows are built on the first call.
    static const EventDescription sheet[] = {
        {EventSpendVirtualCurrency, {ParameterVirtualCurrencyName, ParameterItemName, ParameterValue}},
        {EventEarnVirtualCurrency, {ParameterVirtualCurrencyName, ParameterItemName, ParameterValue}},
        {EventLevelUp, {ParameterLevel}},
        {EventSelectContent},
        {EventTutorialBegin},
        {EventTutorialComplete},
        {EventTutorialStart, {ParameterTutorialType}},
        {EventTutorialFinish, {ParameterTutorialType}},
        {EventTutorialQuit, {ParameterTutorialType, ParameterTutorialStep}},
        {EventTutorialStepChanged, {ParameterTutorialType, ParameterTutorialStep}},
        {EventAndroidSetInstallReferrer, {ParameterValue}},
        {EventTrackingAuthorizationResponse, {ParameterConsentType}},
        {EventCompleteOrder, {ParameterOrderId}},
        {EventCollectMaterial, {ParameterMaterialName}},
        {EventLevelStats,
         {ParameterLevel, ParameterCoinsBalance, ParameterGemsBalance, ParameterCoinsMinusIaps, ParameterGemsMinusIaps,
          ParameterCoinsNeeded, ParameterMaterialsCollected, ParameterUsedTiles, ParameterFreeTiles,
          ParameterExpansionsBought, ParameterSessionCount, ParameterMinutesPlayed, ParameterDecorationsBuilt,
          ParameterAvailableBuildings, ParameterStoreViews, ParameterIapAmount}},
        {EventAdvertRevenue, {ParameterRevenue, ParameterCurrency, ParameterPrecision}},
    };
    return sheet;
}

} // namespace Mevo::Analytics
