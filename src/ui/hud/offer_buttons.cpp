/*
 * Drives three offer buttons from the session's models: the shop button with its sale badges, a
 * starter deal that pops in and folds away, and the rewarded video. Each Init stores the model,
 * subscribes to its events and then applies the present state, since an offer may already be
 * running by then. Click handlers read the stored model, so Init has to come before the first
 * click.
 */
#include "ui/hud/offer_buttons.h"

#include "core/tweening/tweener.h"
#include "engine/ui/button.h"
#include "game/economy/receive_currencies_popup_request.h"
#include "monetisation/adverts/hud_video_ads.h"
#include "monetisation/popup_requests.h"
#include "monetisation/sales/iap_sales.h"
#include "monetisation/sales/starter_deals.h"
#include "session/dravona.h"
#include "session/game.h"
#include "ui/store/countdown_label.h"

namespace Mevo {

void IAPButtonView::Init(IAPSales& iapSales) {
    _iapSales = &iapSales;
    for (auto* change : {&iapSales.IAPSaleStartedEvent, &iapSales.IAPSaleEndedEvent})
        change->Subscribe(this, [this](IAPSaleType) { ShowCurrentSale(); });
    ShowCurrentSale();
}

void IAPButtonView::ShowCurrentSale() {
    const IAPSaleType sale = _iapSales->CurrentSale();
    // Other sale types count as no sale here, so exactly one of the three badges is active after a
    // call.
    const bool isShopSale = sale == IAPSaleType::Cash || sale == IAPSaleType::Gold;
    _noSaleBadge->SetActive(!isShopSale);
    _gemsSaleBadge->SetActive(sale == IAPSaleType::Gold);
    _coinsSaleBadge->SetActive(sale == IAPSaleType::Cash);
    _saleDecoration->SetActive(isShopSale);
    _timer->Follow([this] { return _iapSales->RemainingSaleTime(); });
}

void IAPButtonView::OnIAPButtonClicked() {
    const bool isCashSale = _iapSales->CurrentSale() == IAPSaleType::Cash;
    _iapSales->PopupManager().RequestPopup<IAPShopPopupRequest>(isCashSale ? IAPShopTabs::Cash : IAPShopTabs::Gold);
}

void StarterDealView::Init(Dravona& dravona) {
    _dravona = &dravona;
    StarterDeals& deals = dravona.Game().StarterDeals();
    for (auto* change : {&deals.StarterDealStartedEvent, &deals.StarterDealEndedEvent, &deals.StarterDealBoughtEvent})
        change->Subscribe(this, [this, &deals](StarterDealType changed) {
            // Types are compared as bits: a change of 3 reaches a view of type 2, as 3 & 2 = 2,
            // but a change of 1 does not, as 1 & 2 = 0.
            if ((int(changed) & int(_labels.dealType)) == 0) return;
            _labels.IsOnOffer(deals) ? Show() : Hide();
        });
    // Playing forwards and in reverse both end here. Asking the deals again tells them apart: the
    // object goes inactive only if its deal is no longer on offer.
    _popTween.FinishedPlaying.Subscribe(this,
                                        [this, &deals](Tweener&) { Object().SetActive(_labels.IsOnOffer(deals)); });
    Object().SetActive(false);
    if (!_labels.IsOnOffer(deals)) return;
    // Present but folded away until the scene has settled, then it pops in to catch the eye.
    _labels.Show(dravona);
    _popTween.Reset();
    Object().SetActive(true);
    ActionInvoker::Invoke(*this, {this, &StarterDealView::Show}, 4, true);
}

void StarterDealView::Show() {
    _labels.Show(*_dravona);
    _timer.Follow([this] { return _dravona->Game().StarterDeals().TimeLeft(); });
    Object().SetActive(true);
    StopPopping();
    _popTween.Play();
}

void StarterDealView::Hide() {
    StopPopping();
    if (IsActiveAndEnabled())
        _popTween.PlayReverse();
    else
        Object().SetActive(false);
}

void StarterDealView::StopPopping() {
    // The delayed Show from Init may still be pending, and would otherwise bring the button back
    // after Hide.
    ActionInvoker::CancelInvoke(*this, {this, &StarterDealView::Show});
    if (_popTween.IsPlaying()) _popTween.Stop();
}

void StarterDealView::OnDealClicked() {
    const StarterDeals& deals = _dravona->Game().StarterDeals();
    // A click can still arrive while the button shrinks after its deal has ended.
    if (!_labels.IsOnOffer(deals)) return;
    deals.PopupManager().RequestPopup<StarterDealsPopupRequest>(deals);
}

VideoButtonView::VideoButtonView(Button& videoButton) : _videoButton(videoButton.Object()) {
    videoButton.ClickedEvent.Subscribe(this, &VideoButtonView::OnVideoButtonClicked);
}

void VideoButtonView::Init(HUDVideoAds& hudVideoAds) {
    _hudVideoAds = &hudVideoAds;
    hudVideoAds.VideoAvailabilityChangedEvent.Subscribe(this, &VideoButtonView::UpdateAvailability);
    hudVideoAds.VideoWatchedEvent.Subscribe(this, &VideoButtonView::UpdateAvailability);
    hudVideoAds.RewardChangedEvent.Subscribe(this, &VideoButtonView::OnRewardChanged);
    if (!hudVideoAds.Rewards().IsEmpty()) OnRewardChanged();
    UpdateAvailability();
}

void VideoButtonView::OnEnabled() {
    if (_hudVideoAds) UpdateAvailability();
}

void VideoButtonView::UpdateAvailability() {
    StopRoutine(_cooldownRoutine);
    const bool isReady = _hudVideoAds->IsReady();
    _videoButton.SetActive(isReady);
    // The view must sit on an object that stays active when the button is hidden, or this check
    // would fail and polling would never start. OnEnabled resumes polling after an inactive spell.
    if (!isReady && IsActiveAndEnabled()) _cooldownRoutine = StartRoutine(WaitForVideo());
}

Routine VideoButtonView::WaitForVideo() {
    // Waits for the longer of the two: 20 seconds of cooldown still wait 60, while 300 wait 300.
    // UpdateAvailability then starts the next wait if no video is ready.
    co_await _hudVideoAds->TimeKeeper().WaitForRealSeconds(
        std::max<double>(_hudVideoAds->RemainingCooldownSeconds(), VideoPollingDelayInSeconds));
    UpdateAvailability();
}

void VideoButtonView::OnRewardChanged() {
    const Currencies rewards = _hudVideoAds->Rewards();
    // The callback holds its own copy of the rewards, so it collects the amount that the popup was
    // given.
    const Action collect{_hudVideoAds, [model = _hudVideoAds, rewards] { model->CollectRewards(rewards); }};
    _hudVideoAds->PopupManager().RequestPopup<ReceiveCurrenciesPopupRequest>(rewards, collect);
}

void VideoButtonView::OnVideoButtonClicked() {
    _videoButton.SetActive(false);
    _hudVideoAds->ShowVideoAd();
}

} // namespace Mevo
