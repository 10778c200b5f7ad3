// The card of one currency pack or combo deal. On sale, it also shows the amounts before the sale and its countdown.
#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "monetisation/catalogue/iap_catalog.h"
#include "values/iap_sale_type.h"
#include "widgets/assets/sprite_collections.h"
#include "widgets/theme/place.h"

namespace Mevo {

class Dravona;

enum class IAPBonusType { None = 0, MostPopular = 1, BestDeal = 2 };

/// Where the packs and the combo deals of one currency are found.
struct IAPShelves {
    /// Of cash or gold: the sale's shelves while that currency is on sale.
    static IAPShelves Of(CurrencyType currency, IAPSaleType currentSale);

    StoreProductCategory packs;
    StoreProductCategory comboDeals;
};

class IAPItemView final : public Component {
public:
    struct Metadata {
        std::string_view TitleLocalizationKey;
        IAPSSpriteType SpriteType;
    };

    struct Offer {
        const PLOVStoreProduct* product;
        Metadata metadata;
    };

    /// Titles and pictures repeat when a category has more products than there are of them.
    static Metadata GetMetadata(StoreProductCategory category, std::size_t productIndex);
    static IAPCatalog::Products ProductsOf(const IAPCatalog& catalog, StoreProductCategory category);
    /// The usual height of a card; a lower one has a smaller picture.
    static constexpr float UsualHeight = 392;
    /// The least height at which a card still shows every amount of a combo deal on sale.
    static constexpr float LowestHeight = 230;
    /// The width of a card in the shop on the reference screen.
    static constexpr float ShopWidth = 178;

    /// Its object is named by the product's identifier.
    static IAPItemView& Create(Theme::Parent row, Vec2 size, Dravona& dravona, const Offer& offer, IAPBonusType bonus);

    IAPItemView(Dravona& dravona, const PLOVStoreProduct& product);

    const PLOVStoreProduct& Product() const { return _product; }
    void OnIAPClicked();

    Event<IAPItemView&> ProductConsumedEvent;

private:
    void OnProductConsumed(const PLOVStoreProduct& product);

    Dravona& _dravona;
    const PLOVStoreProduct& _product;
};

} // namespace Mevo
