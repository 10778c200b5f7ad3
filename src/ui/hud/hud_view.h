// The heads-up display: the level, the gauges and the counters along the top, and the buttons in the corners.
#pragma once

#include "engine/scene/component.h"
#include "values/hud_region.h"
#include "widgets/currency/currency_animator.h"

#include <optional>
#include <vector>

namespace Mevo {

class Dravona;
class GaugeView;
class HUDCurrencyView;
class HUDRegionView;
class IAPButtonView;
class Image;
class LocalizedText;
class RewardsView;
class ShopBadgeView;
class StarterDealView;
class VideoButtonView;
class XPLevelView;

/// On a screen canvas.
class HUDView final : public Component {
public:
    HUDView();

    void Init(Dravona& dravona);

    const std::vector<HUDRegionView*>& Regions() const { return _regions; }
    CurrencyAnimator::Counters Counters() const;
    IAPButtonView& IAPButton() const { return *_iapButtonView; }

    void OnShopButtonClicked();
    void OnRoadButtonClicked();
    void OnDemolishButtonClicked();
    void OnSettingsButtonClicked();
    void OnRewardsButtonClicked();
    void OnTimewarpButtonClicked();
    void OnSocialButtonClicked();
    void OnAdvisorButtonClicked();
    void OnShowLevelBalloonsClicked();
    void OnHideBuildingSpritesClicked();

private:
    void OnLateFrame() override;
    /// What the display covers of the window, in pixels: the icons over the town stay out from under it.
    std::vector<Rect> Covered() const;
    /// Where the canvas is narrower or shorter than the reference, the gauges take a line of their own, the
    /// rewards a second column, the packs and the video the switches' column and the bottom rows less room.
    void FitTo(Vec2 room);
    SceneObject& AddRegion(std::string name, HUDRegion region);
    void LayOutLevel(SceneObject& region);
    void LayOutGauges(SceneObject& region);
    /// Says what a gauge's figure means for the town as it is, until the gauge is tapped again or a while has passed.
    void ToggleGaugeHint(std::size_t gauge);
    void HideGaugeHint();
    void LayOutCounters(SceneObject& region);
    void LayOutOffers(SceneObject& region);
    void LayOutMenu(SceneObject& region);
    void LayOutTools(SceneObject& region);

    /// With the button's click.
    template <class Request, class... Args>
    void Open(Args&&... args);
    void ShowToggles();

    std::vector<HUDRegionView*> _regions;
    XPLevelView* _xpLevelView = nullptr;
    std::vector<GaugeView*> _gaugeViews;
    SceneObject* _gaugeRow = nullptr;
    SceneObject* _rewardStrip = nullptr;
    SceneObject* _switchColumn = nullptr;
    SceneObject* _offerColumn = nullptr;
    std::vector<SceneObject*> _menuButtons;
    Vec2 _fittedTo{};
    SceneObject* _gaugeHint = nullptr;
    LocalizedText* _gaugeHintText = nullptr;
    std::optional<std::size_t> _hintedGauge;
    HUDCurrencyView* _cashView = nullptr;
    HUDCurrencyView* _goldView = nullptr;
    IAPButtonView* _iapButtonView = nullptr;
    std::vector<StarterDealView*> _starterDealViews;
    VideoButtonView* _videoButtonView = nullptr;
    SceneObject* _videoButton = nullptr;
    ShopBadgeView* _shopBadgeView = nullptr;
    RewardsView* _rewardsView = nullptr;
    Image* _upgradeLevelsButtonActiveIcon = nullptr;
    Image* _hideBuildingsButtonActiveIcon = nullptr;
    Dravona* _dravona = nullptr;
};

} // namespace Mevo
