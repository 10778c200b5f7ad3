// One city: owns every model object and wires them to each other.
#pragma once

#include "core/collections/ordered_map.h"
#include "game/clock/time_keeper.h"
#include "game/economy/balance.h"
#include "game/pacing/fps_limiter.h"
#include "game/pacing/session_restarter.h"
#include "game/stats/seconds_played_counter.h"
#include "popups/popup_manager.h"
#include "services/notifications/notification_data.h"

#include <memory>
#include <optional>

namespace Mevo {

// Declarations are enough here, because Game holds these types only by unique_ptr or reference, or
// takes them as reference arguments.
class CrosspromoManager;
class Forever;
class HUDVideoAds;
class IAPSales;
class IAPShopProductConsumer;
class InterstitialAds;
class InterstitialAdsTriggers;
class Island;
class NotificationScheduler;
class Properties;
class RewardManager;
class RoadBuilder;
class SocialManager;
class StarterDeals;
class TutorialDirector;
class UnseenBuildingsTracker;
class VideoAds;

// The references handed out stay valid for as long as the city lives: the constructor fills every
// pointer, and none is reseated afterwards. They end with the city, so nothing may keep one across
// its release or replacement.
class Game final : public ICanSerialize, public INotificationProvider, public Receiver {
public:
    using Stats = OrderedMap<std::string, std::string>;

    /// Without storage, a new city. A model that the storage lacks starts from its defaults.
    Game(Properties& props, Forever& forever, std::optional<StorageDictionary> storage = std::nullopt);
    // Defined in the source file, where the types behind the unique_ptr members are complete and
    // can be deleted.
    ~Game() override;
    // Not const, because it refreshes _storage before returning it.
    StorageDictionary Serialize() override;

    Properties& Props() const { return _props; }
    TimeKeeper& Time() { return _time; }
    Mevo::GameStats& GameStats() { return _gameStats; }
    Mevo::PopupManager& PopupManager() { return _popupManager; }
    Mevo::FPSLimiter& FPSLimiter() { return _fpsLimiter; }
    Mevo::Balance& Balance() { return _balance; }
    Mevo::SecondsPlayedCounter& SecondsPlayedCounter() { return _secondsPlayedCounter; }
    Mevo::SessionRestarter& SessionRestarter() { return _sessionRestarter; }
    // From here on the accessors are const and still give mutable models, since constness does not
    // pass through a unique_ptr.
    Mevo::NotificationScheduler& NotificationScheduler() const { return *_notificationScheduler; }
    Mevo::VideoAds& VideoAds() const { return *_videoAds; }
    Mevo::InterstitialAds& InterstitialAds() const { return *_interstitialAds; }
    Mevo::InterstitialAdsTriggers& InterstitialAdsTriggers() const { return *_interstitialAdsTriggers; }
    Mevo::Island& Island() const { return *_island; }
    Mevo::RoadBuilder& RoadBuilder() const { return *_roadBuilder; }
    Mevo::HUDVideoAds& HUDVideoAds() const { return *_hudVideoAds; }
    Mevo::IAPShopProductConsumer& IAPShopProductConsumer() const { return *_iapShopProductConsumer; }
    Mevo::IAPSales& IAPSales() const { return *_iapSales; }
    Mevo::StarterDeals& StarterDeals() const { return *_starterDeals; }
    Mevo::SocialManager& SocialManager() const { return *_socialManager; }
    Mevo::UnseenBuildingsTracker& UnseenBuildingsTracker() const { return *_unseenBuildingsTracker; }
    Mevo::RewardManager& RewardManager() const { return *_rewardManager; }
    Mevo::TutorialDirector& TutorialDirector() const { return *_tutorialDirector; }
    CrosspromoManager& CrossPromo() const { return *_crossPromo; }

    /// What the game server is told of the player.
    Stats CollectGameStats() const;
    // The basic entries plus the spending per drain and the counts of expansions, buildings and
    // watched videos. AutoServerSync sends this one.
    Stats CollectExtendedGameStats() const;
    /// Reports a finished level to analytics, and starts counting afresh.
    void SendAndClearLevelStats(std::int64_t level);

    // Setup registers the city with the scheduler as the bearer of these; the list is made afresh
    // on each call.
    std::vector<NotificationData> GetNotifications() override;

private:
    // Nested, so that it may name the private members when it ties them to their stored keys.
    struct Saved;

    // The constructor's last step, which needs the models created before it.
    void Setup();
    // Subscribed only when the tutorials were unfinished at construction.
    void OnCompletedAllTutorials();

    // Each depends only on those before it.
    Properties& _props;
    // Must stay above the members that are initialised from it. It is kept for the city's whole
    // life because Serialize writes into it.
    StorageDictionary _storage;
    TimeKeeper _time;
    // Declared before _balance and _secondsPlayedCounter, whose initialisers use it.
    Mevo::GameStats _gameStats;
    Mevo::PopupManager _popupManager;
    Mevo::FPSLimiter _fpsLimiter;
    Mevo::Balance _balance;
    Mevo::SecondsPlayedCounter _secondsPlayedCounter{_gameStats};
    Mevo::SessionRestarter _sessionRestarter;
    // The pointers from here on are null until the constructor body or Setup fills them. Their
    // order still decides destruction, which runs backwards.
    std::unique_ptr<Mevo::NotificationScheduler> _notificationScheduler;
    std::unique_ptr<Mevo::VideoAds> _videoAds;
    std::unique_ptr<Mevo::InterstitialAds> _interstitialAds;
    std::unique_ptr<Mevo::InterstitialAdsTriggers> _interstitialAdsTriggers;
    // The road builder, the reward manager and the tutorial director are given this island. Being
    // declared later, they are destroyed before it.
    std::unique_ptr<Mevo::Island> _island;
    std::unique_ptr<Mevo::RoadBuilder> _roadBuilder;
    std::unique_ptr<Mevo::HUDVideoAds> _hudVideoAds;
    std::unique_ptr<Mevo::IAPShopProductConsumer> _iapShopProductConsumer;
    std::unique_ptr<Mevo::IAPSales> _iapSales;
    std::unique_ptr<Mevo::StarterDeals> _starterDeals;
    std::unique_ptr<Mevo::SocialManager> _socialManager;
    std::unique_ptr<Mevo::UnseenBuildingsTracker> _unseenBuildingsTracker;
    std::unique_ptr<Mevo::RewardManager> _rewardManager;
    std::unique_ptr<Mevo::TutorialDirector> _tutorialDirector;
    // Created in Setup, after all the others.
    std::unique_ptr<CrosspromoManager> _crossPromo;
};

} // namespace Mevo
