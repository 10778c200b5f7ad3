// Keeps synchronising while the game scene is shown: a fixed time after each sync, and at once when the level rises.
#pragma once

#include "engine/scene/component.h"

#include <cstdint>

namespace Mevo {

class Game;
class GameServer;

class AutoServerSync final : public Component {
public:
    static constexpr float NormalWaitTime = 300;
    static constexpr float FailingWaitTime = 60;

    void Init(GameServer& gameServer, Game& game);
    void Deinit();

private:
    void OnServerSync(bool success);
    void OnLevelChanged(std::int64_t oldLevel, std::int64_t newLevel);
    Routine WaitAndSync(float seconds);
    Routine Sync();

    GameServer* _gameServer = nullptr;
    Handle<Game> _game;
    Routine _waitRoutine;
};

} // namespace Mevo
