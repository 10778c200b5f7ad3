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
    void OnLateFrame() override;
    void OnDestroyed() override;
    /// The picture as large as the room lets it be, up to the largest that it is shown.
    void FitTo(Vec2 room);
    void StopBlockingAnimations();

    Image* _crossPromoImage = nullptr;
    CrossPromoAd::Ptr _adPromoItem;
    DateTime _popupOpenedDateTime;
    Vec2 _room{};
};

} // namespace Mevo
