// Runs a purchase through the store, and grants what was bought to the game that is current when the store answers.
#pragma once

#include "engine/events/handle.h"

namespace Mevo {

class Dravona;
struct PLOVStoreProduct;

class Purchaser final : public Receiver {
public:
    explicit Purchaser(Dravona& dravona) : _dravona(dravona) {}

    /// Ignored while another purchase is under way.
    void Purchase(const PLOVStoreProduct& product);

private:
    void Grant(const PLOVStoreProduct& product);

    Dravona& _dravona;
    bool _isPurchasing = false;
};

} // namespace Mevo
