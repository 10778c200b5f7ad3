/*
 * Keeps a short queue of loaded adverts for one type and shows them from the front. StartCaching
 * is the way in for the first load, for retries, for changes of the network's state and for the
 * refill after a show. It starts a single routine that loads one advert after another until the
 * queue is full or a load fails. Listeners hear of changes through AvailabilityChangedEvent and
 * then ask IsReady.
 */
#include "monetisation/adverts/ad_provider.h"

#include "engine/engine.h"
#include "engine/routines/routine_runner.h"
#include "monetisation/adverts/advert_network_manager.h"

#include <algorithm>

namespace Mevo {

namespace {

constexpr float TimeBetweenAdLoadAttemptsInSeconds = 5;
constexpr float MaxBackOffSeconds = 120;

std::size_t MaxQueueSize(AdType type) {
    return type == AdType::Video ? 2 : 1;
}

std::string AdId(AdType type) {
    const AdUnitIds* ids = Engine::FindService<AdUnitIds>();
    // Without the service the id is empty, and the load is still attempted with it.
    if (!ids) return {};
    return type == AdType::Video ? ids->video : ids->interstitial;
}

} // namespace

AdProvider::AdProvider(Mevo::AdType type)
    : _type(type), _log(type == AdType::Video ? "VideoAdsProvider" : "InterstitialAdsProvider") {}

AdProviderType AdProvider::AdProviderType() const {
    return _type == AdType::Video ? AdProviderType::NetworkVideo : AdProviderType::NetworkInterstitial;
}

bool AdProvider::IsReady() const {
    return std::ranges::any_of(_loadedAds, [](const auto& ad) { return ad->IsLoaded(); });
}

void AdProvider::StartCaching() {
    if (_isReleased) return;
    if (AdvertNetworkManager::State() == AdvertNetworkManager::NetworkState::Initialized) return TryLoadAd();
    // Subscribes once only, however often callers ask while the network starts. The state change
    // calls this method again, and it then passes the check above.
    if (std::exchange(_isWaitingForNetwork, true)) return;
    // Comes before Initialize, so that a state change raised during that call is not missed.
    AdvertNetworkManager::StateChangedEvent().Subscribe(this, &AdProvider::StartCaching);
    AdvertNetworkManager::Initialize();
}

void AdProvider::TryLoadAd() {
    // One routine at a time, and none while an advert is on screen; the end of the show calls
    // StartCaching again.
    if (_isShowing || _loadAdRoutine.IsRunning() || _loadedAds.size() >= MaxQueueSize(_type)) return;
    _loadAdRoutine = LoadAdRoutine();
    RoutineRunner::Instance().StartRoutine(_loadAdRoutine);
}

Routine AdProvider::LoadAdRoutine() {
    // Tested again after each load, since an advert may have been shown or the queue changed
    // during the wait.
    while (!_isShowing && _loadedAds.size() < MaxQueueSize(_type)) {
        UpdateAdState();
        const auto ad = std::make_shared<NetworkAd>(_type, AdId(_type), _log);
        co_await ad->LoadAd();
        // Read once, before the listeners run: one of them may show this advert at once, and the
        // test below must still be about the load.
        const bool isLoaded = ad->IsLoaded();
        if (isLoaded)
            _loadedAds.push_back(ad);
        else
            TrySchedulingDelayedCachingRoutine();
        UpdateAdState();
        if (!isLoaded) break;
    }
}

void AdProvider::TrySchedulingDelayedCachingRoutine() {
    const Action retry{this, &AdProvider::StartCaching};
    // A retry already waiting is enough. Returning here also keeps the back-off from growing twice
    // for one wait.
    if (RoutineRunner::Instance().IsInvoking(retry)) return;
    _backOffSeconds = std::min(_backOffSeconds + TimeBetweenAdLoadAttemptsInSeconds, MaxBackOffSeconds);
    // The step is added a second time for the wait itself: the first failure waits 10 seconds, the
    // next 15, and the cap of 120 makes the longest wait 125.
    const float wait = _backOffSeconds + TimeBetweenAdLoadAttemptsInSeconds;
    _log.LogWarning(fmt::format("Ad Failed To Load. Retrying in {} seconds", wait));
    RoutineRunner::Instance().Invoke(retry, wait, true);
}

void AdProvider::UpdateAdState() {
    AvailabilityChangedEvent.Raise(*this);
}

bool AdProvider::ShowAd(AdShownDelegate callback) {
    const NetworkAd::AdShownEventHandler shown{this,
                                               [this, callback](bool impressionRecorded, bool clicked, bool completed) {
                                                   // Must come first, because TryLoadAd refuses to load
                                                   // while this is set and the StartCaching below would
                                                   // do nothing.
                                                   _isShowing = false;
                                                   UpdateAdState();
                                                   callback(impressionRecorded && completed, clicked);
                                                   UpdateAdState();
                                                   StartCaching();
                                               }};
    while (!_loadedAds.empty()) {
        const auto ad = std::move(_loadedAds.front());
        // The advert leaves the queue before it is shown, so each is tried once. One that cannot
        // be shown is dropped, and the loop goes on to the next.
        _loadedAds.pop_front();
        _isShowing = ad->ShowAd(shown);
        if (_isShowing) return true;
    }
    UpdateAdState();
    StartCaching();
    return false;
}

void AdProvider::ClearCache() {
    _loadedAds.clear();
    UpdateAdState();
}

void AdProvider::Release() {
    // Set before ClearCache raises its event, so a listener that answers with StartCaching gets no
    // new load.
    _isReleased = true; // which also turns a pending retry into nothing
    // Stopped before the queue is emptied, so the routine cannot add an advert afterwards.
    _loadAdRoutine.Stop();
    ClearCache();
}

} // namespace Mevo
