/*
 * Builds one city from a stored dictionary or from defaults, connects its models to each other and
 * to the lifetime state, and writes the city back. The constructor creates the models in the order
 * they need each other and ends with Setup, which subscribes to events and switches on adverts and
 * starter deals once the tutorials are done. Serialize later writes the listed fields into the
 * dictionary kept from construction.
 */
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
#include "persistence/storage/stored_field.h"
#include "properties/properties.h"
#include "services/notifications/notification_scheduler.h"
#include "services/server/game_server.h"
#include "session/forever.h"
#include "tutorials/tutorial_director.h"

namespace Mevo {

namespace {

// The type is looked up in the OskelServer's properties and the duration in the game server's own.
// A missing key gives nullopt, which stays distinct from an empty value.
IAPSales::ServerSale SaleOf(const GameServer& server) {
    const auto find = [](const TextMap& properties, std::string_view key) {
        const std::string* value = properties.Find(key);
        return value ? std::optional(*value) : std::nullopt;
    };
    return {find(server.OskelServer().Properties(), IAPSales::IAPSaleTypeKey),
            find(server.Properties(), IAPSales::IAPSaleDurationKey)};
}

} // namespace

// Every save holds the town itself, the first four; what later versions added may be absent, and starts new. Each is
// built here, with what it depends on, in the order of the members.
struct Game::Saved {
    static constexpr auto Town = Built(&Game::_island, "Island");
    static constexpr auto Wallet = Built(&Game::_balance, "Balance");
    static constexpr auto Clock = Built(&Game::_time, "Timekeeper");
    static constexpr auto Director = Built(&Game::_tutorialDirector, "TutorialDirector");
    static constexpr auto Stats = BuiltOptional(&Game::_gameStats, "GameStats");
    // The parts from here to Unseen are looked up for a new city too, where the dictionary is
    // empty, so an absent key has to be an ordinary case for them.
    static constexpr auto Deals = BuiltIfHeld(&Game::_starterDeals, "StarterDeal");
    static constexpr auto Sales = BuiltIfHeld(&Game::_iapSales, "IAPSales");
    static constexpr auto Videos = BuiltIfHeld(&Game::_videoAds, "VideoAds");
    static constexpr auto Interstitials = BuiltIfHeld(&Game::_interstitialAds, "InterstitialAds");
    static constexpr auto HudVideos = BuiltIfHeld(&Game::_hudVideoAds, "HUDVideoAds");
    static constexpr auto Notifications = BuiltIfHeld(&Game::_notificationScheduler, "NotificationScheduler");
    static constexpr auto Rewards = BuiltIfHeld(&Game::_rewardManager, "RewardList");
    static constexpr auto Unseen = BuiltIfHeld(&Game::_unseenBuildingsTracker, "UnseenBuildingsTracker");
    static constexpr FieldList Fields{Town,   Wallet,        Clock,     Director,      Stats,   Deals, Sales,
                                      Videos, Interstitials, HudVideos, Notifications, Rewards, Unseen};
};

// A given storage passes through Require before any model is built from it. Without one, the
// stats, the balance and the island use their new-city constructors, and the other stored models
// look themselves up in an empty dictionary. The initialisers run in member order, so _storage is
// filled before _time, _gameStats and _balance read it.
Game::Game(Properties& props, Forever& forever, std::optional<StorageDictionary> storage)
    : _props(props),
      _storage(storage ? Saved::Fields.Require(*storage) : StorageDictionary()),
      _time(Saved::Clock.In(_storage)),
      _gameStats(storage ? Mevo::GameStats(Saved::Stats.In(_storage)) : Mevo::GameStats()),
      _balance(storage ? Mevo::Balance(Saved::Wallet.In(_storage)) : Mevo::Balance(props.GameProperties(), _gameStats)),
      _sessionRestarter(props.GameProperties()) {
    Settings& settings = forever.Settings();
    GameServer& server = forever.GameServer();
    // A balance read from storage was built from its own data alone and gets the properties and
    // stats only here.
    _balance.ResolveDependencies(props.GameProperties(), _gameStats);

    _notificationScheduler = std::make_unique<Mevo::NotificationScheduler>(Saved::Notifications.In(_storage));
    // The setting is read whenever the callback runs, so a change by the player counts without new
    // wiring. It refers to Forever's settings, which must therefore outlive its use.
    _notificationScheduler->ResolveDependencies([&settings] { return settings.NotificationsOn(); });

    _videoAds = std::make_unique<Mevo::VideoAds>(Saved::Videos.In(_storage));
    _videoAds->ResolveDependencies(props.GameProperties(), settings, _gameStats, _sessionRestarter);
    _interstitialAds = std::make_unique<Mevo::InterstitialAds>(Saved::Interstitials.In(_storage));
    _interstitialAds->ResolveDependencies(props.InterstitialAdsProperties(), _gameStats, _secondsPlayedCounter);
    _interstitialAdsTriggers = std::make_unique<Mevo::InterstitialAdsTriggers>(*_interstitialAds, _popupManager,
                                                                               props.FeatureFlagsProperties());

    // The context carries the video adverts and the notification scheduler, so both must exist
    // before the island. The road builder, the rewards and the tutorials take the island in turn
    // and come after it.
    const CityContext city{
        {props, _balance, _time, _videoAds.get()}, _gameStats, _popupManager, *_notificationScheduler};
    _island =
        storage ? std::make_unique<Mevo::Island>(Saved::Town.In(_storage), city) : std::make_unique<Mevo::Island>(city);
    _roadBuilder = std::make_unique<Mevo::RoadBuilder>(*_island);

    _hudVideoAds = std::make_unique<Mevo::HUDVideoAds>(Saved::HudVideos.In(_storage));
    _hudVideoAds->ResolveDependencies(props.VideoAdsProperties(), *_videoAds, _balance, _popupManager, _time);
    _iapShopProductConsumer = std::make_unique<Mevo::IAPShopProductConsumer>(_balance, _gameStats);
    _iapSales = std::make_unique<Mevo::IAPSales>(Saved::Sales.In(_storage));
    // Asking through a callback gives the server's properties at the time of the call, not those
    // at construction.
    _iapSales->ResolveDependencies(
        _time, [&server] { return SaleOf(server); }, _popupManager);
    server.ServerSyncEvent.Subscribe(_iapSales.get(), &Mevo::IAPSales::OnServerSync);
    _starterDeals = std::make_unique<Mevo::StarterDeals>(Saved::Deals.In(_storage));
    _starterDeals->ResolveDependencies(props, _balance, _gameStats, *_iapSales, _popupManager);
    _socialManager = std::make_unique<Mevo::SocialManager>(server, _balance);

    _unseenBuildingsTracker =
        std::make_unique<Mevo::UnseenBuildingsTracker>(Saved::Unseen.In(_storage), props, _balance.XPLevel());
    _rewardManager = std::make_unique<Mevo::RewardManager>(Saved::Rewards.In(_storage), *_island, _balance, props);
    _tutorialDirector = std::make_unique<Mevo::TutorialDirector>(Saved::Director.In(_storage), *_island);
    // Must stay last: it dereferences the tutorial director, both kinds of adverts, the starter
    // deals and the scheduler.
    Setup();
}

// These are released while all members still exist. The members themselves are destroyed after
// this body, from the last declared to the first.
Game::~Game() {
    _interstitialAds->Release();
    _videoAds->Release();
    _crossPromo->Release();
}

void Game::Setup() {
    _crossPromo = std::make_unique<CrosspromoManager>();
    // The report is about the level just finished, so the new level is ignored: a change from 4 to
    // 5 reports 4.
    _balance.XPLevel().LevelChangedEvent.Subscribe(
        this, [this](std::int64_t oldLevel, std::int64_t) { SendAndClearLevelStats(oldLevel); });
    // A city loaded with its tutorials complete switches everything on at once; otherwise the
    // event does it later. The starter deals get a different call on each path: SetActive here,
    // OnCompletedAllTutorials when the tutorials end during play.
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
    // Unsubscribing first keeps a repeated event from activating everything again.
    _tutorialDirector->CompletedAllTutorialsEvent.Unsubscribe(this, &Game::OnCompletedAllTutorials);
    _videoAds->SetActive(true);
    _interstitialAds->SetActive(true);
    _starterDeals->OnCompletedAllTutorials();
}

// Updates the dictionary held since construction, so a second call starts from the result of the
// first.
StorageDictionary Game::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

// The two reminders differ only in their time, counted in seconds: 7 * 86400 = 604800 and 10 *
// 86400 = 864000. The text is translated on each call, so it follows the language in use at that
// moment.
std::vector<NotificationData> Game::GetNotifications() {
    constexpr int Day = 24 * 60 * 60;
    const std::string text = Localization::Key("notification_we_miss_you").Translate();
    return {{NotificationId::ComeBack, NotificationChannelId::General, 7 * Day, text, false},
            {NotificationId::ComeBack, NotificationChannelId::General, 10 * Day, text, false}};
}

} // namespace Mevo
