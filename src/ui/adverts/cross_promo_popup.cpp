/*
 * Shows one advert's picture as a popup, scaled to the space there is. Opening takes the advert
 * from the request, counts a view, notes the time and holds back currency animations; closing or
 * destroying the popup lets them go again. While it is there, each late frame compares the room
 * with the last one and refits the picture when it has changed.
 */
#include "ui/adverts/cross_promo_popup.h"

#include "engine/graphics/pictures/sprite.h"
#include "monetisation/crosspromo/cross_promo_popup_request.h"
#include "widgets/currency/currency_animator.h"
#include "widgets/theme/theme.h"

namespace Mevo {
namespace {

constexpr TimeSpan OnPromoClickedDelay(TimeSpan::TicksPerSecond);
constexpr Vec2 LargestPicture{1120, 600};
/// Around the picture, for its border and the close button that sticks out of its corner.
constexpr Vec2 Margin{100, 100};

} // namespace

CrossPromoPopup::CrossPromoPopup() {
    using namespace Theme;
    SceneObject& creative = Box(*this, "Creative", {.size = LargestPicture});
    Panel(creative, {.name = "Border", .sprite = "panel_small"}, Cover({-14, -14, -14, -20}));
    _crossPromoImage = &Icon(creative, {.name = "Picture"}, Cover());
    creative.Add<Button>().ClickedEvent.Subscribe(this, &CrossPromoPopup::OnImageClicked);
    SpriteButton(creative, {.name = "Close", .sprite = "button_close"}, {.anchor = TopRight, .offset = {36, 36}})
        .ClickedEvent.Subscribe(this, &CrossPromoPopup::OnCloseClicked);
}

void CrossPromoPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    _adPromoItem = GetRequest<CrossPromoPopupRequest>()->AdPromoItem;
    _crossPromoImage->SetSprite(_adPromoItem->Sprite());
    // Fitted here whatever the size, since a late frame before the opening may have noted this
    // same room while there was no picture to fit.
    FitTo(_room = Frame().Size());
    _adPromoItem->AddView();
    _popupOpenedDateTime = DateTime::UtcNow();
    CurrencyAnimator::Instance()->RegisterAnimationBlock(*this);
}

void CrossPromoPopup::OnLateFrame() {
    if (const Vec2 room = Frame().Size(); room != _room) FitTo(_room = room);
}

void CrossPromoPopup::FitTo(Vec2 room) {
    const Sprite* const picture = _adPromoItem ? _adPromoItem->Sprite() : nullptr;
    if (!picture) return;
    // The smaller of the two scales keeps the proportions. In a room of 900x700 the limit is
    // 800x600, so a picture of 1600x900 gets min(0.5, 0.67) and is shown at 800x450.
    const Vec2 largest = glm::min(LargestPicture, room - Margin);
    const Vec2 scale = largest / picture->size;
    // Sizes the parent, since the picture, the border and the close button are all placed relative
    // to it.
    _crossPromoImage->Frame().ParentRect()->SetSizeDelta(picture->size * std::min(scale.x, scale.y));
}

void CrossPromoPopup::Close() {
    // Comes before the base class closes, because the block is only lifted while IsOpen() holds.
    StopBlockingAnimations();
    Popup::Close();
}

void CrossPromoPopup::OnImageClicked() {
    if (DateTime::UtcNow() - _popupOpenedDateTime >= OnPromoClickedDelay) _adPromoItem->Click();
}

void CrossPromoPopup::OnDestroyed() {
    StopBlockingAnimations();
    Popup::OnDestroyed();
}

void CrossPromoPopup::StopBlockingAnimations() {
    if (auto* animator = CurrencyAnimator::Instance(); animator && IsOpen()) animator->UnregisterAnimationBlock(*this);
}

} // namespace Mevo
