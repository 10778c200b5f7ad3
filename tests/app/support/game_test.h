// The whole game without a window, from an empty data folder, with a player in front of it.
#pragma once

#include "app/configuration.h"
#include "engine/support/engine_test.h"
#include "engine/support/player.h"
#include "session/dravona.h"
#include "session/game.h"

#include <functional>

namespace Mevo {

class BalloonGenerator;
class LoopbackServer;

/// Nothing runs until the test calls Launch or Play, so that it can first change `setup` and `configuration`.
class GameTest : public EngineTest {
protected:
    /// Starts the program in a new engine; one that was running ends as if it was killed.
    void Boot();
    /// Boots, and waits for the welcome screen.
    void Launch();
    /// Launches, taps Play and waits for the island.
    void Play();
    /// Boots, accepts the consent that a configured service asks for, and plays as Play does.
    void ConsentAndPlay();
    /// Quits as closing the window does, then plays again.
    void QuitAndPlayAgain();
    /// Until no change of scene is under way.
    void WaitForScene();
    /// Raises the town to level 3, where balloons ride on the traffic, and plays in long frames, closing the level's
    /// popups, until its reward is given, a balloon is out and `also` holds.
    const BalloonGenerator& AwaitLevelThreeWithABalloon(const std::function<bool()>& also = {});

    /// Of the scene that is shown.
    Dravona& TheDravona() const;
    Game& TheGame() const { return TheDravona().Game(); }
    PopupManager& Popups() const { return TheGame().PopupManager(); }
    std::int64_t Cash() const { return TheGame().Balance().GetValue(CurrencyType::Cash); }
    std::int64_t Gold() const { return TheGame().Balance().GetValue(CurrencyType::Gold); }

    /// Points every service at `server`, which then answers as a connected game's server does: a sync naming the player
    /// and then `syncLines`, an empty remote configuration, the shipped price points, and promotion rules with
    /// `otherGames` games (at most two), each with a poster.
    void ConnectEveryService(LoopbackServer& server, std::string_view syncLines = "", int otherGames = 1);

    /// Runs in every new engine before the game starts: the place for Engine::Provide.
    virtual void ProvideServices() {}

    /// Otherwise Play makes the town one whose mayor is long past them.
    bool withTutorials = false;
    Configuration configuration;
    Player player{*this};

private:
    void PlayFromTheWelcomeScreen();
};

} // namespace Mevo
