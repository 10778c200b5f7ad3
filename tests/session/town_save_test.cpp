/*
 * Checks that a town survives its save, and that a damaged save still gives a town that runs or is
 * refused with the files left alone. Most tests save a small town, change the stored dictionaries
 * in place, write them and start again from the files. They then look at three things: the state
 * that was read, the messages it caused, and whether time still moves the town on. Repeated faults
 * must come as one message with a count, so many expectations count messages exactly.
 */
#include "engine/files/file_system.h"
#include "game/traffic/road_agent_spawner.h"
#include "persistence/storage/storage.h"
#include "properties/properties.h"
#include "session/support/small_town.h"
#include "values/tutorial_type.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

namespace Mevo {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::SizeIs;
using testing::UnorderedElementsAre;

class TownSaveTest : public SmallTownTest {
protected:
    std::string Tree() const { return Storage::DictToString(TheGame().Serialize().InternalDictionary()); }
    // The result shares its content with the storage cache: what a test sets or removes through
    // it, or through a dictionary taken out of it, is changed in the store itself.
    static StorageDictionary StoredGame() { return Storage::Get(StorageLifecycle::Game)->GetDictionary("root2"); }

    static StorageDictionary Stored(StorageDictionary game, GridIndex at) {
        // Finds a building by its stored index, so a test that changes the index cannot find the
        // building by its old place afterwards. It throws where there is none, so that no test
        // damages nothing and passes.
        for (const StorageDictionary& building :
             game.GetStorageDict("Island").GetModels("Buildings", [](auto each) { return each; }))
            if (const auto index = building.GetStorageDict("Index");
                index.Get<int>("U") == at.U && index.Get<int>("V") == at.V)
                return building;
        throw std::logic_error("Nothing is stored at " + at.ToString());
    }

    /// Saves, changes the stored town as a hand or a damaged disk might, and starts again from the files.
    void DamageAndRestart(const std::function<void(StorageDictionary game)>& damage) {
        dravona->SaveAll();
        // The game has to go before its store is changed, so that nothing of it can be saved over
        // the damage.
        dravona.reset();
        damage(StoredGame());
        // Start clears the cache, so damage that was not written to the file would be lost.
        Storage::SaveLifecycle(StorageLifecycle::Game);
        Start();
    }

    /// The warnings since they were last taken that name the key.
    std::vector<std::string> WarningsOf(std::string_view key) {
        std::vector<std::string> named;
        // Takes all warnings out of the log, also those that do not name the key. A test that asks
        // for several keys has to take the log once and search it itself.
        for (std::string& warning : TakeLog(LogLevel::Warning))
            if (warning.find(key) != std::string::npos) named.push_back(std::move(warning));
        return named;
    }

