// The whole game on saves with flipped bytes or cut short. TARNHOLM_SEED and TARNHOLM_DAMAGES choose another run.
#include "app/support/environment.h"
#include "app/support/game_test.h"
#include "engine/files/file_system.h"
#include "game/buildings/building.h"
#include "game/island/island.h"
#include "game/stats/game_stats.h"
#include "persistence/format/save_format.h"
#include "persistence/storage/storage.h"
#include "persistence/support/save_files.h"
#include "properties/objects/building_properties.h"
#include "properties/properties.h"
#include "session/dravona.h"
#include "session/forever.h"
#include "session/scenes/loader.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

#include <fstream>
#include <functional>
#include <random>

namespace Mevo {
namespace {

class DamagedSaves : public GameTest {
protected:
    using Files = SaveFiles;
    using Edit = std::function<void(StoredDictionary& game)>;

    SaveFiles StoredFiles() const { return TakeSaveFiles(*this); }
    void Store(const SaveFiles& files) { RelaunchWithSaveFiles(*this, files); }

    void BuildOneOfSeveralKinds() {
        Island& island = TheGame().Island();
        const auto& kinds = TheGame().Props().BuildingProperties();
        for (std::size_t index = 0; index < kinds.size(); index += kinds.size() / 5) {
            const BuildingProperties& kind = *kinds[index];
            const auto spot = island.FindFreeGridIndex(island.GetBuilding(0).Area().Center(), kind.BuildingSize(),
                                                       kind.SurfaceType());
            if (!spot || !island.IsOpenArea(*spot, kind.BuildingSize(), kind.SurfaceType())) continue;
            TheGame().Balance().EarnCurrencies(island.PriceOf(kind).cost, {});
            island.BuyAndPlaceBuilding(kind, *spot, false);
        }
    }

    /// False when the game says that it cannot load the town.
    bool TryToPlay() {
        const auto settles = [this] {
            player.WaitUntil([this] { return !Loader::IsLoading() || player.Sees("LoadingFailure/Title"); });
            Step(2);
            return !player.Sees("LoadingFailure/Title");
        };
        Boot();
        if (!settles()) return false;
        player.Tap("PlayButton");
        return settles();
    }

    /// Builds a town yesterday and more of it today, and quits. Two versions of the city are then stored.
    void PlayTwoDays(const std::function<void()>& alsoToday = {}) {
        frameSeconds = 0.2;
        Play();
        buildingsYesterday = TheGame().Island().BuildingCount();
        engine->Quit();
        clock->Advance(25 * 3600);
        Play();
        BuildOneOfSeveralKinds();
        if (alsoToday) alsoToday();
        ASSERT_GT(TheGame().Island().BuildingCount(), buildingsYesterday);
        buildingsToday = TheGame().Island().BuildingCount();
        engine->Quit();
    }

    /// A building upgraded and another demolished, each still under way.
    void UpgradeOneAndDemolishAnother() {
        Island& island = TheGame().Island();
        bool upgrading = false;
        bool demolishing = false;
        for (int index = 0; index < island.BuildingCount(); ++index) {
            Building& building = island.GetBuilding(index);
            if (!building.IsCompleted() || building.Decoration()) continue;
            if (!upgrading) {
                const int next = building.UpgradeLevel().Level() + 1;
                if (next > building.Props().MaxLevel()) continue;
                TheGame().Balance().EarnCurrencies(building.Props().ConstructionUpgradeCost()[next], {});
                building.UpgradeLevel().StartUpgrade();
                upgrading = true;
            } else if (!demolishing) {
                building.Construction().StartDemolishingBuilding();
                demolishing = true;
            }
        }
        ASSERT_TRUE(upgrading && demolishing);
    }

    /// The bytes that the game wrote before its files were sealed.
    static std::string Unsealed(const std::string& sealed) { return SaveFormat::Encode(SaveFormat::Decode(sealed)); }

    /// The key's text with its last letter changed where it is written in full; every later mention of it refers to
    /// that.
    static std::string Renamed(std::string bytes, std::string_view key) {
        const std::size_t at = bytes.find("$" + std::string(1, char(key.size())) + std::string(key));
        EXPECT_NE(at, std::string::npos) << key;
        if (at != std::string::npos) --bytes[at + 1 + key.size()];
        return bytes;
    }

    std::filesystem::path CityFile(std::string_view name) const {
        return setup.dataFolder / "Storage/Player/Game" / name;
    }

