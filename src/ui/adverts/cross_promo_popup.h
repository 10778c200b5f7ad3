// The picture of another game, over everything. A tap on it leads to that game's store page.
#pragma once

#include "engine/time/date_time.h"
#include "monetisation/crosspromo/cross_promo_ad.h"
#include "ui/popups/popup.h"

namespace Mevo {

class Image;

class CrossPromoPopup final : public Popup {
public:
    CrossPromoPopup();

    void Open(const PopupRequestPtr& request) override;
    void Close() override;
    /// Ignored for the first second, when the tap was probably meant for the island.
    void OnImageClicked();

private:
    void OnDestroyed() override;
    void StopBlockingAnimations();

    Image* _crossPromoImage = nullptr;
    CrossPromoAd::Ptr _adPromoItem;
    DateTime _popupOpenedDateTime;
};

} // namespace Mevo