    /// A busy row, and a block of land bought.
    void StartEverything() {
        StartABusyRow();
        ASSERT_TRUE(Town().Expander().GetLockedExpansion(0).Purchase(CurrencyType::Cash));
    }
};

TEST_F(TownSaveTest, ABusyCityReloadsToAnEqualTreeAndAnHourLaterAllHasCompletedInOrder) {
    StartEverything();
    const std::string before = Tree();
    SaveAndRestart();
    // The version of the balance lies among the entries of the stored game without being part of
    // the town, so it is taken out before the two trees are compared.
    StoredGame().Remove("PropertiesVersion");
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(Town().Expander().ExpansionCount(), 4);

    std::vector<std::string> happened;
    const auto note = [&](auto& event, const char* what) {
        event.Subscribe(this, [&happened, what] { happened.push_back(what); });
    };
    note(At({0, 0}).Construction().ConstructionCompletedEvent, "built");
    note(Town().UpgradeStateChangedEvent, "upgraded");
    note(Town().BuildingRemovedEvent, "demolished");
    note(At({3, 0}).Commercial()->ProfitChangedEvent, "profit");
    // All four ends fall into this single tick, which has to work them off by the time each was
    // due and not by the order of the buildings. One house is gone and the other upgraded, which
    // leaves room for 6; the new tree raises the happiness from 10 to 12.
    Pass(3600);
    EXPECT_EQ(happened, (std::vector<std::string>{"built", "upgraded", "demolished", "profit"}));
    EXPECT_EQ(People().CurrentPopulation(), 6);
    EXPECT_EQ(People().PopulationCap(), 6);
    EXPECT_EQ(People().CurrentHappiness(), 12);
}

TEST_F(TownSaveTest, ANewGameDropsABusyCityEvenWhileOneOfItsBuildingsIsHeld) {
    StartEverything();
    SaveAndRestart();
    // Keeps the building alive beyond its town. Its upgrade was running, and must not go on under
    // the clock of the new game.
    const auto held = At({1, 0}).shared_from_this();
    dravona->NewGame();
    Pass(3600);
    EXPECT_EQ(held->UpgradeLevel().Level(), 0);
    // Nothing is saved explicitly between the new game and this start, so the old town must
    // already be gone from the files.
    Start();
    EXPECT_EQ(Town().BuildingCount(), 0);
    EXPECT_EQ(Cash(), 1000);
}

TEST_F(TownSaveTest, SixtyShopsAndSixtyDemolitionsMayFallDueAtOneInstant) {
    // Room and happiness for 999 people staff all sixty shops from one house, and without the
    // check for a road the shops may stand in rows away from the street.
    const std::string roomy = "game.startPopulationCap = 999\nhouse.maxTenants = 999,999\nshop.checkForRoad = 0";
    Start(roomy);
    Place("house", {0, 0});
    for (const GridIndex index : GridArea({0, 2}, {20, 3})) Place("shop", index);
    Pass(86'400);
    for (const GridIndex index : GridArea({0, 5}, {20, 3}))
        Place("tree", index).Construction().StartDemolishingBuilding();

    SaveAndRestart(roomy);
    Pass(3600);
    // The house and the shops remain. Each shop then pays its full 100 once, which makes 1,000 +
    // 60 * 100.
    EXPECT_EQ(Town().BuildingCount(), 61);
    for (const GridIndex index : GridArea({0, 2}, {20, 3})) At(index).Commercial()->CollectProfit(nullptr);
    EXPECT_EQ(Cash(), 7000);
}

TEST_F(TownSaveTest, OneLongCatchUpReachesTheTotalsOfManyShortTicks) {
    for (int u = 0; u < 6; ++u) Place("house", {u, 0});
    for (int u = 0; u < 2; ++u) Place("shop", {u, 2});
    // The town has long settled when each of these ends and wakes it.
    const std::string slow = "tree.constructionTime = 2000,4000\ntree.envPoints = 2,14\nshop.constructionTime = 6000,1";
    Place("tree", {7, 0});
    SaveAndRestart(slow);
    At({7, 0}).UpgradeLevel().StartUpgrade();
    Buy("tree", {8, 0});
    // Placed while still under construction, so its timer of 6,000 seconds starts here. The trees
    // end at 2,000 and 4,000.
    Town().PlaceBuilding(std::make_shared<Building>(Kind("shop"), ConstructionState::Constructing, GridIndex(2, 2),
                                                    false, true, Town()));
    dravona->SaveAll();

    for (const int ticks : {1, 1000}) {
        // Starts from the files without saving, so the second run begins at the same point as the
        // first.
        Start(slow);
        for (int tick = 0; tick < ticks; ++tick) TheGame().Time().Tick(10'000.0 / ticks);
        // The start gives 10, the upgraded tree 14 and the new one 2. That is more than the 24
        // places in six houses, so all of them fill, and three shops employ three people each.
        EXPECT_EQ(People().CurrentHappiness(), 26) << ticks;
        EXPECT_EQ(People().CurrentPopulation(), 24) << ticks;
        EXPECT_EQ(People().CurrentEmployees(), 9) << ticks;
        EXPECT_EQ(At({2, 2}).Commercial()->CurrentProfit().GetValue(CurrencyType::Cash), 100) << ticks;
    }
}

TEST_F(TownSaveTest, TheBalanceVersionAloneIsNotAStoredGame) {
    ASSERT_TRUE(StoredGame().Contains("PropertiesVersion"));
    // Leaves the stored game without a town, while the version of the balance may remain. The next
    // start must take that for no game and begin a new one.
    dravona->ReleaseGame();
    SaveAndRestart();
    EXPECT_EQ(Cash(), 1000);
    EXPECT_EQ(Town().Expander().ExpansionCount(), 3);
}

TEST_F(TownSaveTest, ABuildingThatTheBalanceHasLostStaysInTheSave) {
    const std::string kiosk = "kiosk.type = decorations\nkiosk.sizeU = 1\nkiosk.sizeV = 1\nkiosk.surface = land\n"
                              "kiosk.constructionCash = 1\nkiosk.constructionXP = 1";
    Start(kiosk);
    Place("kiosk", {0, 0});
    SaveAndRestart();
    EXPECT_FALSE(TakeProblems().empty());
    // The kiosk is not in the town, yet the save that follows has to carry it along, or the start
    // with its balance could not bring it back.
    EXPECT_EQ(Town().BuildingCount(), 0);
    SaveAndRestart(kiosk);
    EXPECT_EQ(At({0, 0}).Props().BuildingName(), "kiosk");
}

TEST_F(TownSaveTest, ACityThatCannotBeReadIsNeverSavedOver) {
    Buy("house", {0, 0});
    dravona->SaveAll();
    // Breaks only the copy in memory; the file still holds the good town. After the failed load
    // the save within SaveAndRestart must not replace that file, or the house would be gone.
    StoredGame().Set("Island", 7);
    EXPECT_ANY_THROW(dravona->LoadGame());
    SaveAndRestart();
    EXPECT_EQ(Town().BuildingCount(), 1);
}

// The balance has since made a house of the shop: it gets the part of its kind, and keeps no other.
TEST_F(TownSaveTest, ABuildingStoredWithThePartOfAnotherKindGetsThatOfItsOwn) {
    Place("shop", {0, 0});
    DamageAndRestart([](StorageDictionary game) {
        StorageDictionary building = Stored(game, {0, 0});
        building.Set("Residential", building.GetStorageDict("Commercial"));
        building.Remove("Commercial");
    });
    EXPECT_TRUE(At({0, 0}).Commercial());
    EXPECT_FALSE(At({0, 0}).Residential());
    EXPECT_FALSE(At({0, 0}).Serialize().Contains("Residential"));
}

TEST_F(TownSaveTest, AStoredTimeScaleThatWouldStopOrRaceTheClockReadsAsTheNearestThatRuns) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [stored, read] : {std::pair{1e30f, 100.0f}, {0.0f, 0.01f}, {-1.0f, 0.01f}, {nan, 1.0f}}) {
        // Each round needs a fresh town: the place of the house must be free, and the scale of the
        // round before forgotten.
        dravona->NewGame();
        Buy("house", {0, 0});
        DamageAndRestart([&](StorageDictionary game) { game.GetStorageDict("Timekeeper").Set("TimeScele", stored); });
        EXPECT_EQ(TheGame().Time().TimeScale(), read) << stored;
        EXPECT_THAT(WarningsOf("TimeScele"), SizeIs(1)) << stored;
        // The house takes 100 seconds of game time. At the scale of 0.01 that is 10,000 real
        // seconds, at 100 it is a single one.
        Pass(100 / read + 1);
        EXPECT_EQ(At({0, 0}).Construction().State(), ConstructionState::Completed) << stored;
    }
}

TEST_F(TownSaveTest, AStoredTimerThatCouldNeverEndReadsAsOneThatEnds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto timer = [](StorageDictionary game) {
        return Stored(game, {0, 0}).GetStorageDict("ConstructionSite").GetStorageDict("ConstructionProcess");
    };
    // The third value is how long the repaired timer takes. A scale of 0 is read as 0.01, so 100
    // seconds become 10,000; 1e30 is read as 100, which leaves 1. An endless completion time is
    // cut to a hundred years of 365 days, and a negative one is due at once.
    for (const auto& [key, stored, passed] : {std::tuple{"TimeScale", 0.0, 10'000.0},
                                              {"TimeScale", 1e30, 1.0},
                                              {"TimeScale", nan, 100.0},
                                              {"CompletionTime", 1e300, 100.0 * 365 * 24 * 3600},
                                              {"CompletionTime", -5.0, 0.0},
                                              {"Delay", nan, 100.0}}) {
        dravona->NewGame();
        Buy("house", {0, 0});
        DamageAndRestart([&](StorageDictionary game) { timer(game).GetStorageDict("DelayedAction").Set(key, stored); });
        EXPECT_THAT(WarningsOf(key), SizeIs(1)) << key << " " << stored;
        Pass(passed + 1);
        EXPECT_EQ(At({0, 0}).Construction().State(), ConstructionState::Completed) << key << " " << stored;
    }
}

TEST_F(TownSaveTest, EveryStoredTimerWithoutItsCompletionTimeEndsAtOnce) {
    StartEverything();
    DamageAndRestart([](StorageDictionary game) {
        for (const auto& [at, path] : {std::pair{GridIndex(0, 0), "ConstructionSite/ConstructionProcess"},
                                       {{1, 0}, "UpgradeLevel/UpgradeProcess"},
                                       {{2, 0}, "ConstructionSite/DemolishProcess"},
                                       {{3, 0}, "Commercial/commercialProcess"}}) {
            StorageDictionary timer = Stored(game, at);
            for (const auto& key : std::views::split(std::string_view(path), '/'))
                timer = timer.GetStorageDict(std::string_view(key.begin(), key.end()));
            // Some processes keep their times in an inner action and others hold them directly, so
            // the path may have one more step.
            if (timer.Contains("DelayedAction")) timer = timer.GetStorageDict("DelayedAction");
            // If the key were missing here, removing it would do nothing and the test would show
            // nothing. In a lambda this assertion ends only the lambda, not the test.
            ASSERT_TRUE(timer.Contains("CompletionTime")) << path;
            timer.Remove("CompletionTime");
        }
    });
    // Four timers are damaged: the first is named and the other three are counted.
    EXPECT_THAT(WarningsOf("neither running nor paused"), ElementsAre(HasSubstr("So are 3 more of the town.")));
    Pass(1);
    EXPECT_EQ(At({0, 0}).Construction().State(), ConstructionState::Completed);
    EXPECT_EQ(At({1, 0}).UpgradeLevel().Level(), 1);
    EXPECT_EQ(Town().Grid().FindGridObject(GridIndex(2, 0)), nullptr);
    EXPECT_FALSE(At({3, 0}).Commercial()->CurrentProfit().IsEmpty());
}

TEST_F(TownSaveTest, StoredStatesLevelsAndCountsThatNameNothingReadAsOnesThatDo) {
    for (int u : {1, 2}) Place("house", {u, 0});
    Place("shop", {3, 0});
    Pass(64);
    Buy("tree", {0, 0});
    At({1, 0}).UpgradeLevel().StartUpgrade();
    DamageAndRestart([](StorageDictionary game) {
        Stored(game, {0, 0}).GetStorageDict("ConstructionSite").Set("ConstructionState", 99);
        Stored(game, {1, 0}).GetStorageDict("UpgradeLevel").Set("UpgradeState", -3);
        Stored(game, {2, 0}).GetStorageDict("UpgradeLevel").Set("Level", 99);
        Stored(game, {2, 0}).GetStorageDict("Residential").Set("Population", std::numeric_limits<int>::max());
        Stored(game, {3, 0}).GetStorageDict("Commercial").Set("employees", -4);
        game.GetStorageDict("Island").GetModels("Roads", [](auto each) { return each; }).at(0).Set("Type", 64);
        // A count that is legal in itself and gets no warning, but one more session would overflow
        // an int. CountNewSession below has to cope with that.
        game.GetStorageDict("GameStats").Set("sessionCount", std::numeric_limits<int>::max());
        game.GetStorageDict("Timekeeper").Set("LastSessionTime", std::numeric_limits<std::int64_t>::max() >> 1);
        game.GetStorageDict("Balance").GetStorageDict("XPLevel").Set("Level", std::int64_t{99});
        game.GetStorageDict("Balance")
            .GetStorageDict("Currencies")
            .GetStorageDict("Currencies")
            .Set("cash", std::numeric_limits<std::int64_t>::max());
    });
    const auto warnings = TakeLog(LogLevel::Warning);
    for (const char* key : {"ConstructionState", "UpgradeState", "level 99 of house", "Population", "employees", "Type",
                            "LastSessionTime", "experience level 99",
                            "The stored cash of 9223372036854775807 cannot be used; it is read as 10000000000."})
        EXPECT_THAT(warnings, Contains(HasSubstr(key)).Times(1)) << key;
    EXPECT_EQ(At({0, 0}).Construction().State(), ConstructionState::Constructing);
    EXPECT_EQ(At({1, 0}).UpgradeLevel().State(), UpgradeState::Completed);
    // The level is brought down to the highest that a house has, and the experience level below
    // likewise to 3.
    EXPECT_EQ(At({2, 0}).UpgradeLevel().Level(), 1);
    EXPECT_EQ(At({2, 0}).Residential()->CurrentPopulation(), Headcount::MostStored);
    EXPECT_EQ(At({3, 0}).Commercial()->Employees(), 0);
    EXPECT_EQ(Town().GetRoad(0).Type(), RoadType::Road);
    EXPECT_EQ(TheGame().Balance().XPLevel().Level(), 3);
    EXPECT_EQ(TheGame().Balance().GetValue(CurrencyType::Cash), Balance::MaxHeldCash);
    TheGame().GameStats().CountNewSession();
    Pass(3600);
    EXPECT_EQ(At({0, 0}).Construction().State(), ConstructionState::Completed);
    EXPECT_LT(At({2, 0}).Residential()->CurrentPopulation(), Headcount::MostStored) << "they move out one by one";
}

TEST_F(TownSaveTest, WhatIsStoredBeyondTheIslandStaysOffItAndIsSavedAgain) {
    constexpr int Far = std::numeric_limits<int>::max();
    Place("shop", {0, 0});
    Place("house", {1, 0});
    Place("tree", {2, 0});
    // The damage is of two sorts: numbers too large to be used at all, which are brought down to
    // 1048576, and (40, 3), which is a usable number but off an island 32 wide. V is too large
    // three times: in two buildings and in the expansion.
    DamageAndRestart([](StorageDictionary game) {
        Stored(game, {0, 0}).Set("Index", GridIndex(Far, Far));
        Stored(game, {1, 0}).Set("Index", GridIndex(-7, 1 << 30));
        Stored(game, {2, 0}).Set("Index", GridIndex(40, 3));
        StorageDictionary island = game.GetStorageDict("Island");
        island.GetModels("Roads", [](auto each) { return each; }).at(0).Set("Index", GridIndex(Far, 1));
        island.GetStorageDict("Expander")
            .GetModels("Expansions", [](auto each) { return each; })
            .at(0)
            .Set("Index", GridIndex(0, Far));
    });
    const auto warnings = TakeLog(LogLevel::Warning);
    EXPECT_THAT(warnings, Contains(HasSubstr("cannot be used")).Times(2)) << "once for U, once for V";
    EXPECT_THAT(warnings, Contains(HasSubstr("V of 2147483647 cannot be used; it is read as 1048576. So are 2 more")));
    EXPECT_THAT(warnings, Contains(HasSubstr("lies outside the island")).Times(1));
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("out of bounds. So are 3 more of the town.")));
    // Three buildings and a road were refused by the grid, which is the one error and its 3 more.
    // They still count as part of the town, and so are saved again.
    EXPECT_EQ(Town().BuildingCount(), 3);
    EXPECT_EQ(Town().RoadCount(), 24);

