// Something that the player can buy for real money.
#pragma once

#include "core/collections/ordered_map.h"
#include "core/numbers/decimal.h"
#include "localization/localized_string.h"
#include "persistence/storage/storage_dictionary.h"
#include "values/currencies.h"
#include "values/store_product_category.h"

#include <string>

namespace Mevo {

/// What the store knows of a product.
struct StoreProduct {
    StoreProduct() = default;
    explicit StoreProduct(const StorageDictionary& storage);
    StorageDictionary Serialize() const;

    int CompareTo(const StoreProduct& other) const { return (Price > other.Price) - (Price < other.Price); }
    /// The price as the language shown at that moment writes it; the store's own text when the currency is unknown.
    ILocalizedString ShownPrice() const;
    std::string ToString() const;

    bool Available = false;
    std::string Identifier;
    std::string Title;
    std::string Description;
    Decimal Price;
    std::string CurrencyCode;
    std::string FormattedPrice;
    Decimal DollarPrice;
    Decimal EuroPrice;
    OrderedMap<std::string, std::string> CustomProperties;
};

/// A product with what the game reads from its custom properties.
struct PLOVStoreProduct : StoreProduct {
    explicit PLOVStoreProduct(StoreProduct product);

    /// By price, then by this product's main currency, then by everything granted.
    int CompareTo(const PLOVStoreProduct& other) const;

    StoreProductCategory Category = StoreProductCategory::Unknown;
    std::string GameProductName;
    /// Gold before cash.
    Mevo::Currencies Currencies;
};

} // namespace Mevo
