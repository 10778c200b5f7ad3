// The icons that pay when tapped: a shop's profit, and the balloon over a road agent. The gain flies from the icon.
#pragma once

#include "values/earn_source.h"
#include "world/overlays/overlay_icon.h"

#include <string_view>

namespace Mevo {

class Currency;
class CurrencyAnimationSource;
class CurrencyView;

class OverlayProfitIcon final : public OverlayIcon {
public:
    OverlayProfitIcon(Button* button, Tweener& tweener, Image& currencyIcon, CurrencyAnimationSource& animationSource)
        : OverlayIcon(button, tweener), _currencyIcon(currencyIcon), _currencyAnimationSource(animationSource) {}

    void Init(std::string_view currencyName, EarnSource animationSourceReference);
    void Deinit() override;

private:
    Image& _currencyIcon;
    CurrencyAnimationSource& _currencyAnimationSource;
};

class OverlayRoadAgentIcon final : public OverlayIcon {
public:
    OverlayRoadAgentIcon(Button* button, Tweener& tweener, CurrencyView& currencyView)
        : OverlayIcon(button, tweener), _currencyView(currencyView) {}

    void Init(const Currency& currency, EarnSource animationSourceReference);
    void Deinit() override;

private:
    CurrencyView& _currencyView;
};

} // namespace Mevo