    Pass(3600);
    // The stored shop no longer holds this place, so another can be built here. It makes the
    // fourth building after the restart.
    Place("shop", {0, 0});
    SaveAndRestart();
    TakeProblems();
    EXPECT_EQ(Town().BuildingCount(), 4);
    EXPECT_EQ(Town().RoadCount(), 24);
    EXPECT_EQ(Town().Expander().ExpansionCount(), 3);
}

// A save that piles a hundred thousand roads and as many buildings on one spot each starts in time that grows with
// them, and says once what it left off the grid. The sanitizers' build piles a tenth as many.
TEST_F(TownSaveTest, AHundredThousandRoadsAndBuildingsOnOneSpotAreToldOnce) {
#ifdef NDEBUG
    constexpr int Piled = 100000;
#else
    constexpr int Piled = 10000;
#endif
    Place("house", {2, 0});
    DamageAndRestart([](StorageDictionary game) {
        const StorageDictionary island = game.GetStorageDict("Island");
        for (const char* key : {"Roads", "Buildings"}) {
            StoredList& list = **island.InternalDictionary()->At(key).As<ListPtr>();
            // Held by a pointer of its own, because the list may move its elements while it grows;
            // a reference to its front would then dangle.
            const DictionaryPtr first = *list.front().As<DictionaryPtr>();
            for (int copy = 0; copy < Piled; ++copy) list.emplace_back(Storage::CloneDictionary(first));
        }
    });
    // The first road and the first house keep their places, and all copies are refused: 2 * Piled
    // in total, one named and the others counted.
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr(fmt::format("So are {} more of the town.", 2 * Piled - 1))));
    EXPECT_GT(Town().BuildingCount(), Piled);
}

