// Asks for an advert of another game to be shown over everything.
#pragma once

#include "monetisation/crosspromo/cross_promo_ad.h"
#include "popups/popup_request.h"

namespace Mevo {

class CrossPromoPopupRequest final : public PopupRequest {
public:
    explicit CrossPromoPopupRequest(CrossPromoAd::Ptr adPromoItem)
        : PopupRequest(PopupType::CrossPromoPopup, {.enqueue = true,
                                                    .disableGridObjectInteractions = true,
                                                    .hiddenHudRegion = HUDRegion::All,
                                                    .hideChildPopups = true}),
          AdPromoItem(std::move(adPromoItem)) {}

    const CrossPromoAd::Ptr AdPromoItem;
};

} // namespace Mevo
