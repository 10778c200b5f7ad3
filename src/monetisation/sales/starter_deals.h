// The time-limited offer of a gold pack and a cash pack, which lasts as long as the sale that started it.
#pragma once

#include "monetisation/purchases/product_consumer.h"
#include "values/iap_sale_type.h"
#include "values/starter_deal_type.h"

#include <vector>

namespace Mevo {

class IAPCatalog;
class IAPSales;
class PopupManager;
class Properties;
class StarterDealProperties;

class StarterDeals final : public IProductConsumer, public ICanSerialize, public Receiver {
public:
    explicit StarterDeals(StorageDictionary storage = {});
    /// Takes up the deal of a sale that is already running.
    void ResolveDependencies(const Properties& props, Balance& balance, GameStats& gameStats, IAPSales& iapSales,
                             Mevo::PopupManager& popupManager);
    StorageDictionary Serialize() override;

    /// Until then no sale starts a deal.
    void SetActive(bool active) { _active = active; }
    /// Activates, and starts the sale that follows the tutorials.
    void OnCompletedAllTutorials();
    void StartDeal(StarterDealType starterDeal);
    void EndDeal();

    StarterDealType ActiveStarterDeal() const { return _activeStarterDeal; }
    /// Until then a deal restored with its sale is not offered: the tutorials are not done.
    bool IsActive() const { return _active; }
    /// Seconds; -1 without a deal.
    double TimeLeft() const;
    bool IsSoldOut(StarterDealType dealType) const;
    Mevo::PopupManager& PopupManager() const { return *_popupManager; }

    /// Each is null, with an error in the log, for what is not one of the two packs.
    const StarterDealProperties* GetProductProperties(StarterDealType dealType) const;
    const StarterDealProperties* GetProductProperties(const PLOVStoreProduct& product) const;
    static const PLOVStoreProduct* GetProduct(const IAPCatalog& store, StarterDealType dealType);

    /// Grants what the balance, not the catalogue, says the deal holds.
    bool ConsumeProduct(const PLOVStoreProduct& product) override;
    void FireProductConsumedEvent(const PLOVStoreProduct&) override {}

    Event<StarterDealType> StarterDealStartedEvent;
    Event<StarterDealType> StarterDealEndedEvent;
    Event<StarterDealType> StarterDealBoughtEvent;

private:
    void OnIAPSaleStartedEvent(IAPSaleType sale);
    void OnIAPSaleEndedEvent(IAPSaleType sale);

    struct Saved;

    StorageDictionary _storage;
    const Properties* _props = nullptr;
    Balance* _balance = nullptr;
    GameStats* _gameStats = nullptr;
    IAPSales* _iapSales = nullptr;
    Mevo::PopupManager* _popupManager = nullptr;
    std::vector<StarterDealType> _soldDeals;
    StarterDealType _activeStarterDeal = StarterDealType::None;
    bool _active = false;
};

} // namespace Mevo
