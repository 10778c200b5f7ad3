/*
 * Keeps the store products, and the price points they come from, across restarts. The constructor
 * restores the saved products and then lays newer default price points over them;
 * UpdatePricePoints downloads fresh ones when the cache is stale. Both sources go through
 * UpdateProducts, which withdraws what the new list leaves out, and are then saved. Lookups by
 * identifier and lists of available products hand out pointers into the catalogue's own products.
 */
#include "monetisation/catalogue/iap_catalog.h"

#include "engine/engine.h"
#include "engine/files/resources.h"
#include "engine/log/log.h"
#include "monetisation/catalogue/price_points.h"
#include "persistence/storage/storage.h"
#include "persistence/storage/stored_field.h"

#include <algorithm>

namespace Mevo {

namespace {

constexpr std::string_view DEFAULT_PRICEPOINTS_ASSET_NAME = "defaultpricepoints-android";
constexpr StorageLifecycle IAPCATALOG_LIFECYCLE = StorageLifecycle::Purchases;
constexpr std::string_view IAPCATALOG_KEY = "IAPCatalogStorage";
constexpr TimeSpan PRICEPOINTS_EXPIRATIONTIME(TimeSpan::TicksPerDay);

StorageDictionary Stored() {
    return Storage::Get(IAPCATALOG_LIFECYCLE)->GetDictionary(IAPCATALOG_KEY);
}

/// The default price points as last read: every start reads them again.
struct ReadDefaults {
    // Kept whole for comparison: while the asset's text is the same, the parsed result is used
    // again.
    std::string text;
    std::shared_ptr<const PricePoints> parsed;
};

} // namespace

// The bookkeeping is written only once it is known, so a catalogue that never downloaded has none of it; a value that
// cannot be read counts as absent.
struct IAPCatalog::Saved {
    // Named on its own because the constructor needs its key to read the products one by one.
    static constexpr auto Products = Built(&IAPCatalog::_products, "StoreProductsKey");
    static constexpr FieldList Fields{Field(&IAPCatalog::_pricePointsVersion, "DefaultPricePointsVersionKey"),
                                      Field(&IAPCatalog::_gameVersion, "GameVersionKey"),
                                      Field(&IAPCatalog::_cacheDate, "CacheDateTimeKey"), Products};
};

IAPCatalog::IAPCatalog(Downloader download) : _download(std::move(download)) {
    const StorageDictionary stored = Stored();
    // The version must be restored before the defaults are looked at, or they would be applied
    // again at every start.
    Saved::Fields.ReadUsable(stored, *this);
    // Going through AddOrUpdateProduct also fills the index by identifier, and a stored duplicate
    // replaces the earlier entry.
    stored.GetModels(Saved::Products.key,
                     [this](StorageDictionary product) { return &AddOrUpdateProduct(StoreProduct(product)); });
    LoadDefaultPricePoints();
}

void IAPCatalog::LoadDefaultPricePoints() {
    const auto text = Resources::Text(DEFAULT_PRICEPOINTS_ASSET_NAME);
    if (!text) return Log::Error("Cannot load the default pricepoints '{}'.", DEFAULT_PRICEPOINTS_ASSET_NAME);
    ReadDefaults& last = Engine::State<ReadDefaults>();
    if (!last.parsed || last.text != *text)
        last = {*text, std::make_shared<const PricePoints>(PricePoints::Parse(*text))};
    const PricePoints& defaults = *last.parsed;
    if (!defaults.IsValid) return Log::Warning("Invalid default pricepoints. - Not using them.");

    const int applied = _pricePointsVersion.value_or(-1);
    // With version 7 applied, defaults of version 7 or lower are skipped and 8 is taken. When none
    // was applied, the first test lets any version through.
    if (applied != -1 && applied >= defaults.Version) return;
    UpdateProducts(defaults);
    // The game version and cache date are left alone, so applying defaults does not pass for a
    // download.
    _pricePointsVersion = defaults.Version;
    SaveToStorage();
}

bool IAPCatalog::AreCachedPricePointsOutDated() const {
    // Either reason is enough: another game version, or a cache more than a day old. A missing
    // date falls back to a default DateTime.
    return _gameVersion.value_or("") != TARNHOLM_VERSION ||
           DateTime::UtcNow() - _cacheDate.value_or(DateTime()) > PRICEPOINTS_EXPIRATIONTIME;
}

Routine IAPCatalog::UpdatePricePoints() {
    // Taken out at once, so a catalogue downloads no more than once; a second call finds it empty
    // and ends, even if the first needed no download.
    const Downloader download = std::exchange(_download, {});
    if (!download || !AreCachedPricePointsOutDated()) co_return;
    // Shared by the callback and the wait, so the flag stays valid for whichever of them lasts
    // longer.
    const auto isFinished = std::make_shared<bool>(false);
    download({this, [this, isFinished](bool success, const std::string& response) {
                  *isFinished = true;
                  OnDownloaded(success, response);
              }});
    co_await Until([isFinished] { return *isFinished; });
}

void IAPCatalog::OnDownloaded(bool success, const std::string& response) {
    // A failed or invalid download changes neither products nor bookkeeping, so the cache stays
    // outdated and the next catalogue with a downloader tries again.
    if (!success) return Log::Error("Error downloading pricepoints. {}", response);
    const PricePoints downloaded = PricePoints::Parse(response);
    if (!downloaded.IsValid) return Log::Error("Invalid pricepoints received. - Not using them.");
    UpdateProducts(downloaded);
    // The version of the defaults is not touched, as it tells only which defaults were applied; a
    // later, higher one is still laid over downloaded prices.
    _gameVersion = TARNHOLM_VERSION;
    _cacheDate = DateTime::UtcNow();
    SaveToStorage();
}

void IAPCatalog::UpdateProducts(const PricePoints& pricePoints) {
    // A product missing from the new list is kept, so FindProduct still knows it, but it is no
    // longer among the available ones.
    for (PLOVStoreProduct& product : _products) product.Available = false;
    for (const StoreProduct& product : pricePoints.Products) AddOrUpdateProduct(product);
}

void IAPCatalog::SaveToStorage() const {
    StorageDictionary stored = Stored();
    Saved::Fields.Write(stored, *this);
    Storage::SaveLifecycle(IAPCATALOG_LIFECYCLE);
}

const PLOVStoreProduct& IAPCatalog::AddOrUpdateProduct(StoreProduct product) {
    // A known product is overwritten in place, so pointers to it stay valid and show the new data.
    if (PLOVStoreProduct* const* known = _byIdentifier.Find(product.Identifier))
        return **known = PLOVStoreProduct(std::move(product));
    // The index keeps the address of this element, so _products must be a container that does not
    // move its elements when it grows.
    PLOVStoreProduct& added = _products.emplace_back(std::move(product));
    // The key is read from the stored element, because the parameter has been moved from.
    _byIdentifier.Add(added.Identifier, &added);
    return added;
}

const PLOVStoreProduct* IAPCatalog::FindProduct(std::string_view identifier) const {
    // The index holds pointers, so Find gives a pointer to a pointer; null means the identifier is
    // unknown.
    PLOVStoreProduct* const* found = _byIdentifier.Find(identifier);
    return found ? *found : nullptr;
}

IAPCatalog::Products IAPCatalog::AvailableProducts() const {
    // Holds pointers and not copies, so the result must not outlive the catalogue.
    Products available;
    for (const PLOVStoreProduct& product : _products)
        if (product.Available) available.push_back(&product);
    return available;
}

IAPCatalog::Products
IAPCatalog::GetAvailableProducts(const std::function<bool(const PLOVStoreProduct&)>& predicate) const {
    // By insertion: the comparison is no strict order across currencies, which the standard sorts would not survive.
    Products sorted;
    // Each product goes in front of the first one it compares below, or at the end. Prices 3, 1, 2
    // give [3], [1, 3] and [1, 2, 3], and equal ones keep their catalogue order.
    for (const PLOVStoreProduct* product : AvailableProducts())
        if (predicate(*product))
            sorted.insert(
                std::ranges::find_if(sorted, [&](const auto* other) { return product->CompareTo(*other) < 0; }),
                product);
    return sorted;
}

} // namespace Mevo
