/*
 * Takes the program from its start to the island through a simulated player, and checks what is
 * stored and shown when starting, saving or loading goes wrong. A test first changes `setup` where
 * it needs to, then boots or plays, and often spends cash down to an amount it can recognise
 * later. Calling Play again without Quit drops the running engine as a kill would, so the cash
 * found afterwards tells which save reached the disk.
 */
#include "app/support/game_test.h"

#include "app/scenes/game_scene_bootstrapper.h"
#include "engine/graphics/scene/screen.h"
#include "engine/input/event_system.h"
#include "engine/support/faulty_file_system.h"
#include "persistence/storage/storage.h"
#include "platform/remote/remote_config_service.h"
#include "session/scenes/loader.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class StartUp : public GameTest {
protected:
    // Spends the difference between the present balance and `rest`, so the town must own at least
    // `rest`. The new balance is returned for the caller to check.
    std::int64_t SpendAllCashBut(std::int64_t rest) {
        TheGame().Balance().SpendCurrencies(Currency(CurrencyType::Cash, Cash() - rest), false, Drain{});
        return Cash();
    }

    // Maps each path to its whole content, so comparing two results finds files that were added,
    // removed or changed. The iterator throws if the Storage folder does not exist, so a town must
    // have been saved before.
    std::map<std::filesystem::path, std::string> StoredFiles() const {
        std::map<std::filesystem::path, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(setup.dataFolder / "Storage"))
            if (entry.is_regular_file()) files[entry.path()] = engine->Files().Read(entry.path());
        return files;
    }
};

TEST_F(StartUp, LeadsFromTheSplashToTheIslandAndFindsTheTownAgain) {
    Boot();
    RunFor(0.7);
    EXPECT_TRUE(player.Sees("SplashScreen"));
    player.Screenshot("shell-splash");
    player.WaitFor("PlayButton", 2);
    RunFor(1);
    EXPECT_EQ(player.Read("Version"), "Version 1.5.1(82216)");
    player.Screenshot("shell-welcome");

    player.Tap("PlayButton");
    EXPECT_FALSE(player.Sees("PlayButton"));
    // The tap has already begun to load the island, so this second request is turned down and
    // leaves a problem in the log.
    Loader::LoadScene(std::make_shared<WelcomeSceneRequest>());
    EXPECT_THAT(TakeProblems(), ElementsAre("Requested scene \"Welcome\" while \"Game\" is being loaded."));
    RunFor(0.66);
    player.Screenshot("shell-loading");
    WaitForScene();
    EXPECT_TRUE(player.Sees("ShopButton"));
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
    player.Screenshot("shell-island");

    ASSERT_EQ(SpendAllCashBut(1234), 1234);
    QuitAndPlayAgain();
    EXPECT_EQ(player.Read("HudCash"), "1,234");
}

TEST_F(StartUp, SavesEveryHalfMinuteAndOnPause) {
    Play();
    SpendAllCashBut(70);
    RunFor(31);
    EXPECT_EQ(TheGame().SecondsPlayedCounter().SecondsPlayed(), 22);
    // This comes after the timed save, and Play then replaces the engine without quitting: the
    // step from 70 to 60 is lost and 70 comes back.
    SpendAllCashBut(60);
    Play();
    EXPECT_EQ(Cash(), 70);

    SpendAllCashBut(50);
    // No frame runs between the pause and the restart, so 50 can be found again only if pausing
    // itself saves.
    engine->SetPaused(true);
    Play();
    EXPECT_EQ(Cash(), 50);
}

TEST_F(StartUp, OnlyALongPauseLeadsBackToTheWelcomeScreen) {
    Play();
    // Five seconds away change nothing, while a day away starts a load. IsLoading is read without
    // a frame in between, so the decision must fall while the pause ends.
    for (const auto& [seconds, restarts] : {std::pair{5, false}, {24 * 3600, true}}) {
        engine->SetPaused(true);
        clock->Advance(seconds);
        engine->SetPaused(false);
        EXPECT_EQ(Loader::IsLoading(), restarts);
    }
    WaitForScene();
    player.Tap("PlayButton");
    player.WaitFor("ShopButton");
}

