#include "session/game.h"

#include "game/buildings/unseen_buildings_tracker.h"
#include "game/island/island.h"
#include "game/rewards/reward_manager.h"
#include "game/roads/road_builder.h"
#include "game/social/social_manager.h"
#include "localization/localization.h"
#include "monetisation/adverts/hud_video_ads.h"
#include "monetisation/adverts/interstitial_ads.h"
#include "monetisation/adverts/interstitial_ads_triggers.h"
#include "monetisation/adverts/video_ads.h"
#include "monetisation/crosspromo/crosspromo_manager.h"
#include "monetisation/sales/iap_sales.h"
#include "monetisation/sales/starter_deals.h"
#include "properties/properties.h"
#include "services/notifications/notification_scheduler.h"
#include "services/server/game_server.h"
#include "session/forever.h"
#include "tutorials/tutorial_director.h"

namespace Mevo {

namespace {

constexpr std::string_view IslandKey = "Island";
constexpr std::string_view BalanceKey = "Balance";
constexpr std::string_view TimeKeeperKey = "Timekeeper";
constexpr std::string_view TutorialDirectorKey = "TutorialDirector";
constexpr std::string_view GameStatsKey = "GameStats";
constexpr std::string_view StarterDealKey = "StarterDeal";
constexpr std::string_view IAPSalesKey = "IAPSales";
constexpr std::string_view VideoAdsKey = "VideoAds";
constexpr std::string_view InterstitialAdsKey = "InterstitialAds";
constexpr std::string_view HUDVideoAdsKey = "HUDVideoAds";
constexpr std::string_view NotificationSchedulerKey = "NotificationScheduler";
constexpr std::string_view UnseenBuildingsTrackerKey = "UnseenBuildingsTracker";
constexpr std::string_view RewardListKey = "RewardList";

IAPSales::ServerSale SaleOf(const GameServer& server) {
    const auto find = [](const TextMap& properties, std::string_view key) {
        const std::string* value = properties.Find(key);
        return value ? std::optional(*value) : std::nullopt;
    };
    return {find(server.OskelServer().Properties(), IAPSales::IAPSaleTypeKey),
            find(server.Properties(), IAPSales::IAPSaleDurationKey)};
}

} // namespace

Game::Game(Properties& props, Forever& forever, std::optional<StorageDictionary> storage)
    : _props(props),
      _storage(storage ? storage->Require({IslandKey, BalanceKey, TimeKeeperKey, TutorialDirectorKey})
                       : StorageDictionary()),
      _time(Stored(TimeKeeperKey)),
      _gameStats(storage ? Mevo::GameStats(Stored(GameStatsKey)) : Mevo::GameStats()),
      _balance(storage ? Mevo::Balance(Stored(BalanceKey)) : Mevo::Balance(props.GameProperties(), _gameStats)),
      _sessionRestarter(props.GameProperties()) {
    Settings& settings = forever.Settings();
    GameServer& server = forever.GameServer();
    _balance.ResolveDependencies(props.GameProperties(), _gameStats);

    _notificationScheduler = std::make_unique<Mevo::NotificationScheduler>(Stored(NotificationSchedulerKey));
    _notificationScheduler->ResolveDependencies([&settings] { return settings.NotificationsOn(); });

    _videoAds = std::make_unique<Mevo::VideoAds>(Stored(VideoAdsKey));
    _videoAds->ResolveDependencies(props.GameProperties(), settings, _gameStats, _sessionRestarter);
    _interstitialAds = std::make_unique<Mevo::InterstitialAds>(Stored(InterstitialAdsKey));
    _interstitialAds->ResolveDependencies(props.InterstitialAdsProperties(), _gameStats, _secondsPlayedCounter);
    _interstitialAdsTriggers = std::make_unique<Mevo::InterstitialAdsTriggers>(*_interstitialAds, _popupManager,
                                                                               props.FeatureFlagsProperties());

    const CityContext city{
        {props, _balance, _time, _videoAds.get()}, _gameStats, _popupManager, *_notificationScheduler};
    _island = storage ? std::make_unique<Mevo::Island>(Stored(IslandKey), city) : std::make_unique<Mevo::Island>(city);
    _roadBuilder = std::make_unique<Mevo::RoadBuilder>(*_island);

    _hudVideoAds = std::make_unique<Mevo::HUDVideoAds>(Stored(HUDVideoAdsKey));
    _hudVideoAds->ResolveDependencies(props.VideoAdsProperties(), *_videoAds, _balance, _popupManager, _time);
    _iapShopProductConsumer = std::make_unique<Mevo::IAPShopProductConsumer>(_balance, _gameStats);
    _iapSales = std::make_unique<Mevo::IAPSales>(Stored(IAPSalesKey));
    _iapSales->ResolveDependencies(
        _time, [&server] { return SaleOf(server); }, _popupManager);
    server.ServerSyncEvent.Subscribe(_iapSales.get(), &Mevo::IAPSales::OnServerSync);
    _starterDeals = std::make_unique<Mevo::StarterDeals>(Stored(StarterDealKey));
    _starterDeals->ResolveDependencies(props, _balance, _gameStats, *_iapSales, _popupManager);
    _socialManager = std::make_unique<Mevo::SocialManager>(server, _balance);

    _unseenBuildingsTracker =
        std::make_unique<Mevo::UnseenBuildingsTracker>(Stored(UnseenBuildingsTrackerKey), props, _balance.XPLevel());
    _rewardManager = std::make_unique<Mevo::RewardManager>(Stored(RewardListKey), *_island, _balance, props);
    _tutorialDirector = std::make_unique<Mevo::TutorialDirector>(Stored(TutorialDirectorKey), *_island);
    Setup();
}

Game::~Game() {
    _interstitialAds->Release();
    _videoAds->Release();
    _crossPromo->Release();
}

void Game::Setup() {
    _crossPromo = std::make_unique<CrosspromoManager>();
    _balance.XPLevel().LevelChangedEvent.Subscribe(
        this, [this](std::int64_t oldLevel, std::int64_t) { SendAndClearLevelStats(oldLevel); });
    if (_tutorialDirector->CompletedAllTutorials()) {
        _videoAds->SetActive(true);
        _interstitialAds->SetActive(true);
        _starterDeals->SetActive(true);
    } else {
        _tutorialDirector->CompletedAllTutorialsEvent.Subscribe(this, &Game::OnCompletedAllTutorials);
    }
    _notificationScheduler->RegisterNotificationBearer(*this);
}

void Game::OnCompletedAllTutorials() {
    _tutorialDirector->CompletedAllTutorialsEvent.Unsubscribe(this, &Game::OnCompletedAllTutorials);
    _videoAds->SetActive(true);
    _interstitialAds->SetActive(true);
    _starterDeals->OnCompletedAllTutorials();
}

StorageDictionary Game::Serialize() {
    _storage.Set(IslandKey, _island);
    _storage.Set(BalanceKey, _balance);
    _storage.Set(TimeKeeperKey, _time);
    _storage.Set(TutorialDirectorKey, _tutorialDirector);
    _storage.Set(GameStatsKey, _gameStats);
    _storage.Set(StarterDealKey, _starterDeals);
    _storage.Set(IAPSalesKey, _iapSales);
    _storage.Set(VideoAdsKey, _videoAds);
    _storage.Set(InterstitialAdsKey, _interstitialAds);
    _storage.Set(HUDVideoAdsKey, _hudVideoAds);
    _storage.Set(NotificationSchedulerKey, _notificationScheduler);
    _storage.Set(RewardListKey, _rewardManager);
    _storage.Set(UnseenBuildingsTrackerKey, _unseenBuildingsTracker);
    return _storage;
}

std::vector<NotificationData> Game::GetNotifications() {
    constexpr int Day = 24 * 60 * 60;
    const std::string text = Localization::Key("notification_we_miss_you").Translate();
    return {{NotificationId::ComeBack, NotificationChannelId::General, 7 * Day, text, false},
            {NotificationId::ComeBack, NotificationChannelId::General, 10 * Day, text, false}};
}

} // namespace Mevo
