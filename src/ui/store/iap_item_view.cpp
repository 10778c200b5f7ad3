/*
 * Decides where a currency's products are found and how they are titled and pictured, and carries
 * out what a card does. A click passes the card's product to the purchaser; the outcome arrives
 * separately, through the consumer's event, which each card narrows down to its own product before
 * raising its own event.
 */
#include "ui/store/iap_item_view.h"

#include "monetisation/purchases/product_consumer.h"
#include "session/dravona.h"
#include "session/game.h"

namespace Mevo {
namespace {

using enum IAPSSpriteType;
using enum StoreProductCategory;

// The position is the product's index within its category, not the number in the key, which does
// not run in step with it.
constexpr std::array<IAPItemView::Metadata, 5> CoinsMetadata{{{"iap.title.coins2", ShopCoins1},
                                                              {"iap.title.cash3", ShopCoins2},
                                                              {"iap.title.coins3", ShopCoins3},
                                                              {"iap.title.coins4", ShopCoins4},
                                                              {"iap.title.coins5", ShopCoins5}}};
constexpr std::array<IAPItemView::Metadata, 5> GemsMetadata{{{"iap.title.diamonds2", ShopGems1},
                                                             {"iap.title.diamonds3", ShopGems2},
                                                             {"iap.title.diamonds5", ShopGems3},
                                                             {"iap.title.diamonds6", ShopGems4},
                                                             {"iap.title.gems1", ShopGems5}}};

} // namespace

// Any currency other than cash is treated as gold. A sale moves only its own currency: with a gold
// sale running, cash keeps ShopCash and ShopComboDealCash, while gold gets the sales categories of
// its two shelves.
IAPShelves IAPShelves::Of(CurrencyType currency, IAPSaleType currentSale) {
    const bool isCash = currency == CurrencyType::Cash;
    const auto shelves = isCash ? IAPShelves{ShopCash, ShopComboDealCash} : IAPShelves{ShopGold, ShopComboDealGold};
    if (currentSale != (isCash ? IAPSaleType::Cash : IAPSaleType::Gold)) return shelves;
    return {EnumExtentions::ToSalesCategory(shelves.packs), EnumExtentions::ToSalesCategory(shelves.comboDeals)};
}

// A sale category shares the table of its ordinary one, so the same index keeps its title and
// picture during a sale. With five entries, index 6 gives 6 % 5 = 1, the second entry. Any
// category not named here is taken for a combo deal, so a new kind of pack needs a case of its
// own.
IAPItemView::Metadata IAPItemView::GetMetadata(StoreProductCategory category, std::size_t productIndex) {
    switch (category) {
    case ShopCash:
    case ShopSaleCash: return CoinsMetadata[productIndex % CoinsMetadata.size()];
    case ShopGold:
    case ShopSaleGold: return GemsMetadata[productIndex % GemsMetadata.size()];
    case Unknown:
    case StoreProductCategory::StarterDeals: throw std::out_of_range("The shop does not sell " + ToString(category));
    default: return {"super_combo_deal", ShopCombo1};
    }
}

IAPCatalog::Products IAPItemView::ProductsOf(const IAPCatalog& catalog, StoreProductCategory category) {
    return catalog.GetAvailableProducts([category](const auto& product) { return product.Category == category; });
}

// The product is held by reference and must outlive the card.
IAPItemView::IAPItemView(Dravona& dravona, const PLOVStoreProduct& product) : _dravona(dravona), _product(product) {
    dravona.Game().IAPShopProductConsumer().ProductConsumedEvent.Subscribe(this, &IAPItemView::OnProductConsumed);
}

void IAPItemView::OnIAPClicked() {
    _dravona.Purchaser().Purchase(_product);
}

// The event tells of any product consumed, so other cards' products are dropped here. Identifiers
// are compared, so the event may carry a different object for the same product.
void IAPItemView::OnProductConsumed(const PLOVStoreProduct& product) {
    if (product.Identifier == _product.Identifier) ProductConsumedEvent.Raise(*this);
}

} // namespace Mevo