// Faults that a save repeats for each of its entries are told once each, with their count: a thousand expansions of
// a state that there is not and off the island, and a thousand requests of the tutorial queue with data of each kind.
// The one error is the one report.
TEST_F(TownSaveTest, WhatASaveGetsWrongInEachOfItsEntriesIsToldOnceWithACount) {
    constexpr int Many = 1000;
    DamageAndRestart([](StorageDictionary game) {
        StorageDictionary expansion = game.GetStorageDict("Island")
                                          .GetStorageDict("Expander")
                                          .GetModels("Expansions", [](auto each) { return each; })
                                          .at(0);
        expansion.Set("State", 99);
        expansion.Set("Index", GridIndex(500, 500));
        StoredList& expansions = **game.GetStorageDict("Island")
                                       .GetStorageDict("Expander")
                                       .InternalDictionary()
                                       ->At("Expansions")
                                       .As<ListPtr>();
        auto queue = std::make_shared<StoredList>();
        for (int copy = 0; copy < Many; ++copy) {
            // The first of the thousand is the original, already changed above, so only 999 copies
            // are added.
            if (copy > 0) expansions.emplace_back(Storage::CloneDictionary(expansion.InternalDictionary()));
            for (const TutorialType type : {TutorialType::None, TutorialType::RoadsTutorial}) {
                StorageDictionary request;
                request.Set("TutorialType", type);
                request.Set("TutorialData", StorageDictionary());
                queue->emplace_back(request.InternalDictionary());
            }
        }
        game.GetStorageDict("TutorialDirector").InternalDictionary()->Set("TutorialQueue", queue);
    });
    const std::string more = fmt::format(" So are {} more of the town.", Many - 1);
    EXPECT_THAT(TakeProblems(), ElementsAre("Cannot create tutorial data for 'None'." + more));
    const auto warnings = TakeLog(LogLevel::Warning);
    for (const std::string told : {"The stored State of 99 cannot be used; it is read as 0.",
                                   "The expansion (500, 500) lies outside the island.",
                                   "Missing tutorial data creation case for 'RoadsTutorial'."})
        EXPECT_THAT(warnings, Contains(told + more).Times(1)) << told;
    // Only the state is an unusable number. The index (500, 500) can be read, and is refused later
    // for its place.
    EXPECT_THAT(warnings, Contains(HasSubstr("cannot be used")).Times(1));
}

