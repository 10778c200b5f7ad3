#include "session/scenes/scene_request.h"

#include "engine/engine.h"
#include "monetisation/catalogue/iap_catalog.h"
#include "services/analytics/analytics.h"
#include "services/analytics/murex/murex_analytics.h"
#include "services/attribution/attribution_controller.h"
#include "services/device/native_bindings.h"
#include "services/server/game_server.h"
#include "session/dravona.h"
#include "session/game.h"

namespace Mevo {

Routine WelcomeSceneRequest::LoadDuringSceneSwitch() {
    // A second run follows a start without a loadable save, when the player has chosen to start anew.
    if (!std::exchange(_servicesStarted, true)) {
        co_await RemoteConfigServer::InitApp();
        MurexAnalytics::TrySendFirstOpen();
        AttributionController::Initialize();
        Analytics::SetVendorId(NativeBindings::Instance().VendorID());
        Analytics::SendAndroidInstallReferrerEvent(NativeBindings::Instance().Referrer());
    }

    _dravona = std::make_shared<Mevo::Dravona>();
    SetProgress(0.3f);
    // A big town takes as long again to catch up, to save and to be built anew; a game that is to end stops between
    // these steps, and writes nothing.
    Engine::Current().StopIfQuitRequested();

    GameServer& server = _dravona->Forever().GameServer();
    if (_dravona->HasGame()) {
        Game& game = _dravona->Game();
        game.Time().AutoTick();
        game.GameStats().CountNewSession();
        co_await server.SyncWithServer(game.CollectExtendedGameStats());
    } else {
        co_await server.RegisterWithServer();
    }

    // Rebuilds the game from what was just written; a fresh installation gets its first city here.
    Engine::Current().StopIfQuitRequested();
    _dravona->SaveAll();
    Engine::Current().StopIfQuitRequested();
    _dravona->LoadGame();
    Complete();
}

GameSceneRequest::GameSceneRequest(Mevo::Dravona& dravona, bool newGame)
    : _dravona(dravona.shared_from_this()), _newGame(newGame) {}

Routine GameSceneRequest::LoadDuringSceneSwitch() {
    if (_newGame) _dravona->NewGame();
    SetProgress(0.1f);
    // Once for each Dravona: a server that is down must not hold up every change of language as well.
    struct PricePointsAsked {
        std::weak_ptr<Mevo::Dravona> by;
    };
    if (std::exchange(Engine::State<PricePointsAsked>().by, _dravona).lock() != _dravona)
        co_await _dravona->Catalog().UpdatePricePoints();
    Complete();
}

} // namespace Mevo
