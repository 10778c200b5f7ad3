/*
 * Assembles the playable scene in stages. OnCreated takes the session from the scene request and
 * adds the first components; OnStart builds the world, then the canvases above it, and last
 * connects both to the game's models. When the scene was loaded without a GameSceneRequest,
 * _dravona stays null and the later callbacks return at once. An exception during OnStart ends in
 * the loading failure screen with saving suspended.
 */
#include "app/scenes/game_scene_bootstrapper.h"

#include "engine/graphics/scene/screen.h"
#include "engine/input/event_system.h"
#include "game/audio/background_music_changer.h"
#include "game/clock/time_ticker.h"
#include "game/island/island.h"
#include "localization/localization.h"
#include "monetisation/adverts/interstitial_ads.h"
#include "monetisation/adverts/video_ads.h"
#include "monetisation/crosspromo/ad_promo_availability_checker.h"
#include "persistence/storage/storage.h"
#include "popups/generic_popup_request.h"
#include "properties/properties.h"
#include "services/attribution/attribution_controller.h"
#include "services/notifications/notification_scheduler.h"
#include "services/server/game_server.h"
#include "session/dravona.h"
#include "session/game.h"
#include "session/game_auto_saver.h"
#include "session/online/auto_server_sync.h"
#include "session/online/rating_requester.h"
#include "session/online/server_gift_consumer.h"
#include "session/scenes/loader.h"
#include "session/session_views.h"
#include "tutorials/tutorial_director.h"
#include "ui/adverts/interstitial_ads_triggers_view.h"
#include "ui/canvas_order.h"
#include "ui/hud/game_quitter.h"
#include "ui/hud/hud_view.h"
#include "ui/hud/offer_buttons.h"
#include "ui/loading/loading_failure.h"
#include "ui/popups/all_popups.h"
#include "ui/popups/popup_effects.h"
#include "ui/tutorials/tutorial_director_view.h"
#include "widgets/assets/sprite_collections.h"
#include "widgets/theme/theme.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/island_view.h"
#include "world/layers.h"
#include "world/overlays/overlay_manager.h"
#include "world/tools/builder_view.h"
#include "world/tools/demolisher_view.h"

#include <cmath>

