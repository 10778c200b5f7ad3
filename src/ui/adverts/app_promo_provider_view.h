// A bar of promoted games' icons, each with a badge that says whether the game is installed.
#pragma once

#include "engine/ui/rect_transform.h"
#include "monetisation/crosspromo/cross_promo_ad.h"

namespace Mevo {

class CrosspromoManager;
class ScrollRect;

class AppIconView final : public UIComponent {
public:
    explicit AppIconView(CrossPromoAd::Ptr item);

    /// Only the first call can count a view.
    void CheckFullyVisible(const RectTransform& viewport);
    void OnIconClicked() { _item->Click(); }

private:
    CrossPromoAd::Ptr _item;
    bool _hasBeenVisible = false;
};

/// Fills its object. Views count once it has faded in.
class AppPromoProviderView final : public UIComponent {
public:
    void Initialize(const CrosspromoManager& manager);

private:
    void CheckForAppIconVisibleUpdated();

    ScrollRect* _scrollView = nullptr;
    std::vector<AppIconView*> _appIconViews;
    bool _uiFadeInComplete = false;
};

} // namespace Mevo