    std::filesystem::path LifetimeFile(std::string_view name) const { return setup.dataFolder / "Storage" / name; }

    /// As a game before the third update's steps left them: every version of the storage's root at step 2.
    void SavedBeforeTheThirdUpdate(Files& files) const {
        for (auto& [path, bytes] : files) {
            if (path.parent_path() != setup.dataFolder / "Storage" || !path.filename().string().starts_with("Data"))
                continue;
            const StoredValue root = SaveFormat::Decode(bytes);
            (**root.As<DictionaryPtr>())["_migration_version_"] = 2;
            bytes = SaveFormat::Encode(root);
        }
    }

    /// The file with its game's dictionary changed.
    static std::string Edited(std::string_view bytes, const std::function<void(StoredDictionary& game)>& change) {
        const StoredValue root = SaveFormat::Decode(bytes);
        change(*root.As<DictionaryPtr>()->get()->At("root2").As<DictionaryPtr>()->get());
        return SaveFormat::Encode(root);
    }

    static StoredDictionary& FirstBuilding(StoredDictionary& game) {
        const StoredDictionary& island = **game.At("Island").As<DictionaryPtr>();
        return **island.At("Buildings").As<ListPtr>()->get()->front().As<DictionaryPtr>();
    }

    int buildingsYesterday = 0;
    int buildingsToday = 0;

