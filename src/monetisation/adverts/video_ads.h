// Decides whether a rewarded video may be shown, within the daily limit, and shows it with the game's sound muted.
#pragma once

#include "game/clock/upspeedable_process.h"
#include "monetisation/adverts/ad_scheduler.h"

#include <vector>

namespace Mevo {

class GameProperties;
class GameStats;
class SessionRestarter;
class Settings;

class VideoAds final : public AdScheduler, public IRewardedVideos {
public:
    explicit VideoAds(StorageDictionary storage = {});
    ~VideoAds() override { StopWatching(); }
    void ResolveDependencies(const GameProperties& props, Settings& settings, GameStats& gameStats,
                             SessionRestarter& sessionRestarter);
    StorageDictionary Serialize() override;

    void SetActive(bool active);
    bool IsReady();
    /// Until the oldest of the last day's videos is a day old, once the limit is reached.
    float RemainingCooldownSeconds();

    /// The callback tells whether it was watched to its end, and never comes when no video could be shown.
    void ShowVideoAd(Delegate<void(bool)> callback);

    bool IsVideoReady() override { return IsReady(); }
    void ShowVideo(Delegate<void(bool)> finished) override { ShowVideoAd(std::move(finished)); }

    Event<> VideoAvailabilityChangedEvent;

private:
    struct Saved;

    void OnVideoWatched(bool success, const Delegate<void(bool)>& callback);
    void StopWatching();

    const GameProperties* _props = nullptr;
    Settings* _settings = nullptr;
    GameStats* _gameStats = nullptr;
    Handle<SessionRestarter> _sessionRestarter;
    std::vector<DateTime> _watchedVideoTimestamps;
    bool _watchingVideoAd = false;
};

} // namespace Mevo
