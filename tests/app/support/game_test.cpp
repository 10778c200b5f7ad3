#include "app/support/game_test.h"

#include "app/start_game.h"
#include "session/scenes/loader.h"
#include "session/support/skip_tutorials.h"

namespace Mevo {

void GameTest::Boot() {
    Relaunch();
    ProvideServices();
    StartGame(configuration);
    player.WaitUntil(Loader::IsLoading);
}

void GameTest::Launch() {
    Boot();
    WaitForScene();
}

void GameTest::Play() {
    Launch();
    PlayFromTheWelcomeScreen();
}

void GameTest::ConsentAndPlay() {
    Boot();
    player.Tap("SystemDialog/Accept");
    WaitForScene();
    PlayFromTheWelcomeScreen();
}

void GameTest::PlayFromTheWelcomeScreen() {
    if (!withTutorials) SkipTutorials(TheDravona());
    player.Tap("PlayButton");
    WaitForScene();
}

void GameTest::QuitAndPlayAgain() {
    engine->Quit();
    Play();
}

void GameTest::WaitForScene() {
    player.WaitUntil([] { return !Loader::IsLoading(); });
    Step(2);
}

Dravona& GameTest::TheDravona() const {
    if (const auto* request = dynamic_cast<GameSceneRequest*>(Loader::LastSceneRequest())) return request->Dravona();
    return *dynamic_cast<WelcomeSceneRequest&>(*Loader::LastSceneRequest()).Dravona();
}

} // namespace Mevo