    static bool CanBeDecoded(std::string_view bytes) {
        try {
            return SaveFormat::Decode(bytes).As<DictionaryPtr>() != nullptr;
        } catch (const std::exception&) {
            return false;
        }
    }
};

TEST_F(DamagedSaves, FallBackWithAMessageOrPlay) {
    PlayTwoDays();
    const Files sound = StoredFiles();
    const std::int64_t savedAt = clock->UtcTicks();

    const unsigned first = FromEnvironment("TARNHOLM_SEED", 0);
    std::map<std::string, int> outcomes;
    for (unsigned seed = first; seed < first + FromEnvironment("TARNHOLM_DAMAGES", 16); ++seed) {
        fmt::print(stderr, "TARNHOLM_SEED={} TARNHOLM_DAMAGES=1\n", seed);
        SCOPED_TRACE(fmt::format("Seed {}", seed));
        std::mt19937 random(seed);
        const bool isCity = seed % 8 != 7;
        Files damaged = sound;
        std::string& bytes = damaged.at(setup.dataFolder / (isCity ? "Storage/Player/Game/Data2" : "Storage/Data2"));
        if (seed % 12 == 0) {
            bytes.resize(random() % bytes.size());
        } else {
            for (unsigned flips = 1 + random() % 3; flips > 0; --flips) {
                const std::size_t at = random() % bytes.size();
                bytes[at] ^= char(1 << random() % 8);
            }
        }
        Store(damaged);
        clock->SetUtcTicks(savedAt);

        const auto aside = (isCity ? CityFile("Damaged_Data2") : LifetimeFile("Damaged_Data2"));
        if (!TryToPlay()) {
            ADD_FAILURE() << "Refused although yesterday's version is sound: " << TakeProblems().back();
            engine->Quit();
        } else if (std::filesystem::exists(aside)) {
            ++outcomes["fell back"];
            EXPECT_TRUE(player.Sees(isCity ? "Town restored" : "Settings restored"));
            EXPECT_EQ(TheGame().Island().BuildingCount() == buildingsYesterday, isCity);
            engine->Quit();
            EXPECT_EQ(engine->Files().Read(aside), bytes) << "The damaged file was changed";
        } else {
            EXPECT_TRUE(CanBeDecoded(bytes));
            ++outcomes["played"];
            clock->Jump(3600);
            RunFor(3);
            engine->Quit();
            EXPECT_TRUE(TryToPlay()) << "What it saved cannot be loaded. " << TakeProblems().back();
        }
        EXPECT_THAT(TakeLog(LogLevel::Exception), testing::IsEmpty());
        log.clear();
    }
    fmt::print(stderr, "{}\n", testing::PrintToString(outcomes));
}

// Each damage of the newest town file, made as a player editing a save would. What can still be used plays on; what
// cannot gives way to yesterday's town, with a word to the player, and stays on disk as it was.
TEST_F(DamagedSaves, TheNewestTownThatCannotBeUsedGivesWayToTheNewestThatCan) {
    PlayTwoDays();
    const Files sound = StoredFiles();
    const std::string today = sound.at(CityFile("Data2"));

    const auto firstNumber = [](StoredDictionary& game) -> StoredValue& {
        return FirstBuilding(game).At("Index").As<DictionaryPtr>()->get()->begin()->second;
    };
    const std::pair<std::string, std::string> cases[] = {
        {"a number stored as a float", Edited(today, [&](auto& game) { firstNumber(game) = 3.0f; })},
        {"a number stored as a double", Edited(today, [&](auto& game) { firstNumber(game) = 3.0; })},
        {"a number of the wrong width", Edited(today, [&](auto& game) { firstNumber(game) = std::int64_t{3}; })},
        {"a building beyond the island", Edited(today, [&](auto& game) { firstNumber(game) = 1 << 30; })},
        {"the game a text", Edited(today, [](auto& game) { game.Clear(); })},
        {"cut by one byte", today.substr(0, today.size() - 1)},
    };
    for (auto [name, bytes] : cases) {
        SCOPED_TRACE(name);
        if (name == "the game a text") {
            const StoredValue root = SaveFormat::Decode(today);
            root.As<DictionaryPtr>()->get()->At("root2") = "a text";
            bytes = SaveFormat::Encode(root);
        }
        Files damaged = sound;
        damaged[CityFile("Data2")] = bytes;
        Store(damaged);
        ASSERT_TRUE(TryToPlay()) << TakeProblems().back();
        EXPECT_THAT(TakeLog(LogLevel::Exception), testing::IsEmpty());

        const bool fellBack = std::filesystem::exists(CityFile("Damaged_Data2"));
        fmt::print(stderr, "{}: {}\n", name, fellBack ? "fell back" : "played");
        EXPECT_EQ(player.Sees("Town restored"), fellBack);
        EXPECT_EQ(TheGame().Island().BuildingCount(), fellBack ? buildingsYesterday : buildingsToday);
        if (fellBack) {
            EXPECT_THAT(player.Read("Body"), testing::HasSubstr("an earlier save from"));
            player.Screenshot("shell-save-restored");
            player.Tap("OK");
        }
        // A day later the save starts the next version, which has the damaged one's name.
        clock->Advance(25 * 3600);
        RunFor(1);
        engine->Quit();
        if (fellBack) EXPECT_EQ(engine->Files().Read(CityFile("Damaged_Data2")), bytes);
        ASSERT_TRUE(TryToPlay());
        EXPECT_FALSE(player.Sees("Town restored")) << "The message is shown once";
        EXPECT_EQ(TheGame().Island().BuildingCount(), fellBack ? buildingsYesterday : buildingsToday);
        engine->Quit();
        log.clear();
    }
}

// A town saved before an update, whose newest version cannot be used: the update's steps would have made an empty town
// of it, and the version restored in its place still needs them although the lifetime data has had them.
TEST_F(DamagedSaves, AnOlderTownRestoredAfterAnUpdateIsBroughtUpToDate) {
    PlayTwoDays();
    Files files = StoredFiles();
    SavedBeforeTheThirdUpdate(files);
    files[CityFile("Data1")] = Edited(files.at(CityFile("Data1")), [](StoredDictionary& game) {
        StoredDictionary& stats = **game.At("GameStats").As<DictionaryPtr>();
        stats.Remove("SpentDiamonds");
        stats.Add("spent", std::make_shared<StoredDictionary>(StoredDictionary{{"Speedup", std::int64_t{40}}}));
    });
    const std::string today = files.at(CityFile("Data2"));
    const StoredValue root = SaveFormat::Decode(today);
    root.As<DictionaryPtr>()->get()->At("root2") = "a text";
    // The first fails before the update's steps, the second as the town is built after them.
    for (const std::string& bytes :
         {SaveFormat::Encode(root), Edited(today, [](StoredDictionary& game) { game.At("Island") = "a text"; })}) {
        files[CityFile("Data2")] = bytes;
        Store(files);
        ASSERT_TRUE(TryToPlay()) << TakeProblems().back();
        EXPECT_TRUE(player.Sees("Town restored"));
        EXPECT_EQ(TheGame().Island().BuildingCount(), buildingsYesterday);
        EXPECT_EQ(TheGame().GameStats().TotalSpentDiamonds(), 40);
        engine->Quit();
        EXPECT_EQ(engine->Files().Read(CityFile("Damaged_Data2")), bytes);
        EXPECT_THAT(TakeLog(LogLevel::Exception), testing::IsEmpty());
        log.clear();
    }
}

// The statistics read every count that a town lacks as 0: a town saved before the third update's steps may lack the
// diamonds spent and counts that came later, and an unsealed town with a statistic's key changed is the same town.
TEST_F(DamagedSaves, StatisticsThatATownLacksAreReadAsZero) {
    PlayTwoDays();
    const Files sound = StoredFiles();
    Files older = sound;
    SavedBeforeTheThirdUpdate(older);
    older[CityFile("Data2")] = Edited(sound.at(CityFile("Data2")), [](StoredDictionary& game) {
        StoredDictionary& stats = **game.At("GameStats").As<DictionaryPtr>();
        stats.Remove("SpentDiamonds");
        stats.Remove("VideosWatched");
        stats.At("LevelStats").As<DictionaryPtr>()->get()->Remove("boughtIAPS");
    });
    const std::string town = Unsealed(sound.at(CityFile("Data2")));
    std::vector<std::pair<std::string, Files>> cases{{"a town before the update", older}};
    for (const std::string_view key :
         {"secondsPlayed", "sessionCount", "commercial", "community", "residential", "SpentDiamonds", "SpentCoins",
          "LevelStats", "iapCurrencies", "buildingMaterialsEarned", "unlockedExpansions", "boughtDecorationBuildings",
          "IAPShopOpened", "boughtIAPS", "VideosWatched"}) {
        Files renamed = sound;
        renamed[CityFile("Data2")] = Renamed(town, key);
        cases.emplace_back(fmt::format("the town's {}", key), renamed);
    }
    for (const auto& [name, files] : cases) {
        SCOPED_TRACE(name);
        Store(files);
        ASSERT_TRUE(TryToPlay()) << TakeProblems().back();
        EXPECT_FALSE(player.Sees("Town restored"));
        EXPECT_EQ(TheGame().Island().BuildingCount(), buildingsToday);
        if (name == "a town before the update") EXPECT_EQ(TheGame().GameStats().TotalSpentDiamonds(), 0);
        engine->Quit();
        EXPECT_FALSE(std::filesystem::exists(CityFile("Damaged_Data2")));
        EXPECT_THAT(TakeLog(LogLevel::Exception), testing::IsEmpty());
        log.clear();
    }
}

// The damage that still decodes, each on the newest town as the previous version of the game wrote it, without a seal:
// a root that counts a key fewer or none, a key of the town with one letter changed, an empty root. Each lacks what
// every save writes, so yesterday's town takes its place, with a word to the player.
TEST_F(DamagedSaves, ATownThatDecodesButLacksWhatEverySaveWritesGivesWayToYesterdays) {
    PlayTwoDays();
    const Files sound = StoredFiles();
    // The bytes that the game wrote before its files were sealed.
    const std::string today = SaveFormat::Encode(SaveFormat::Decode(sound.at(CityFile("Data2"))));
    ASSERT_EQ(today.substr(0, 2), "\x7B\x04");

    const auto counting = [&](char count) { return today.substr(0, 1) + count + today.substr(2); };
    // The key's text where it is written in full; every later mention of it refers to that.
    const auto renamed = [&](std::string_view key) {
        std::string bytes = today;
        const std::size_t at = bytes.find("$" + std::string(1, char(key.size())) + std::string(key));
        EXPECT_NE(at, std::string::npos) << key;
        if (at != std::string::npos) --bytes[at + 1 + key.size()];
        return bytes;
    };
    std::vector<std::pair<std::string, std::string>> cases{
        {"a root that counts three keys", counting('\x03')},
        {"a root that counts none", counting('\x00')},
        {"an empty root", "\x7B\x00"},
    };
    for (const std::string_view key : {"root2", "Island", "Balance", "Buildings", "Roads", "cash", "XPLevel",
                                       "Currencies", "TutorialDirector", "FinishedTutorials"}) {
        cases.emplace_back(fmt::format("a changed letter of {}", key), renamed(key));
    }
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Files damaged = sound;
        damaged[CityFile("Data2")] = bytes;
        Store(damaged);
        ASSERT_TRUE(TryToPlay()) << TakeProblems().back();
        EXPECT_TRUE(player.Sees("Town restored"));
        EXPECT_EQ(TheGame().Island().BuildingCount(), buildingsYesterday);
        engine->Quit();
        EXPECT_EQ(engine->Files().Read(CityFile("Damaged_Data2")), bytes);
        EXPECT_THAT(TakeLog(LogLevel::Exception), testing::IsEmpty());
        log.clear();
    }
}

// Each key that a model of the town or of the lifetime data always saves, with one letter changed in the newest file as
// the previous version of the game wrote it, without a seal. Read as absent, it would give another town or another
// player without a word; so the version that holds it counts as damaged, and yesterday's takes its place, with a word
// to the player. Untouched, the same files load as they are.
TEST_F(DamagedSaves, AnUnsealedFileWithAKeyOfAnyModelChangedGivesWayToYesterdays) {
    PlayTwoDays([this] { UpgradeOneAndDemolishAnother(); });
    const Files sound = StoredFiles();
    const std::int64_t savedAt = clock->UtcTicks(); // before the demolition ends
    const auto lifetime = LifetimeFile("Data2");
    const std::string town = Unsealed(sound.at(CityFile("Data2")));
    const std::string forever = Unsealed(sound.at(lifetime));

    struct Case {
        std::string name;
        std::filesystem::path file;
        std::string bytes;
    };
    std::vector<Case> cases{{"nothing changed", CityFile("Data2"), town}};
    for (const std::string_view key : {"Index",
                                       "U",
                                       "V",
                                       "IsFlipped",
                                       "Name",
                                       "ConstructionSite",
                                       "ConstructionState",
                                       "unlocked",
                                       "UpgradeLevel",
                                       "Level",
                                       "UpgradeState",
                                       "UpgradeProcess",
                                       "DelayedAction",
                                       "Delay",
                                       "TimeScale",
                                       "CostMultiplier",
                                       "Residential",
                                       "Population",
                                       "Commercial",
                                       "employees",
                                       "profit",
                                       "ConstructionProcess",
                                       "DemolishProcess",
                                       "Type",
                                       "Variation",
                                       "ExpansionsBought",
                                       "CashExpansionsBought",
                                       "Expansions",
                                       "State",
                                       "AdditionalGoldCost",
                                       "Amount",
                                       "LastSessionTime",
                                       "TimeScele",
                                       "XP",
                                       "LastLevelRewarded",
                                       "SoldDeals",
                                       "SaleType",
                                       "ProviderSequenceIndex",
                                       "WatchedVideoTimestamps",
                                       "ShownTimestamp",
                                       "Rewards",
                                       "rewardLevel",
                                       "currentValue",
                                       "UnseenBuildingsListKey0",
                                       "UnseenBuildingsListKey3"}) {
        cases.push_back({fmt::format("the town's {}", key), CityFile("Data2"), Renamed(town, key)});
    }
    for (const std::string_view key :
         {"MusicOn",       "SFXOn",         "NotificationsOn", "CultureIdentifier", "GameServer", "OskelServer",
          "data",          "time",          "gifts",           "undelivered",       "Currencies", "consumedGiftIds",
          "ownerId",       "RatingManager", "tokens",          "qualified",         "lastRating", "hasReviewed",
          "cheater_value", "abgroup"}) {
        cases.push_back({fmt::format("the player's {}", key), lifetime, Renamed(forever, key)});
    }
    for (const auto& [name, file, bytes] : cases) {
        SCOPED_TRACE(name);
        const bool damaged = name != "nothing changed";
        Files changed = sound;
        changed[file] = bytes;
        if (!damaged) changed[lifetime] = forever;
        Store(changed);
        clock->SetUtcTicks(savedAt);
        ASSERT_TRUE(TryToPlay()) << TakeProblems().back();
        EXPECT_EQ(player.Sees(file == lifetime ? "Settings restored" : "Town restored"), damaged);
        // Today's town, whose timers may have run on while its lifetime data gave way.
        if (file == CityFile("Data2"))
            EXPECT_EQ(TheGame().Island().BuildingCount(), damaged ? buildingsYesterday : buildingsToday);
        else
            EXPECT_GT(TheGame().Island().BuildingCount(), buildingsYesterday);
        engine->Quit();
        const auto aside = file.parent_path() / "Damaged_Data2";
        EXPECT_EQ(std::filesystem::exists(aside), damaged);
        if (damaged) EXPECT_EQ(engine->Files().Read(aside), bytes);
        EXPECT_THAT(TakeLog(LogLevel::Exception), testing::IsEmpty());
        log.clear();
    }
}

// Every byte of a real town's only save, and of the lifetime data beside it, changed in turn to two other values, and
// the city loaded from them as a launch does: each damage is caught, so that the player is asked what to do, or gives
// back the same town and the same lifetime data. TARNHOLM_SWEEP_STRIDE=1 changes every byte, as the optimised build
// does unless told otherwise; under the sanitizers every 31st byte is changed.
TEST_F(DamagedSaves, EveryChangedByteIsCaughtOrChangesNothing) {
    frameSeconds = 0.2;
    Play();
    BuildOneOfSeveralKinds();
    RunFor(120);
    engine->Quit();
    const Files sound = StoredFiles();
    Relaunch();

    // Both trees, or nothing when the game refuses to load them.
    const auto load = [](const std::filesystem::path& file, const std::string& bytes) -> std::optional<std::string> {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        Storage::ClearStorageCache();
        try {
            Dravona loaded;
            if (!loaded.HasGame()) return "no town";
            return Storage::DictToString(loaded.Forever().Serialize().InternalDictionary()) + " " +
                   Storage::DictToString(loaded.Game().Serialize().InternalDictionary());
        } catch (const UnloadableSaveError&) {
            return std::nullopt;
        }
    };
#ifdef NDEBUG
    const unsigned stride = FromEnvironment("TARNHOLM_SWEEP_STRIDE", 1);
#else
    const unsigned stride = FromEnvironment("TARNHOLM_SWEEP_STRIDE", 31);
#endif
    std::map<std::string, int> outcomes;
    for (const auto& file : {CityFile("Data1"), LifetimeFile("Data1")}) {
        const std::string& bytes = sound.at(file);
        const std::optional<std::string> original = load(file, bytes);
        ASSERT_TRUE(original && *original != "no town");
        for (std::size_t at = 0; at < bytes.size(); at += stride) {
            for (const int change : {1, 0x80}) {
                std::string damaged = bytes;
                damaged[at] = char(change == 1 ? damaged[at] + 1 : damaged[at] ^ change);
                const std::optional<std::string> loaded = load(file, damaged);
                ++outcomes[loaded ? "the same" : "caught"];
                if (loaded) EXPECT_EQ(*loaded, *original) << file.filename() << " with byte " << at << " changed";
                log.clear();
            }
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    fmt::print(stderr, "{} bytes in all, every {}th changed: {}\n",
               sound.at(CityFile("Data1")).size() + sound.at(LifetimeFile("Data1")).size(), stride,
               testing::PrintToString(outcomes));
    EXPECT_GT(outcomes["caught"], 0);
}

// With one version only, and that one damaged, the game starts no new town unless the player asks for it.
TEST_F(DamagedSaves, WhenNoVersionLoadsThePlayerChoosesBetweenClosingAndANewTown) {
    frameSeconds = 0.2;
    Play();
    engine->Quit();
    const Files sound = StoredFiles();
    const std::string only = sound.at(CityFile("Data1"));
    const StoredValue root = SaveFormat::Decode(only);
    root.As<DictionaryPtr>()->get()->At("root2") = "a text";

    // Cut short, the town a text, and the root counting a key fewer in a file of the previous version, without a seal.
    const std::string unsealed = SaveFormat::Encode(SaveFormat::Decode(only));
    const std::string fewer = unsealed.substr(0, 1) + char(unsealed[1] - 1) + unsealed.substr(2);
    for (const std::string& bytes : {only.substr(0, only.size() - 1), SaveFormat::Encode(root), fewer}) {
        Files damaged = sound;
        damaged[CityFile("Data1")] = bytes;
        Store(damaged);
        EXPECT_FALSE(TryToPlay());
        EXPECT_THAT(TakeProblems(), testing::Contains(HasSubstr("Loading the scene \"Welcome\" failed")));
        player.Tap("Close");
        EXPECT_EQ(engine->ExitCode(), 1);
        engine->Quit();
        EXPECT_TRUE(StoredFiles() == damaged) << "Closing keeps every file as it was";

        EXPECT_FALSE(TryToPlay());
        TakeProblems();
        player.Screenshot("shell-no-save-loads");
        player.Tap("New town");
        WaitForScene();
        player.Tap("PlayButton");
        WaitForScene();
        EXPECT_TRUE(TheDravona().HasGame());
        engine->Quit();
        EXPECT_EQ(engine->Files().Read(CityFile("Damaged_Data1")), bytes);
        EXPECT_TRUE(std::filesystem::exists(CityFile("Data1")));
        EXPECT_THAT(TakeLog(LogLevel::Exception), testing::IsEmpty());
        log.clear();
    }
}

// Each start that uses an older version than the newest on disk says so, whether the newest cannot be read or holds an
// older version than its name, as a copy of yesterday's file over today's does; it names what is older, the town or
// only the lifetime data, and tells it once.
TEST_F(DamagedSaves, EveryOlderVersionThatAStartUsesIsTold) {
    PlayTwoDays();
    const Files sound = StoredFiles();
    struct Case {
        std::string name;
        std::filesystem::path file;
        std::string bytes;
        std::string_view title;
        bool townOfToday;
    };
    const Case cases[] = {
        {"yesterday's town over today's", CityFile("Data2"), sound.at(CityFile("Data1")), "Town restored", false},
        {"yesterday's lifetime data over today's", LifetimeFile("Data2"), sound.at(LifetimeFile("Data1")),
         "Settings restored", true},
        {"today's lifetime data damaged", LifetimeFile("Data2"), sound.at(LifetimeFile("Data2")).substr(10),
         "Settings restored", true},
    };
    for (const auto& [name, file, bytes, title, townOfToday] : cases) {
        SCOPED_TRACE(name);
        Files changed = sound;
        changed[file] = bytes;
        Store(changed);
        ASSERT_TRUE(TryToPlay()) << TakeProblems().back();
        EXPECT_TRUE(player.Sees(title));
        EXPECT_FALSE(player.Sees(title == "Town restored" ? "Settings restored" : "Town restored"));
        if (title == "Settings restored") player.Screenshot("shell-lifetime-data-restored");
        EXPECT_EQ(TheGame().Island().BuildingCount(), townOfToday ? buildingsToday : buildingsYesterday);
        player.Tap("OK");
        engine->Quit();
        ASSERT_TRUE(TryToPlay());
        EXPECT_FALSE(player.Sees(title)) << "The message is shown once";
        engine->Quit();
        EXPECT_THAT(TakeLog(LogLevel::Exception), testing::IsEmpty());
        log.clear();
    }
}

// Lifetime data that cannot be loaded at all beside a sound town is told as what it is: closing keeps every file, and
// going on keeps the town. Lifetime data that a later version of the game wrote is no damage: the game says so, and
// leaves every file as it is.
TEST_F(DamagedSaves, LostOrLaterLifetimeDataIsToldAsSuchAndTheTownIsKept) {
    PlayTwoDays();
    const Files sound = StoredFiles();
    const auto laterVersion = [](std::string_view bytes) {
        const DictionaryPtr root = *SaveFormat::Decode(bytes).As<DictionaryPtr>();
        (*root)["_migration_version_"] = 4;
        return SaveFormat::EncodeSealed(root);
    };
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "a later version" : "lost");
        Files changed = sound;
        for (const char* name : {"Data1", "Data2"}) {
            const std::string& bytes = sound.at(LifetimeFile(name));
            changed[LifetimeFile(name)] = later ? laterVersion(bytes) : bytes.substr(0, bytes.size() / 2);
        }
        Store(changed);
        EXPECT_FALSE(TryToPlay());
        TakeProblems();
        EXPECT_THAT(player.Read("Body"), HasSubstr(later ? "newer version of the game" : "your town is safe"));
        EXPECT_THAT(player.Read("Body"), testing::Not(HasSubstr("saved towns")));
        EXPECT_EQ(player.Sees("Continue"), !later);
        EXPECT_FALSE(player.Sees("New town"));
        player.Screenshot(later ? "shell-later-version" : "shell-lifetime-data-lost");
        player.Tap("Close");
        EXPECT_EQ(engine->ExitCode(), 1);
        engine->Quit();
        EXPECT_TRUE(StoredFiles() == changed) << "Closing keeps every file as it was";
        if (later) continue;

        EXPECT_FALSE(TryToPlay());
        TakeProblems();
        player.Tap("Continue");
        WaitForScene();
        player.Tap("PlayButton");
        WaitForScene();
        EXPECT_EQ(TheGame().Island().BuildingCount(), buildingsToday);
        engine->Quit();
        EXPECT_EQ(engine->Files().Read(LifetimeFile("Damaged_Data2")), changed.at(LifetimeFile("Data2")));
        EXPECT_THAT(TakeLog(LogLevel::Exception), testing::IsEmpty());
        log.clear();
    }
}

} // namespace
} // namespace Mevo
