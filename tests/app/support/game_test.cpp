/*
 * Brings the game from a new engine to the welcome screen or the island and gives the tests access
 * to the town being played. Each way in goes through Boot, which returns once a load has begun;
 * waiting for the scene and tapping Play build on that. The server answers and the jump to level 3
 * spare tests from setting up a connected or advanced town themselves.
 */
#include "app/support/game_test.h"

#include "app/start_game.h"
#include "engine/files/file_system.h"
#include "engine/files/resources.h"
#include "game/economy/xp_level.h"
#include "game/island/island.h"
#include "game/traffic/balloon_generator.h"
#include "services/support/loopback_server.h"
#include "session/scenes/loader.h"
#include "session/support/skip_tutorials.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Mevo {

// Services go in after the new engine exists and before the game starts and asks for them. Waiting
// for a load to begin means that WaitForScene cannot return before the first scene is even
// requested.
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
    // The consent is answered between Boot and the wait for the scene, which is why this does not
    // build on Launch.
    player.Tap("SystemDialog/Accept");
    WaitForScene();
    PlayFromTheWelcomeScreen();
}

void GameTest::PlayFromTheWelcomeScreen() {
    // Changes the town while the welcome screen still holds it, before the tap hands it on to the
    // island.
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
    // Two more frames let the new scene run before the test looks at it.
    Step(2);
}

// An island request gives a reference, a welcome request a pointer that stays null until the town
// has been read, so on the welcome screen this needs a finished load. Any other kind of request
// throws std::bad_cast.
Dravona& GameTest::TheDravona() const {
    if (const auto* request = dynamic_cast<GameSceneRequest*>(Loader::LastSceneRequest())) return request->Dravona();
    return *dynamic_cast<WelcomeSceneRequest&>(*Loader::LastSceneRequest()).Dravona();
}

void GameTest::ConnectEveryService(LoopbackServer& server, std::string_view syncLines, int otherGames) {
    // The transport and the addresses are picked up at the start of the program, so this must be
    // called before booting.
    setup.http = server.Transport();
    for (const char* key : {"gameServicesUrl", "analyticsUrl", "remoteConfigUrl", "crossPromoUrl"})
        configuration.Set(key, server.Url());
    configuration.Set("termsUrl", "https://example.org/terms");
    configuration.Set("privacyUrl", "https://example.org/privacy");
    server.Answer(server.SyncPath, fmt::format("userId=7\nuserKey=FJORD42\n{}", syncLines));
    server.Answer(server.RemoteConfigPath, "{}");
    server.Answer(server.EventsPath, "");
    server.Answer(server.ApiPath, std::string(*Resources::Text("defaultpricepoints-android")));
    server.Answer("/poster.png", engine->Files().Read(engine->ContentFolder() / "icon.png"));
    std::vector<std::string> games;
    std::vector<std::string> icons;
    // Named with digits, which stay the server's own in every language.
    constexpr std::array Names{"bay", "dale"};
    constexpr std::array Titles{"Lantern Bay 2", "Dale 1990"};
    // Zero or less still gives one game, and five gives two. Icon ids start at 2 because the
    // interstitial has id 1.
    for (int game = 1; game <= std::clamp(otherGames, 1, static_cast<int>(Names.size())); ++game) {
        const auto index = static_cast<std::size_t>(game - 1);
        games.push_back(
            fmt::format(R"({{"id": {}, "name": "{}", "app_id": "{}", "download_url": "https://example.org/{}"}})", game,
                        Titles[index], Names[index], Names[index]));
        icons.push_back(
            fmt::format(R"({{"id": {}, "game": {}, "asset": "{}/poster.png"}})", game + 1, game, server.Url()));
    }
    server.Answer("/", fmt::format(R"({{"version": "1", "rules": {{"version": "0.2", "lifetime": 999999,
        "games": [{}],
        "ads": {{"interstitial": [{{"id": 1, "game": 1, "asset": "{}/poster.png"}}], "icon": [{}]}}}}}})",
                                   fmt::join(games, ", "), server.Url(), fmt::join(icons, ", ")));
}

const BalloonGenerator& GameTest::AwaitLevelThreeWithABalloon(const std::function<bool()>& also) {
    XPLevel& level = TheGame().Balance().XPLevel();
    // Earns just the experience that is missing, so the town must still be below level 3.
    level.EarnXP(level.GetXPNeeded(3) - level.XP(), nullptr);
    const BalloonGenerator& generator = TheGame().Island().BalloonGenerator();
    // Half-second frames shorten the wait; the test's own frame length is put back afterwards.
    const double frame = std::exchange(frameSeconds, 0.5);
    player.WaitUntil(
        [&] {
            // Popups are closed before each check, so that those for the new levels do not hold up
            // play while waiting for the reward and the balloon.
            Popups().CloseAllOpenPopups();
            return level.LastLevelRewarded() == 3 && generator.BalloonCount() > 0 && (!also || also());
        },
        600);
    frameSeconds = frame;
    return generator;
}

} // namespace Mevo
