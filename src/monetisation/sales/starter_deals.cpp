/*
 * Turns the sales of IAPSales into starter deals. The sale's started and ended events pass through
 * DealOf to StartDeal and EndDeal, and a purchase comes in through ConsumeProduct, which credits
 * the pack and marks it sold. Only the list of sold packs is saved; the active deal is worked out
 * again from the restored sale. ResolveDependencies must run before anything that touches a deal,
 * since the other objects are reached through the pointers it sets.
 */
#include "monetisation/sales/starter_deals.h"

#include "engine/log/log.h"
#include "game/economy/balance.h"
#include "game/stats/game_stats.h"
#include "monetisation/catalogue/iap_catalog.h"
#include "monetisation/sales/iap_sales.h"
#include "persistence/storage/stored_field.h"
#include "properties/properties.h"
#include "services/analytics/analytics.h"

#include <algorithm>

namespace Mevo {

namespace {

// Read both ways: the key is the product's GameProductName and also the name of the pack's
// properties. GoldAndCashWithSurprise has no row, because it stands for both packs at once and is
// not itself a product.
constexpr std::pair<StarterDealType, std::string_view> StarterDealMapping[] = {
    {StarterDealType::CashWithSurprise, "cashStarterDeal"},
    {StarterDealType::GoldWithSurprise, "goldStarterDeal"},
};

std::string_view BaseKeyOf(StarterDealType deal) {
    for (const auto& [type, key] : StarterDealMapping)
        if (type == deal) return key;
    return {};
}

StarterDealType DealOf(const PLOVStoreProduct& product) {
    for (const auto& [type, key] : StarterDealMapping)
        if (key == product.GameProductName) return type;
    return StarterDealType::None;
}

// A plain sale of gold or cash gives None, so it neither starts a deal nor, when it ends, closes
// one.
StarterDealType DealOf(IAPSaleType sale) {
    switch (sale) {
    case IAPSaleType::StarterDealCash: return StarterDealType::CashWithSurprise;
    case IAPSaleType::StarterDealGold: return StarterDealType::GoldWithSurprise;
    case IAPSaleType::StarterDealsGoldAndCash:
    case IAPSaleType::TutorialStarterDealsGemsAndCoins: return StarterDealType::GoldAndCashWithSurprise;
    default: return StarterDealType::None;
    }
}

} // namespace

struct StarterDeals::Saved {
    static constexpr FieldList Fields{Field(&StarterDeals::_soldDeals, "SoldDeals")};
};

StarterDeals::StarterDeals(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
}

void StarterDeals::ResolveDependencies(const Properties& props, Balance& balance, GameStats& gameStats,
                                       IAPSales& iapSales, Mevo::PopupManager& popupManager) {
    _props = &props;
    _balance = &balance;
    _gameStats = &gameStats;
    _iapSales = &iapSales;
    _popupManager = &popupManager;
    // The running sale is asked for directly, as its started event is not heard before the
    // subscription below. Unlike StartDeal this keeps _soldDeals, so a pack bought before a
    // restart stays sold out.
    if (props.FeatureFlagsProperties().StarterDealsEnabled()) _activeStarterDeal = DealOf(iapSales.CurrentSale());
    iapSales.IAPSaleStartedEvent.Subscribe(this, &StarterDeals::OnIAPSaleStartedEvent);
    iapSales.IAPSaleEndedEvent.Subscribe(this, &StarterDeals::OnIAPSaleEndedEvent);
}

StorageDictionary StarterDeals::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

void StarterDeals::OnCompletedAllTutorials() {
    // Must precede the sale: StartManualSale raises the started event, and OnIAPSaleStartedEvent
    // drops it while _active is false.
    _active = true;
    _iapSales->StartManualSale(IAPSaleType::TutorialStarterDealsGemsAndCoins,
                               _props->GameProperties().StarterDealsDuration());
}

void StarterDeals::OnIAPSaleStartedEvent(IAPSaleType sale) {
    if (_active && DealOf(sale) != StarterDealType::None) StartDeal(DealOf(sale));
}

// Does not ask for _active, so a deal that was restored but not yet offered is closed along with
// its sale.
void StarterDeals::OnIAPSaleEndedEvent(IAPSaleType sale) {
    if (DealOf(sale) != StarterDealType::None) EndDeal();
}

void StarterDeals::StartDeal(StarterDealType starterDeal) {
    if (!_props->FeatureFlagsProperties().StarterDealsEnabled())
        return Log::Warning("StarterDeals cannot be started because it is disabled in GameProperties.");
    // A new deal puts both packs on offer again, even those bought in the last one.
    _soldDeals.clear();
    _activeStarterDeal = starterDeal;
    StarterDealStartedEvent.Raise(starterDeal);
}

// The active deal is already None when the handlers run. The event itself can carry None, when the
// feature was off and the sale had started no deal.
void StarterDeals::EndDeal() {
    _soldDeals.clear();
    StarterDealEndedEvent.Raise(std::exchange(_activeStarterDeal, StarterDealType::None));
}

// A deal has no timer of its own; the sale's countdown is the only clock.
double StarterDeals::TimeLeft() const {
    return _activeStarterDeal == StarterDealType::None ? -1 : _iapSales->RemainingSaleTime();
}

bool StarterDeals::IsSoldOut(StarterDealType dealType) const {
    return std::ranges::find(_soldDeals, dealType) != _soldDeals.end();
}

const StarterDealProperties* StarterDeals::GetProductProperties(StarterDealType dealType) const {
    if (const std::string_view key = BaseKeyOf(dealType); !key.empty())
        return _props->GetProperties<StarterDealProperties>(key);
    Log::Error("Missing StarterDealMapping for StarterDealType '{}'", dealType);
    return nullptr;
}

const StarterDealProperties* StarterDeals::GetProductProperties(const PLOVStoreProduct& product) const {
    if (DealOf(product) != StarterDealType::None) return GetProductProperties(DealOf(product));
    Log::Error("Missing StarterDealMapping for GameProductName '{}'", product.GameProductName);
    return nullptr;
}

// Matches on category as well as name. Asking for GoldAndCashWithSurprise fails at the first
// check, since it has no key; a pack that the store does not have available fails after the loop.
const PLOVStoreProduct* StarterDeals::GetProduct(const IAPCatalog& store, StarterDealType dealType) {
    if (BaseKeyOf(dealType).empty()) {
        Log::Error("Missing StarterDealMapping for '{}'", dealType);
        return nullptr;
    }
    for (const PLOVStoreProduct* product : store.AvailableProducts())
        if (product->Category == StoreProductCategory::StarterDeals && DealOf(*product) == dealType) return product;
    Log::Error("Cannot find StoreProduct for StarterDealType {}", dealType);
    return nullptr;
}

// Both ways to fail come before the first credit, so false means that nothing was granted.
bool StarterDeals::ConsumeProduct(const PLOVStoreProduct& product) {
    const StarterDealType deal = DealOf(product);
    if (deal == StarterDealType::None) {
        Log::Error("Missing StarterDealType '{}' for '{}'", product.GameProductName, product.Identifier);
        return false;
    }
    const StarterDealProperties* contents = GetProductProperties(deal);
    if (!contents) return false;
    for (const Currency& currency : contents->Currencies()) {
        _balance->EarnIAPCurrencies(currency, EarnSource(currency.Name()));
        Analytics::EarnVirtualCurrency(currency, product.Identifier);
    }
    _gameStats->LevelStats().EarnIAPCurrencies(contents->Currencies());
    // A pack bought twice in one deal is credited twice, but listed and announced once.
    if (!IsSoldOut(deal)) {
        _soldDeals.push_back(deal);
        StarterDealBoughtEvent.Raise(deal);
    }
    return true;
}

} // namespace Mevo