TEST_F(StartUp, ALongPauseDuringAChangeOfSceneLetsItFinish) {
    Play();
    Loader::LoadScene(std::make_shared<GameSceneRequest>(TheDravona(), false));
    // One frame brings the change of scene under way before the pause cuts into it. A second
    // request during that load would be logged as a problem, which the last line rules out.
    Step();
    engine->SetPaused(true);
    clock->Advance(24 * 3600);
    engine->SetPaused(false);
    WaitForScene();
    EXPECT_THAT(TakeProblems(), IsEmpty());
}

TEST_F(StartUp, AFullDiskIsToldOnceAndTheGameGoesOnWhenThereIsRoom) {
    const auto disk = std::make_shared<FaultyFileSystem>();
    // The file system goes into `setup` before Play, because the engine that Play creates takes it
    // from there.
    setup.files = disk;
    Play();
    SpendAllCashBut(70);
    disk->FillDisk();
    // Long enough for two of the half-minute saves to fail, so a popup for each failure would show
    // up as a second one later.
    RunFor(65);
    EXPECT_EQ(player.Read("GenericPopup/Title"), "Storage full");
    EXPECT_FALSE(player.Sees("GenericPopup/Close"));
    TakeProblems();

    disk->Repair();
    player.Tap("OK");
    WaitForScene();
    player.Tap("PlayButton");
    WaitForScene();
    EXPECT_FALSE(Popups().IsShowingPopup());
    // The 70 was reached just before the disk filled up, with no frame in between. This restart
    // does not quit first, so finding 70 shows that it was written after the repair.
    Play();
    EXPECT_EQ(Cash(), 70);
}

TEST_F(StartUp, AFolderThatCannotBeWrittenOrMadeIsToldAlike) {
    // A copy, since the cases below point `setup.dataFolder` elsewhere and the loop has to put it
    // back.
    const std::filesystem::path home = setup.dataFolder;
    const auto readOnly = [&] {
        const auto disk = std::make_shared<FaultyFileSystem>();
        disk->DenyWriting();
        setup.files = disk;
    };
    // The assignment yields the new path, so one expression both redirects the data folder and
    // creates a plain file at that very place.
    const auto fileInItsPlace = [&] { std::ofstream(setup.dataFolder = home / "town") << "not a folder"; };
    const auto underAFile = [&] {
        std::ofstream(home / "file") << "not a folder";
        setup.dataFolder = home / "file" / "town";
    };
    // Common file systems allow 255 bytes for one name, so a folder with 300 letters cannot be
    // made.
    const auto nameTooLong = [&] { setup.dataFolder = home / std::string(300, 'n'); };
    const auto throughALinkLoop = [&] {
        // The link points at itself, so resolving any path through it fails.
        std::filesystem::create_symlink(home / "loop", home / "loop");
        setup.dataFolder = home / "loop" / "town";
    };
    // The first pair spells out its type because each lambda has a type of its own; std::function
    // gives the list one element type.
    for (const auto& [folder, make] : {std::pair<const char*, std::function<void()>>{"read-only", readOnly},
                                       {"a file in its place", fileInItsPlace},
                                       {"under a file", underAFile},
                                       {"a name too long", nameTooLong},
                                       {"through a link loop", throughALinkLoop}}) {
        make();
        Play();
        RunFor(35);
        EXPECT_EQ(player.Read("GenericPopup/Title"), "Cannot save") << folder;
        // The engine quits while the folder is still unusable, and the problems are taken after
        // that, so those from quitting do not reach the next case.
        engine->Quit();
        TakeProblems();
        setup.files = nullptr;
        setup.dataFolder = home;
        // Removing what a case did not create does nothing, so one clean-up serves all five. The
        // plain remove deletes the link itself and does not follow it.
        std::filesystem::remove_all(home / "town");
        std::filesystem::remove_all(home / "file");
        std::filesystem::remove(home / "loop");
    }
}

TEST_F(StartUp, ATapSkipsTheIntro) {
    Launch();
    // Positions are kept as values, so `arriving` still holds the old place once the logo has
    // moved.
    const Vec2 arriving = player.Find("WelcomeView").Find("Logo")->Position();
    player.TapAt({20, 400});
    const Vec2 atRest = player.Find("Logo").Position();
    EXPECT_NE(atRest, arriving);
    RunFor(2);
    // Two more seconds leave the logo where the tap put it, so the movement has ended and not
    // merely jumped ahead.
    EXPECT_EQ(player.Find("Logo").Position(), atRest);
}