namespace Mevo {

void GameSceneBootstrapper::SetDragThreshold(EventSystem& eventSystem) {
    // At 160 dots per inch this is 160 * 7 / 72 = 15.6, rounded to 16 pixels. Where the density is
    // unknown and given as zero or less, the event system keeps the threshold it has.
    if (Screen::Dpi() > 0) eventSystem.SetPixelDragThreshold(int(std::nearbyint(Screen::Dpi() * (7.0f / 72))));
}

void GameSceneBootstrapper::OnCreated() {
    const auto* request = dynamic_cast<GameSceneRequest*>(Loader::LastSceneRequest());
    // The cast gives null both for no request and for one of another scene. Returning here leaves
    // _autoSaver and _sessionRestarter null as well, so the tests of _dravona in the other
    // callbacks guard all three.
    if (!request) return Log::Error("Scene was not loaded using Scene Loader!");
    _dravona = &request->Dravona();
    SetDragThreshold(EventSystem::Current());

    _autoSaver = &Object().Add<AutoSaver>();
    _sessionRestarter = &Object().Add<SessionRestarterView>();
    Object().CreateChild("AudioPlayer").Add<AudioPlayer>();
    AddSpriteCollections(Object());
}

// Needs _world to be filled already. The HUD comes first because the popups, the tutorials and the
// currency animator are each handed parts of it.
void GameSceneBootstrapper::BuildInterface() {
    SceneObject& hud = Theme::ScreenCanvas(Object(), "HUD", CanvasOrder::Hud, true).Object();
    _hudView = &hud.Add<HUDView>();

    SceneObject& popups = Theme::ScreenCanvas(Object(), "Popups", CanvasOrder::Popups, true).Object();
    OverlayManager& overlays = *OverlayManager::Instance();
    // One updater receives both the island's raycaster and a canvas group on the HUD, and the
    // popup manager view is given it as its world lock.
    auto& worldLock = popups.Add<InteractionUpdater>(_world->islandRaycaster, GridObjectsMask | ExpansionsMask,
                                                     overlays, hud.Add<CanvasGroup>());
    _popupManagerView = &popups.Add<PopupManagerView>(AllPopups({*_dravona, *_world}), worldLock, overlays,
                                                      popups.Add<HUDRegionUpdater>(_hudView->Regions()));

    // The advisor speaks at the heads-up display's scale, so that her words are as legible as what she points at.
    SceneObject& tutorials = Theme::ScreenCanvas(Object(), "Tutorials", CanvasOrder::Tutorials, true).Object();
    _tutorialDirectorView = &tutorials.Add<TutorialDirectorView>(hud);

    auto& flights = Theme::ScreenCanvas(Object(), "Flights", CanvasOrder::FlyingCurrencies);
    // Coins on their way to a counter are no interface: a tap goes through them.
    flights.Object().GetOrAdd<CanvasGroup>().SetBlocksRaycasts(false);
    Theme::Box(flights, "CurrencyAnimator", Theme::Cover()).Add<CurrencyAnimator>(_hudView->Counters());
}

void GameSceneBootstrapper::OnStart() {
    if (!_dravona) return;
    try {
        // Both calls below dereference _world, so it has to be filled before them.
        _world.emplace(BuildWorld(Object().CreateChild("World")));
        BuildInterface();
        InitViews();
    } catch (const std::exception& failure) {
        // Saving is suspended before anything else, because _dravona is still set and a later
        // pause or quit will reach the saver although the scene is only partly built.
        Storage::SuspendSaving();
        Log::Error("Starting the game scene failed: {}", failure.what());
        ShowLoadingFailure();
    }
}

// The order matters: popups can be shown before anything requests one, and the views are wired in silence.
void GameSceneBootstrapper::InitViews() {
    Game& game = _dravona->Game();
    game.Time().AutoTick();
    _popupManagerView->Init(game);
    // Taken after the popup manager view is connected, so that the message has a view to appear
    // in.
    if (const auto restored = _dravona->TakeRestoredSave()) {
        // The name is the stem of two localization keys: save_restored leads to
        // save_restored_title and save_restored_msg. A new stem needs both texts, and the message
        // has one place to fill, the local time of the save.
        const std::string what = restored->town ? "save_restored" : "lifetime_data_restored";
        ShowMessage(game.PopupManager(),
                    {.Title = Localization::Key(what + "_title"),
                     .Bodytext = Localization::Format(Localization::Key(what + "_msg"),
                                                      {Localization::DateAndTime(restored->savedAt.ToLocalTime())}),
                     .Greentext = Localization::Key("ALERT_GENERIC_OK")});
    }
    _autoSaver->Init(_dravona);
    Object().Add<TimeTicker>().Init(game.Time());
    Object().Add<SecondsPlayedCounterView>().Init(game.SecondsPlayedCounter());
    Object().Add<AutoServerSync>().Init(_dravona->Forever().GameServer(), game);
    Object().Add<GameQuitter>().Init(*_dravona, *_popupManagerView);

    AudioPlayer& audio = *AudioPlayer::Instance();
    audio.Init(_dravona->Forever().Settings());
    // Holds while the views below take over the current state of the models. A view whose Init may
    // play a sound belongs between this line and the reset.
    audio.SFXOnOverride = false;
    _world->islandView.Init(game.Island(), game.RoadBuilder(), game.Island().Expander());
    _hudView->Init(*_dravona);
    _world->cameraView.Init(game.FPSLimiter());
    _world->builderView.Init(game);
    _world->demolisherView.Init(game);
    CurrencyAnimator::Instance()->Init(game.Balance());
    // Emptying the override, rather than setting it to true, leaves the choice to the settings
    // that Init received above.
    audio.SFXOnOverride.reset();

    TutorialDirector& tutorials = game.TutorialDirector();
    _tutorialDirectorView->Init(tutorials, _world->gridView, *_popupManagerView);
    Object().Add<BackgroundMusicChanger>().Init();
    Object().Add<ServerGiftConsumer>().Init(*_dravona);
    _sessionRestarter->Init(game.SessionRestarter());
    const UISpriteAssetCollection& sprites = *UISpriteAssetCollection::Instance();
    Object()
        .Add<RatingRequester>(sprites.GetAsset(UISpriteType::GameIcon), sprites.GetAsset(UISpriteType::FiveStarIcon))
        .Init({_dravona->Forever().GameServer().OskelServer().RatingManager(),
               [&tutorials] { return tutorials.CompletedAllTutorials(); }, tutorials.CompletedAllTutorialsEvent,
               game.Balance().XPLevel(), game.PopupManager(), game.SecondsPlayedCounter()});
    _hudView->IAPButton().Init(game.IAPSales());
    Object().Add<AdPromoAvailabilityChecker>().Init(
        {game.CrossPromo(), game.SecondsPlayedCounter(), game.InterstitialAds(), game.PopupManager(),
         game.Props().CrossPromoProperties(), game.GameStats(), game.Balance(), game.SessionRestarter()});
    Object().Add<InterstitialAdsTriggersView>(*_popupManagerView).Init(game.InterstitialAdsTriggers());
    // Waits until the director's view, the world and the HUD are connected, since a tutorial may
    // start within this call.
    tutorials.TryStartingATutorial();
    game.VideoAds().StartCaching();
    game.InterstitialAds().StartCaching();
}

void GameSceneBootstrapper::OnPause(bool paused) {
    if (!_dravona) return;
    _dravona->Game().NotificationScheduler().HandleApplicationPause(paused);
    AttributionController::HandleApplicationPause(paused);
    // Called for pausing and resuming alike, so it must not move into the condition below, where a
    // resume would skip it. When it reports a restart, the session is not ended here.
    const bool restarts = _sessionRestarter->ApplicationPause(paused);
    if (paused && !restarts) _autoSaver->EndSession();
}

void GameSceneBootstrapper::OnQuit() {
    if (!_dravona) return;
    // Quitting asks nothing of the session restarter: the session ends in every case, and before
    // the notification scheduler hears of it, whereas on a pause the scheduler comes first.
    _autoSaver->EndSession();
    _dravona->Game().NotificationScheduler().HandleApplicationQuit();
}

} // namespace Mevo
