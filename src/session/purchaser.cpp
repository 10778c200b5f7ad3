/*
 * Hands a described offer to the store and, when the outcome arrives, grants the product or tells
 * the player that the purchase failed. Purchase sets _isPurchasing and the outcome handler clears
 * it, so one purchase runs at a time. Grant picks the consumer, and counts, saves and announces
 * the purchase if that consumer accepts it.
 */
#include "session/purchaser.h"

#include "engine/engine.h"
#include "engine/log/log.h"
#include "localization/localization.h"
#include "monetisation/sales/starter_deals.h"
#include "platform/store/store.h"
#include "popups/generic_popup_request.h"
#include "properties/objects/starter_deal_properties.h"
#include "session/dravona.h"
#include "session/game.h"

namespace Mevo {
namespace {

// A store that is already provided is used as it is; otherwise the first call provides the desktop
// one.
IStore& Store() {
    if (!Engine::FindService<IStore>()) Engine::Provide<IStore>(IStore::CreateDesktop());
    return *Engine::FindService<IStore>();
}

bool IsStarterDeal(const PLOVStoreProduct& product) {
    return product.Category == StoreProductCategory::StarterDeals;
}

// A starter deal without properties falls back to the product's own currencies. Items A, B and C
// are joined as ((A, B), C), and no items give an empty text.
std::string DescribeContents(const PLOVStoreProduct& product, const Game& game) {
    const auto* deal = IsStarterDeal(product) ? game.StarterDeals().GetProductProperties(product) : nullptr;
    std::optional<ILocalizedString> description;
    for (const Currency& currency : deal ? deal->Currencies() : product.Currencies) {
        const ILocalizedString item = Localization::Currency(currency);
        description =
            description ? Localization::Format(Localization::Key("contents_join"), {*description, item}) : item;
    }
    return description ? description->Translate() : std::string();
}

} // namespace

void Purchaser::Purchase(const PLOVStoreProduct& product) {
    if (_isPurchasing) return;
    const IStore::Offer offer{product.Identifier, DescribeContents(product, _dravona.Game()),
                              product.ShownPrice().Translate()};
    const auto finished = [this, product](IStore::Outcome outcome) {
        _isPurchasing = false;
        if (!_dravona.HasGame()) return;
        if (outcome == IStore::Outcome::Bought) Grant(product);
        if (outcome == IStore::Outcome::Failed)
            ShowMessage(_dravona.Game().PopupManager(), {.Title = Localization::Key("iap.failed.title"),
                                                         .Bodytext = Localization::Key("iap.failed.body"),
                                                         .Greentext = Localization::Key("ok")});
    };
    // Set before the call: a store that answers at once clears it inside Purchase, and setting it
    // afterwards would block later purchases.
    _isPurchasing = true;
    Store().Purchase(offer, {this, finished});
}

void Purchaser::Grant(const PLOVStoreProduct& product) {
    Game& game = _dravona.Game();
    IProductConsumer* consumer = &game.IAPShopProductConsumer();
    if (IsStarterDeal(product)) consumer = &game.StarterDeals();
    if (!consumer->ConsumeProduct(product)) return;
    game.GameStats().LevelStats().CountBoughtIAPS();
    // Saved after the count, so that it is included, and before listeners hear of the purchase.
    _dravona.SaveAll();
    consumer->FireProductConsumedEvent(product);
}

} // namespace Mevo