TEST_F(StartUp, ADiskTooFullForTheServicesLeavesOnlyQuitting) {
    struct Services final : IRemoteConfigService {
        std::shared_ptr<const ServiceTask> CheckAndFixDependencies() override {
            throw std::system_error(std::make_error_code(std::errc::no_space_on_device));
        }
        std::string DefaultAppName() override { return {}; }
        std::shared_ptr<const ServiceTask> Fetch() override { return nullptr; }
        std::vector<Value> Values() override { return {}; }
    };
    Boot();
    // Boot returns as soon as loading has begun, which is early enough to put in the service whose
    // dependency check throws "no space on device".
    Engine::Provide<IRemoteConfigService>(std::make_shared<Services>());
    WaitForScene();
    RunFor(1.5);
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Cannot start")));
    EXPECT_TRUE(player.Sees("Storage full"));
    EXPECT_FALSE(player.Sees("PlayButton"));
    player.Screenshot("welcome-storage-full");
    player.Tap("OK");
    EXPECT_TRUE(engine->IsQuitRequested());
}

TEST_F(StartUp, ATownThatCannotBeLoadedIsLeftAsItIs) {
    Play();
    engine->Quit();
    Relaunch();
    // Relaunch gives a new engine without starting the game, so the stored town can be edited
    // directly. The snapshot is taken after SaveAll and therefore contains the edit.
    Storage::Get(StorageLifecycle::Game)->GetDictionary("root2").Set("PropertiesVersion", 99);
    Storage::SaveAll();
    const auto before = StoredFiles();

    Boot();
    player.WaitFor("Oh dear!", 5);
    player.Screenshot("shell-failure");
    EXPECT_THAT(TakeProblems(), testing::Contains(HasSubstr("Loading the scene \"Welcome\" failed")));
    player.Tap("Close");
    EXPECT_EQ(engine->ExitCode(), 1);
    engine->Quit();
    // Neither the failed load nor the quit that follows may save, or the files would differ from
    // the snapshot.
    EXPECT_EQ(StoredFiles(), before);
}

// A request to end the game that comes once the town has been read ends the welcome screen's load there, before it
// catches the town up, saves it and builds it again: nothing is written over the files.
TEST_F(StartUp, AQuitOnceTheTownIsReadEndsTheLoadBeforeItWritesAnything) {
    Play();
    engine->Quit();
    Relaunch();
    const auto before = StoredFiles();

    Boot();
    const auto* welcome = dynamic_cast<WelcomeSceneRequest*>(Loader::LastSceneRequest());
    // The town must not have been read yet. Otherwise the watch below could end the program at
    // once and the test would not reach the moment it is about.
    ASSERT_TRUE(welcome && !welcome->Dravona());
    // The lambda holds a plain pointer, so it relies on the loader keeping the request while the
    // scene loads.
    engine->SetQuitWatch([welcome] { return welcome->Dravona() && welcome->Dravona()->HasGame(); });
    player.WaitUntil([this] { return engine->IsQuitRequested(); });
    EXPECT_THAT(TakeLog(LogLevel::Info),
                testing::Contains("Loading the scene \"Welcome\" stopped: the game is ending"));
    engine->Quit();
    EXPECT_EQ(StoredFiles(), before);
}

TEST_F(StartUp, TheDragThresholdRoundsHalvesToEven) {
    // The expected values fit 7 pixels at 72 dpi, scaled in proportion. 36 dpi gives 3.5 and
    // rounds up to 4, but 108 gives 10.5 and 540 gives 52.5, which round down to 10 and 52. 160
    // gives about 15.6, so 16.
    for (const auto& [dpi, pixels] : {std::pair{160.0f, 16}, {72, 7}, {108, 10}, {36, 4}, {540, 52}}) {
        Screen::SetDpi(dpi);
        GameSceneBootstrapper::SetDragThreshold(EventSystem::Current());
        EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), pixels) << dpi;
    }
}

} // namespace
} // namespace Mevo
