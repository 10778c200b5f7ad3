/*
 * Credits each of a product's currencies to the balance, then reports the product to analytics and
 * the level's statistics; no step can refuse, so the result is always true.
 */
#include "monetisation/purchases/product_consumer.h"

#include "game/economy/balance.h"
#include "game/stats/game_stats.h"
#include "services/analytics/analytics.h"

namespace Mevo {

bool IAPShopProductConsumer::ConsumeProduct(const PLOVStoreProduct& product) {
    for (const Currency& currency : product.Currencies) _balance.EarnCurrencies(currency, EarnSource(currency.Name()));
    // Analytics hears of gold and cash alone, whatever else was credited above.
    for (const CurrencyType type : {CurrencyType::Gold, CurrencyType::Cash})
        Analytics::EarnVirtualCurrency(product.Currencies.GetCurrency(type), product.Identifier);
    _gameStats.LevelStats().EarnIAPCurrencies(product.Currencies);
    return true;
}

} // namespace Mevo
