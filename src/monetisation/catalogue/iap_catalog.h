// The products on sale, kept in the Purchases storage and refreshed from the server once a day.
#pragma once

#include "core/collections/ordered_map.h"
#include "engine/events/delegate.h"
#include "engine/scene/routine.h"
#include "monetisation/catalogue/store_product.h"

#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Mevo {

struct PricePoints;

/// A product is never removed, only made unavailable, so a pointer to one lasts as long as the catalogue.
class IAPCatalog : public Receiver {
public:
    using Products = std::vector<const PLOVStoreProduct*>;
    /// Whether it succeeded, and the response.
    using DownloadCallback = Delegate<void(bool, const std::string&)>;
    /// Asks the server for the price points and always calls back. Empty where there is no server.
    using Downloader = std::function<void(DownloadCallback)>;

    /// Reads the stored products, then applies the default price points if they are newer than those last applied.
    explicit IAPCatalog(Downloader download = {});

    /// Ends at once unless the cached price points are outdated. Only a catalogue's first call asks the server.
    Routine UpdatePricePoints();
    bool AreCachedPricePointsOutDated() const;

    /// In the catalogue's order.
    Products AvailableProducts() const;
    /// Cheapest first.
    Products GetAvailableProducts(const std::function<bool(const PLOVStoreProduct&)>& predicate) const;
    const PLOVStoreProduct* FindProduct(std::string_view identifier) const;
    const PLOVStoreProduct& AddOrUpdateProduct(StoreProduct product);

private:
    struct Saved;

    void LoadDefaultPricePoints();
    void OnDownloaded(bool success, const std::string& response);
    void UpdateProducts(const PricePoints& pricePoints);
    void SaveToStorage() const;

    Downloader _download;
    /// Of the default price points last applied.
    std::optional<int> _pricePointsVersion;
    /// Of the game that last downloaded the price points, and when.
    std::optional<std::string> _gameVersion;
    std::optional<DateTime> _cacheDate;
    std::deque<PLOVStoreProduct> _products;
    /// Each product by its identifier: a file or a reply may name a hundred thousand.
    OrderedMap<std::string, PLOVStoreProduct*> _byIdentifier;
};

} // namespace Mevo