// A balance that has dropped a kind, or a save that names something else of it, leaves a thousand buildings unknown:
// each fault is one error with its count, and the town plays on around them. A thousand watched videos of no date are
// one warning.
TEST_F(TownSaveTest, AThousandBuildingsOfAKindTheBalanceLacksAreOneErrorAndTheTownPlaysOn) {
    constexpr int Many = 1000;
    Place("house", {0, 0});
    const int built = Town().BuildingCount();
    DamageAndRestart([](StorageDictionary game) {
        StoredList& list = **game.GetStorageDict("Island").InternalDictionary()->At("Buildings").As<ListPtr>();
        const DictionaryPtr first = *list.front().As<DictionaryPtr>();
        for (const char* name : {"castle", Properties::RewardRoadsBaseKey})
            for (int copy = 0; copy < Many; ++copy) {
                // Each name goes into a clone of its own; set on the shared first entry, it would
                // rename the real house.
                StorageDictionary building(Storage::CloneDictionary(first));
                building.Set("Name", name);
                list.emplace_back(building.InternalDictionary());
            }
        ASSERT_TRUE(game.Contains("VideoAds"));
        game.GetStorageDict("VideoAds")
            .Set("WatchedVideoTimestamps", std::vector<std::int64_t>(Many, std::numeric_limits<std::int64_t>::max()));
    });
    const std::string more = fmt::format(" So are {} more of the town.", Many - 1);
    // One name is missing from the balance, the other is there but belongs to something that is no
    // building. These are two faults, so each gets its own count, in whichever order they come.
    EXPECT_THAT(TakeProblems(), UnorderedElementsAre("Properties object with base key 'castle' does not exist." + more,
                                                     AllOf(HasSubstr("'rewardRoads' is of the type"), EndsWith(more))));
    EXPECT_THAT(WarningsOf("which is no date"), ElementsAre(EndsWith(more)));
    EXPECT_EQ(Town().BuildingCount(), built);

    Pass(3600);
    Place("shop", {0, 2});
    SaveAndRestart();
    EXPECT_THAT(TakeProblems(), SizeIs(2)) << "the unknown buildings are kept for a balance that knows them";
    EXPECT_EQ(Town().BuildingCount(), built + 1);
}

