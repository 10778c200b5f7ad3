// Offers the server's undelivered gifts when the game scene starts, and credits them when they are collected.
#pragma once

#include "engine/scene/component.h"

namespace Mevo {

class Currencies;
class Dravona;

class ServerGiftConsumer final : public Component {
public:
    /// Seconds to wait when a popup is in the way.
    static constexpr float ConsumptionRetryTime = 60;

    void Init(Dravona& dravona);

private:
    void TryConsumingGifts();
    void OnCollectCurrencies(const Currencies& giftCurrencies);

    Dravona* _dravona = nullptr;
};

} // namespace Mevo
