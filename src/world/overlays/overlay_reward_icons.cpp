/*
 * Fills the icons that pay when tapped and passes their EarnSource on to the animation source from
 * which the gain flies. Deinit undoes this in each class, its own parts first and the base class
 * last.
 */
#include "world/overlays/overlay_reward_icons.h"

#include "engine/ui/image.h"
#include "widgets/assets/sprite_collections.h"
#include "widgets/currency/currency_view.h"

namespace Mevo {

void OverlayProfitIcon::Init(std::string_view currencyName, EarnSource animationSourceReference) {
    _currencyIcon.SetSprite(CurrencyAssetCollection::Instance()->GetAsset(currencyName));
    _currencyAnimationSource.Init(std::move(animationSourceReference));
}

void OverlayProfitIcon::Deinit() {
    _currencyAnimationSource.Deinit();
    OverlayIcon::Deinit();
}

void OverlayRoadAgentIcon::Init(const Currency& currency, EarnSource animationSourceReference) {
    _currencyView.Init(currency, nullptr, CurrencyView::TextStyleXTimesOnePlus);
    _currencyView.AnimationSource().Init(std::move(animationSourceReference));
}

void OverlayRoadAgentIcon::Deinit() {
    // The view is released only if it was inited, so an icon that goes away before its Init gets
    // through here too. The animation source is deinited either way.
    if (_currencyView.IsInited()) _currencyView.Deinit();
    _currencyView.AnimationSource().Deinit();
    OverlayIcon::Deinit();
}

} // namespace Mevo