// A request to end the game in the middle of restoring a big town stops the load at once. The files stay as they
// were: none is set aside as damaged, and nothing is written over them on the way out, so the next start has it all.
TEST_F(TownSaveTest, AQuitRequestedInTheMiddleOfALoadStopsItAndWritesNothing) {
    constexpr int Piled = 2000;
    Place("house", {2, 0});
    DamageAndRestart([](StorageDictionary game) {
        const StorageDictionary island = game.GetStorageDict("Island");
        StoredList& list = **island.InternalDictionary()->At("Buildings").As<ListPtr>();
        const DictionaryPtr first = *list.front().As<DictionaryPtr>();
        for (int copy = 0; copy < Piled; ++copy) list.emplace_back(Storage::CloneDictionary(first));
    });
    TakeProblems();
    const int built = Town().BuildingCount();
    // The request comes at the 2,000th look. The load must therefore ask that often on its way
    // through some two thousand buildings, and not just at its beginning or end.
    ExpectAQuitAtLookToStopTheStartAndWriteNothing(Piled);
    TakeProblems();
    EXPECT_EQ(Town().BuildingCount(), built);
    // The town came from its own save, with no restored one put in its place.
    EXPECT_FALSE(dravona->TakeRestoredSave());
}

// A list that names one long text a million times, in a file of a few megabytes, is no town: copied for each mention,
// the text would take gigabytes.
TEST_F(TownSaveTest, AMillionMentionsOfOneLongTextAreNoTown) {
    dravona->SaveAll();
    dravona.reset();
    const auto text = std::make_shared<const std::string>(1000, 'x');
    // All million entries point to the same text, so the list is cheap here and in the file.
    // Copied out, the text alone would come to 1,000 * 1,000,000 characters.
    const auto list = std::make_shared<StoredList>(1000000, StoredValue(text));
    StoredGame().GetStorageDict("UnseenBuildingsTracker").InternalDictionary()->Set("UnseenBuildingsListKey0", list);
    Storage::SaveLifecycle(StorageLifecycle::Game);
    Storage::ClearStorageCache();
    // The constructor itself reads the save and refuses it, so there is no game to go on with, not
    // even an empty one.
    EXPECT_THROW(Dravona(), UnloadableSaveError);
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains(HasSubstr("repeats take more room than it may use")));
}

