#include "ui/adverts/cross_promo_popup.h"

#include "engine/graphics/sprite.h"
#include "monetisation/crosspromo/cross_promo_popup_request.h"
#include "widgets/currency/currency_animator.h"
#include "widgets/theme/theme.h"

namespace Mevo {
namespace {

constexpr TimeSpan OnPromoClickedDelay(TimeSpan::TicksPerSecond);
constexpr Vec2 LargestPicture{1120, 600};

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
    const Vec2 size = _adPromoItem->Sprite()->size;
    const Vec2 room = LargestPicture / size;
    _crossPromoImage->Frame().ParentRect()->SetSizeDelta(size * std::min(room.x, room.y));
    _adPromoItem->AddView();
    _popupOpenedDateTime = DateTime::UtcNow();
    CurrencyAnimator::Instance()->RegisterAnimationBlock(*this);
}

void CrossPromoPopup::Close() {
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
