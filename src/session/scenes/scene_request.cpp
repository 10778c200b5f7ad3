#include "session/scenes/scene_request.h"

#include "session/dravona.h"
#include "session/game.h"

namespace Mevo {

Routine WelcomeSceneRequest::LoadDuringSceneSwitch() {
    _dravona = std::make_shared<Mevo::Dravona>();
    SetProgress(0.3f);

    if (_dravona->HasGame()) {
        Game& game = _dravona->Game();
        game.Time().AutoTick();
        game.GameStats().CountNewSession();
    }

    // Rebuilds the game from what was just written; a fresh installation gets its first city here.
    _dravona->SaveAll();
    _dravona->LoadGame();
    Complete();
    co_return;
}

GameSceneRequest::GameSceneRequest(Mevo::Dravona& dravona, bool newGame)
    : _dravona(dravona.shared_from_this()), _newGame(newGame) {}

Routine GameSceneRequest::LoadDuringSceneSwitch() {
    if (_newGame) _dravona->NewGame();
    Complete();
    co_return;
}

} // namespace Mevo
