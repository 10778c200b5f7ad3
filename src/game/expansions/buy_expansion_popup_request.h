// Offers a block of land for sale, for as long as it is locked.
#pragma once

#include "game/expansions/expansion.h"
#include "popups/popup_request.h"

namespace Mevo {

class BuyExpansionPopupRequest final : public PopupRequest {
public:
    explicit BuyExpansionPopupRequest(Mevo::Expansion& expansion)
        : PopupRequest(PopupType::BuyExpansionPopup, {.enqueue = true}), _expansion(expansion.shared_from_this()) {}

    Mevo::Expansion& Expansion() const { return *_expansion; }
    bool IsValid() const override { return _expansion->State() == ExpansionState::Locked; }

private:
    std::shared_ptr<Mevo::Expansion> _expansion;
};

} // namespace Mevo
