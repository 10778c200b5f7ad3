// The heads-up display's buttons that lead to purchases and to the rewarded video.
#pragma once

#include "engine/scene/routine.h"
#include "ui/store/starter_deals_popup.h"
#include "widgets/theme/place.h"

namespace Mevo {

class Button;
class HUDVideoAds;
class IAPSales;
inline namespace Tweening {
class Tweener;
}

/// Opens the pack shop, and shows a running sale of cash or gold with its countdown.
class IAPButtonView final : public Component {
public:
    explicit IAPButtonView(Button& button);

    void Init(IAPSales& iapSales);
    void OnIAPButtonClicked();

private:
    void ShowCurrentSale();

    SceneObject* _noSaleBadge = nullptr;
    SceneObject* _gemsSaleBadge = nullptr;
    SceneObject* _coinsSaleBadge = nullptr;
    SceneObject* _saleDecoration = nullptr;
    CountdownLabel* _timer = nullptr;
    IAPSales* _iapSales = nullptr;
};

/// Pops in while its deal is on offer.
class StarterDealView final : public Component {
public:
    static StarterDealView& Create(Theme::Parent column, StarterDealType dealType);

    StarterDealView(StarterDealLabels labels, CountdownLabel& timer, Tweener& popTween)
        : _labels(labels), _timer(timer), _popTween(popTween) {}

    void Init(Dravona& dravona);
    void OnDealClicked();

private:
    void Show();
    void Hide();
    void StopPopping();

    StarterDealLabels _labels;
    CountdownLabel& _timer;
    Tweener& _popTween;
    Dravona* _dravona = nullptr;
};

/// Shows its button while a video is ready, and hands out what a video has earned.
class VideoButtonView final : public Component {
public:
    static constexpr double VideoPollingDelayInSeconds = 60;

    explicit VideoButtonView(Button& videoButton);

    void Init(HUDVideoAds& hudVideoAds);
    void OnVideoButtonClicked();

private:
    void OnEnabled() override;
    void UpdateAvailability();
    Routine WaitForVideo();
    void OnRewardChanged();

    SceneObject& _videoButton;
    HUDVideoAds* _hudVideoAds = nullptr;
    Routine _cooldownRoutine;
};

} // namespace Mevo
