/*
 * Saves, loads, shows and ranks the products on sale. One field list drives both the reading and
 * the writing of a StoreProduct. PLOVStoreProduct adds a category, a game name and granted
 * currencies, which its constructor works out from CustomProperties; they are not in the field
 * list, so they are derived again whenever one is built from a stored product. The category table
 * serves both that constructor and CompareTo.
 */
#include "monetisation/catalogue/store_product.h"

#include "core/text/parsing_utils.h"
#include "engine/log/log.h"
#include "localization/localization.h"
#include "persistence/storage/stored_field.h"

#include <algorithm>
#include <optional>

namespace Mevo {

namespace {

// Checks the form alone, three capital ASCII letters, so EUR passes while eur or an empty code
// does not.
bool IsCurrencyCode(std::string_view code) {
    return code.size() == 3 && std::ranges::all_of(code, [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}

// These strings are the keys in storage: change one, and values saved under the old key are no
// longer found.
constexpr FieldList Saved{
    Field(&StoreProduct::Identifier, "ProductIdentifier"),
    Field(&StoreProduct::Title, "ProductTitle"),
    Field(&StoreProduct::Description, "ProductDescription"),
    Field(&StoreProduct::Price, "ProductPrice"),
    Field(&StoreProduct::CurrencyCode, "ProductCurrencyCode"),
    Field(&StoreProduct::FormattedPrice, "ProductFormattedPrice"),
    Field(&StoreProduct::EuroPrice, "ProductEuroPrice"),
    Field(&StoreProduct::DollarPrice, "ProductDollarPrice"),
    Field(&StoreProduct::CustomProperties, "CustomProperties"),
    Field(&StoreProduct::Available, "Available"),
};

constexpr std::string_view GoldValueKey = "gold_value";
constexpr std::string_view CashValueKey = "cash_value";
constexpr std::string_view GameCategoryKey = "game_category";
constexpr std::string_view GameProductNameKey = "game_product_name";

// A shelf without a main currency makes CompareTo go straight on to the sum of the currencies.
struct Shelf {
    std::string_view name;
    StoreProductCategory category;
    std::optional<CurrencyType> mainCurrency;
};

// Searched by name in the constructor and by category in CompareTo, so both columns must stay free
// of duplicates: a search stops at the first match.
constexpr Shelf GameCategoryMapping[] = {
    {"shopCoins", StoreProductCategory::ShopCash, CurrencyType::Cash},
    {"shopGems", StoreProductCategory::ShopGold, CurrencyType::Gold},
    {"starterDeal", StoreProductCategory::StarterDeals, std::nullopt},
    {"shopSaleCoins", StoreProductCategory::ShopSaleCash, CurrencyType::Cash},
    {"shopSaleGems", StoreProductCategory::ShopSaleGold, CurrencyType::Gold},
    {"shopComboDealCoins", StoreProductCategory::ShopComboDealCash, CurrencyType::Cash},
    {"shopComboDealGems", StoreProductCategory::ShopComboDealGold, CurrencyType::Gold},
    {"shopSaleComboDealCoins", StoreProductCategory::ShopSaleComboDealCash, CurrencyType::Cash},
    {"shopSaleComboDealGems", StoreProductCategory::ShopSaleComboDealGold, CurrencyType::Gold},
};

int Compare(std::int64_t left, std::int64_t right) {
    // A subtraction could overflow or be cut short when narrowed to int; this gives exactly 1, 0
    // or -1.
    return (left > right) - (left < right);
}

} // namespace

StoreProduct::StoreProduct(const StorageDictionary& storage) {
    Saved.Read(storage, *this);
}

StorageDictionary StoreProduct::Serialize() const {
    StorageDictionary storage;
    Saved.Write(storage, *this);
    return storage;
}

std::string StoreProduct::ToString() const {
    return fmt::format("[StoreProduct: {}; Available: {}]", Identifier, Available ? "True" : "False");
}

PLOVStoreProduct::PLOVStoreProduct(StoreProduct product) : StoreProduct(std::move(product)) {
    for (const auto& [key, currency] :
         {std::pair(GoldValueKey, CurrencyType::Gold), std::pair(CashValueKey, CurrencyType::Cash)}) {
        // The parameter has been moved from by now, so this reads the member. A missing or
        // unreadable amount is passed over silently.
        const std::string* text = CustomProperties.Find(key);
        const auto amount = text ? ParsingUtils::TryParseLong(*text) : std::nullopt;
        // A purchase never takes anything away.
        if (amount && *amount < 0)
            Log::Warning("Ignoring the {} of {} of StoreProduct '{}': it is below 0.", key, *amount, Identifier);
        else if (amount)
            Currencies.SetValue(currency, *amount);
    }
    if (const std::string* name = CustomProperties.Find(GameCategoryKey)) {
        // An unmapped name leaves Category at Unknown.
        const Shelf* shelf = std::ranges::find(GameCategoryMapping, *name, &Shelf::name);
        if (shelf != std::end(GameCategoryMapping))
            Category = shelf->category;
        else
            Log::Warning("Missing mapping of GameCategory '{}' for StoreProduct '{}'", *name, Identifier);
    }
    if (const std::string* name = CustomProperties.Find(GameProductNameKey)) GameProductName = *name;
}

ILocalizedString StoreProduct::ShownPrice() const {
    return IsCurrencyCode(CurrencyCode) ? Localization::Price(Price, CurrencyCode)
                                        : Localization::Verbatim(FormattedPrice);
}

int PLOVStoreProduct::CompareTo(const PLOVStoreProduct& other) const {
    if (const int byPrice = StoreProduct::CompareTo(other)) return byPrice;
    // For two shopGems products at one price, 100 gold compares as greater than 80 gold, whatever
    // cash they grant. Equal gold, or a category outside the table, leads on to the sums.
    const Shelf* shelf = std::ranges::find(GameCategoryMapping, Category, &Shelf::category);
    if (shelf != std::end(GameCategoryMapping) && shelf->mainCurrency)
        if (const int byMain =
                Compare(Currencies.GetValue(*shelf->mainCurrency), other.Currencies.GetValue(*shelf->mainCurrency)))
            return byMain;
    return Compare(Currencies.SumValues(), other.Currencies.SumValues());
}

} // namespace Mevo
