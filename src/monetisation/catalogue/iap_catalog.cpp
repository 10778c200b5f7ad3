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
constexpr std::string_view STORE_PRODUCTS_KEY = "StoreProductsKey";
// The catalogue's bookkeeping, each read and written on its own.
constexpr StoredField<std::string> StoredGameVersion{"GameVersionKey"};
constexpr StoredField<DateTime> StoredCacheDate{"CacheDateTimeKey"};
constexpr StoredField<int> StoredPricePointsVersion{"DefaultPricePointsVersionKey", -1};
constexpr TimeSpan PRICEPOINTS_EXPIRATIONTIME(TimeSpan::TicksPerDay);

StorageDictionary Stored() {
    return Storage::Get(IAPCATALOG_LIFECYCLE)->GetDictionary(IAPCATALOG_KEY);
}

// A bookkeeping value that cannot be read counts as absent.
template <class T>
T ReadStored(const StoredField<T>& field) {
    try {
        return field.Read(Stored());
    } catch (const std::exception&) {
        return field.Read(StorageDictionary());
    }
}

template <class T>
void WriteStored(const StoredField<T>& field, const T& value) {
    StorageDictionary stored = Stored();
    field.Write(stored, value);
}

/// The default price points as last read: every start reads them again.
struct ReadDefaults {
    std::string text;
    std::shared_ptr<const PricePoints> parsed;
};

} // namespace

IAPCatalog::IAPCatalog(Downloader download) : _download(std::move(download)) {
    Stored().GetModels(STORE_PRODUCTS_KEY,
                       [this](StorageDictionary stored) { return &AddOrUpdateProduct(StoreProduct(stored)); });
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

    const int applied = ReadStored(StoredPricePointsVersion);
    if (applied != -1 && applied >= defaults.Version) return;
    UpdateProducts(defaults);
    WriteStored(StoredPricePointsVersion, defaults.Version);
    SaveToStorage();
}

bool IAPCatalog::AreCachedPricePointsOutDated() const {
    return ReadStored(StoredGameVersion) != TARNHOLM_VERSION ||
           DateTime::UtcNow() - ReadStored(StoredCacheDate) > PRICEPOINTS_EXPIRATIONTIME;
}

Routine IAPCatalog::UpdatePricePoints() {
    const Downloader download = std::exchange(_download, {});
    if (!download || !AreCachedPricePointsOutDated()) co_return;
    const auto isFinished = std::make_shared<bool>(false);
    download({this, [this, isFinished](bool success, const std::string& response) {
                  *isFinished = true;
                  OnDownloaded(success, response);
              }});
    co_await Until([isFinished] { return *isFinished; });
}

void IAPCatalog::OnDownloaded(bool success, const std::string& response) {
    if (!success) return Log::Error("Error downloading pricepoints. {}", response);
    const PricePoints downloaded = PricePoints::Parse(response);
    if (!downloaded.IsValid) return Log::Error("Invalid pricepoints received. - Not using them.");
    UpdateProducts(downloaded);
    WriteStored(StoredGameVersion, std::string(TARNHOLM_VERSION));
    WriteStored(StoredCacheDate, DateTime::UtcNow());
    SaveToStorage();
}

void IAPCatalog::UpdateProducts(const PricePoints& pricePoints) {
    for (PLOVStoreProduct& product : _products) product.Available = false;
    for (const StoreProduct& product : pricePoints.Products) AddOrUpdateProduct(product);
}

void IAPCatalog::SaveToStorage() const {
    Stored().Set(STORE_PRODUCTS_KEY, _products, &StoreProduct::Serialize);
    Storage::SaveLifecycle(IAPCATALOG_LIFECYCLE);
}

const PLOVStoreProduct& IAPCatalog::AddOrUpdateProduct(StoreProduct product) {
    if (PLOVStoreProduct* const* known = _byIdentifier.Find(product.Identifier))
        return **known = PLOVStoreProduct(std::move(product));
    PLOVStoreProduct& added = _products.emplace_back(std::move(product));
    _byIdentifier.Add(added.Identifier, &added);
    return added;
}

const PLOVStoreProduct* IAPCatalog::FindProduct(std::string_view identifier) const {
    PLOVStoreProduct* const* found = _byIdentifier.Find(identifier);
    return found ? *found : nullptr;
}

IAPCatalog::Products IAPCatalog::AvailableProducts() const {
    Products available;
    for (const PLOVStoreProduct& product : _products)
        if (product.Available) available.push_back(&product);
    return available;
}

IAPCatalog::Products
IAPCatalog::GetAvailableProducts(const std::function<bool(const PLOVStoreProduct&)>& predicate) const {
    // By insertion: the comparison is no strict order across currencies, which the standard sorts would not survive.
    Products sorted;
    for (const PLOVStoreProduct* product : AvailableProducts())
        if (predicate(*product))
            sorted.insert(
                std::ranges::find_if(sorted, [&](const auto* other) { return product->CompareTo(*other) < 0; }),
                product);
    return sorted;
}

} // namespace Mevo
