/*
 * Loads one advert, gathers the SDK's events into flags and reports them as a single result once
 * it closes. LoadAd has to bring an advert before ShowAd accepts the callback. From then on a
 * routine shares ownership of the object and drops the SDK's advert when it has closed and has
 * either been paid for or never opened.
 */
#include "monetisation/adverts/network_ad.h"

#include "engine/routines/main_thread_dispatcher.h"
#include "engine/routines/routine_runner.h"
#include "monetisation/adverts/advert_network_manager.h"
#include "services/analytics/analytics.h"
#include "services/attribution/attribution_controller.h"

namespace Mevo {

std::string NetworkAd::AdapterName() const {
    // No advert and an adapter without a name both end in the same placeholder.
    const std::string name = _advert ? _advert->AdapterClassName() : "";
    return name.empty() ? "unknown_adapter" : name;
}

Routine NetworkAd::LoadAd() {
    if (IsLoaded()) co_return;
    _hasAnswered = false;
    AdvertNetworkManager::Sdk().Load(_type, _adUnitId, {this, &NetworkAd::OnAdLoaded});
    // Waits for the answer and not for an advert, so a failed load ends the routine too.
    co_await Until([this] { return _hasAnswered; });
}

void NetworkAd::OnAdLoaded(std::shared_ptr<ISdkAdvert> advert, const AdError& error) {
    _hasAnswered = true;
    if (!advert)
        return _log.LogWarning("OnAdLoaded error:\nReason=" +
                               (error.message.empty() ? "Unknown reason" : Log::Escaped(error.message)));
    _advert = std::move(advert);
    _advert->OpenedEvent.Subscribe(this, [this] { _opened = true; });
    _advert->ImpressionRecordedEvent.Subscribe(this, [this] { _impressionRecorded = true; });
    _advert->ClickedEvent.Subscribe(this, [this] { _clicked = true; });
    _advert->RewardedEvent.Subscribe(this, [this] { _rewarded = true; });
    _advert->PaidEvent.Subscribe(this, &NetworkAd::OnPaid);
    _advert->ClosedEvent.Subscribe(this, &NetworkAd::OnClosed);
    _advert->FailedToShowEvent.Subscribe(this, [this] {
        if (!_opened) OnClosed(); // after opening, a close follows anyway
    });
}

bool NetworkAd::ShowAd(AdShownEventHandler callback) {
    // The flag is set only when an advert is loaded, so a call made too early does not use up the
    // one showing; a second showing is refused.
    if (!IsLoaded() || std::exchange(_shown, true)) return false;
    _callback = std::move(callback);
    // Started before Show, so the object is already kept alive when the first events arrive. The
    // object must be owned by a shared_ptr, or shared_from_this throws.
    RoutineRunner::Instance().StartRoutine(ReleaseWhenPaidRoutine(shared_from_this()));
    _advert->Show();
    return true;
}

void NetworkAd::OnPaid(const AdValue& value) {
    _isPaid = true;
    if (_type != AdType::Video) return;
    // The value is copied into the lambda, as the reference may be gone by the time the main
    // thread runs it.
    MainThreadDispatcher::Invoke([value] {
        Analytics::AdvertRevenue(value.value, value.currencyCode, value.precision);
        AttributionController::VideoAdRevenue(value.value, value.currencyCode);
    });
}

void NetworkAd::OnClosed() {
    MainThreadDispatcher::Invoke({this, &NetworkAd::ExecuteAdClosedOnMainThread});
}

void NetworkAd::ExecuteAdClosedOnMainThread() {
    // Set here and not in OnClosed: the routine waits for this flag, so it cannot clear the
    // callback while the result is still on its way.
    _closed = true;
    // The member is emptied before the call, so the callback is used once. A video counts as
    // completed only with its reward; an interstitial counts whenever it closes.
    std::exchange(_callback, {})(_impressionRecorded, _clicked, _type != AdType::Video || _rewarded);
}

// Taken by value, so that the coroutine itself holds a share for as long as it waits.
Routine NetworkAd::ReleaseWhenPaidRoutine(std::shared_ptr<NetworkAd> ad) {
    // One that never opened will never be paid for.
    co_await Until([&ad] { return ad->_closed && (ad->_isPaid || !ad->_opened); });
    ad->Release();
}

void NetworkAd::Release() {
    _advert.reset();
    _callback = {};
}

std::string AdvertUtilities::ToDebugString(const AdError& error) {
    return fmt::format("Code={}\nMessage={}\nDomain={}", error.code, error.message, error.domain);
}

std::string AdvertUtilities::ToDebugString(const AdValue& value) {
    return fmt::format("CurrencyCode={}\nValue={}\nPrecision={}", value.currencyCode, value.value, value.precision);
}

std::string AdvertUtilities::ToDebugString(const AdReward& reward) {
    return fmt::format("Type={}\nAmount={}", reward.type, reward.amount);
}

} // namespace Mevo