TEST_F(TownSaveTest, ARoadThatTheGridRefusedLeadsNoAgentAnywhere) {
    for (int v = 0; v < 32; ++v) surface[{6, v}] = ElementType::Water;
    Start();
    TakeProblems(); // the street's own road on the water
    DamageAndRestart([](StorageDictionary game) {
        const auto road = [](GridIndex at) {
            StorageDictionary stored;
            stored.Set("Index", at);
            stored.Set("Type", RoadType::Road);
            stored.Set("Variation", 1);
            return stored;
        };
        std::vector<StorageDictionary> roads{road({5, 2})}; // and a dozen beside it on the water
        for (int v = 2; v < 14; ++v) roads.push_back(road({6, v}));
        // Replaces the whole list, the street included: one road remains on land, and twelve are
        // refused by the grid.
        game.GetStorageDict("Island").Set("Roads", roads);
    });
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("So are 11 more of the town."))) << "one for all the roads";
    RoadAgentSpawner& traffic = Town().RoadAgentSpawner();
    traffic.RoadAgentSpawnedEvent.Subscribe(this, [](RoadAgent& agent) { agent.GridPosition(); }); // as its view does
    // Asking an agent for its position needs a road that is on the grid, so an agent sent out on a
    // refused one would show up here or in the handler above.
    for (int index = 0; index < traffic.RoadAgentCount(); ++index) traffic.GetRoadAgent(index).GridPosition();
    EXPECT_EQ(traffic.RoadAgentCount(), 0);
    // Enough roads on the grid for one agent, which the refused ones do not count towards.
    Pave({5, 3});
    for (int u = 0; u < 5; ++u)
        for (int v = 2; v < 5; ++v) Pave({u, v});
    // There are now 17 roads on the grid, 15 from the loops and two at U = 5. With the refused
    // twelve it would be 29.
    ASSERT_EQ(traffic.RoadAgentCount(), 1);
    EXPECT_LT(traffic.GetRoadAgent(0).GridPosition().U, 6) << "on the land";
}

} // namespace
} // namespace Mevo
