/*
 * Lets a video be shown while fewer than the daily limit were watched in the last 24 hours, and
 * looks after the game during it. ShowVideoAd takes a provider's turn, mutes the sound and
 * registers a critical process; the close callback records a success, undoes both and then tells
 * the caller. The times watched are saved, so a restart does not lift the limit.
 */
#include "monetisation/adverts/video_ads.h"

#include "game/pacing/session_restarter.h"
#include "game/settings/settings.h"
#include "game/stats/game_stats.h"
#include "persistence/storage/stored_field.h"
#include "properties/objects/game_properties.h"

namespace Mevo {

namespace {

constexpr TimeSpan WatchedVideoPruneTime(TimeSpan::TicksPerDay);

} // namespace

struct VideoAds::Saved {
    static constexpr FieldList Fields{Field(&VideoAds::_watchedVideoTimestamps, "WatchedVideoTimestamps")};
};

VideoAds::VideoAds(StorageDictionary storage) : AdScheduler(storage, AdType::Video) {
    Saved::Fields.Restore(storage, *this);
    for (AdProviderMetadata& slot : _providerSequence)
        slot.Provider.AvailabilityChangedEvent.Subscribe(this, [this] { VideoAvailabilityChangedEvent.Raise(); });
}

void VideoAds::ResolveDependencies(const GameProperties& props, Settings& settings, GameStats& gameStats,
                                   SessionRestarter& sessionRestarter) {
    _props = &props;
    _settings = &settings;
    _gameStats = &gameStats;
    _sessionRestarter = sessionRestarter;
}

StorageDictionary VideoAds::Serialize() {
    AdScheduler::Serialize();
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

void VideoAds::SetActive(bool active) {
    _active = active;
    VideoAvailabilityChangedEvent.Raise();
}

bool VideoAds::IsReady() {
    // The provider comes last, since asking it can start its waiting time or pass its turn on.
    return _active && !_watchingVideoAd && RemainingCooldownSeconds() <= 0 && IsCurrentProviderReady();
}

float VideoAds::RemainingCooldownSeconds() {
    const DateTime now = DateTime::UtcNow();
    // Old entries are dropped on each query, so the count below covers the last day only.
    std::erase_if(_watchedVideoTimestamps, [now](DateTime watched) { return now - watched >= WatchedVideoPruneTime; });
    // The test for empty keeps front() valid when the limit is zero.
    if (_watchedVideoTimestamps.empty() || std::ssize(_watchedVideoTimestamps) < _props->VideoAdDailyWatchLimit())
        return 0;
    // Times are appended as videos finish, so the front is the oldest. Watched 20 hours ago, it
    // gives -20 + 24 = 4 hours, or 14400 seconds.
    return float((_watchedVideoTimestamps.front() - now + WatchedVideoPruneTime).TotalSeconds());
}

void VideoAds::ShowVideoAd(Delegate<void(bool)> callback) {
    if (!IsReady()) return Log::Warning("Cannot watch a video ad right now.");
    // A true IsReady leaves the turn alone, so this is the provider that was just found ready.
    AdProviderMetadata& slot = TakeTurn();
    if (!slot.Provider.IsReady())
        return Log::Warning("VideoAdProvider '{}' wasn't ready to show a video ad yet!", slot.ProviderType());
    slot.FirstReadyCheckSinceLastWatch.reset();
    if (!slot.Provider.ShowAd({this, [this, callback](bool success, bool) { OnVideoWatched(success, callback); }}))
        return Log::Error("Failed to ShowVideoAd for '{}'", slot.ProviderType());

    // Reached only once the provider has accepted, so a failed show leaves nothing muted or
    // registered.
    _watchingVideoAd = true;
    _sessionRestarter->RegisterCriticalProcess(this);
    _settings->ToggleMuteAudio(this, true);
    VideoAvailabilityChangedEvent.Raise();
}

void VideoAds::OnVideoWatched(bool success, const Delegate<void(bool)>& callback) {
    // An unfinished video does not count towards the limit.
    if (success) {
        _gameStats->CountVideoWatched();
        _watchedVideoTimestamps.push_back(DateTime::UtcNow());
    }
    // Done before the callback, so the caller finds the sound restored and no video in progress.
    StopWatching();
    callback(success);
}

// Also when the game ends mid-video: the settings outlive it, and would stay muted.
void VideoAds::StopWatching() {
    // The exchange lets both the close and the destructor call this: only the first call after a
    // show does anything, and without a show the pointers, which may still be null, are not
    // touched.
    if (!std::exchange(_watchingVideoAd, false)) return;
    if (_sessionRestarter) _sessionRestarter->UnregisterCriticalProcess(this);
    _settings->ToggleMuteAudio(this, false);
}

} // namespace Mevo
