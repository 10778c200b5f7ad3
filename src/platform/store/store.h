// The store that takes the player's money.
#pragma once

#include "engine/events/delegate.h"

#include <memory>
#include <string>

namespace Mevo {

class IStore {
public:
    enum class Outcome { Bought, Cancelled, Failed };

    /// What the store shows of a product.
    struct Offer {
        std::string identifier;
        std::string description;
        std::string formattedPrice;
    };

    virtual ~IStore() = default;

    /// Asks for confirmation, and says plainly that no money is charged.
    static std::shared_ptr<IStore> CreateDesktop();

    /// Answered on a later frame. One purchase at a time: another one meanwhile fails.
    virtual void Purchase(const Offer& offer, Delegate<void(Outcome)> finished) = 0;
};

} // namespace Mevo
