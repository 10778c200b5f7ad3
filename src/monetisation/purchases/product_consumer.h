// What grants a bought product.
#pragma once

#include "engine/events/event.h"
#include "monetisation/catalogue/store_product.h"

namespace Mevo {

class Balance;
class GameStats;

class IProductConsumer {
public:
    virtual ~IProductConsumer() = default;

    /// Whether it was granted. Each currency is earned by itself, with its name as the earn source.
    virtual bool ConsumeProduct(const PLOVStoreProduct& product) = 0;
    /// Called once the game has been saved with it.
    virtual void FireProductConsumedEvent(const PLOVStoreProduct& product) = 0;
};

/// For currency packs and combo deals.
class IAPShopProductConsumer final : public IProductConsumer {
public:
    IAPShopProductConsumer(Balance& balance, GameStats& gameStats) : _balance(balance), _gameStats(gameStats) {}

    bool ConsumeProduct(const PLOVStoreProduct& product) override;
    void FireProductConsumedEvent(const PLOVStoreProduct& product) override { ProductConsumedEvent.Raise(product); }

    Event<const PLOVStoreProduct&> ProductConsumedEvent;

private:
    Balance& _balance;
    GameStats& _gameStats;
};

} // namespace Mevo
