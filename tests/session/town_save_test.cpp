#include "persistence/storage/storage.h"
#include "session/support/small_town.h"

namespace Mevo {
namespace {

class TownSaveTest : public SmallTownTest {
protected:
    std::string Tree() const { return Storage::DictToString(TheGame().Serialize().InternalDictionary()); }
    static StorageDictionary StoredGame() { return Storage::Get(StorageLifecycle::Game)->GetDictionary("root2"); }

    /// At (0, 0) to (3, 0): a construction, an upgrade, a demolition and a profit cycle, ending in this order.
    void StartEverything() {
        for (int u : {1, 2}) Place("house", {u, 0});
        Place("shop", {3, 0});
        Pass(64);
        Buy("tree", {0, 0});
        At({1, 0}).UpgradeLevel().StartUpgrade();
        At({2, 0}).Construction().StartDemolishingBuilding();
        Pave({4, 1}, RoadType::Path);
        ASSERT_TRUE(Town().Expander().GetLockedExpansion(0).Purchase(CurrencyType::Cash));
    }
};

TEST_F(TownSaveTest, ABusyCityReloadsToAnEqualTreeAndAnHourLaterAllHasCompletedInOrder) {
    StartEverything();
    const std::string before = Tree();
    SaveAndRestart();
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
    Pass(3600);
    EXPECT_EQ(happened, (std::vector<std::string>{"built", "upgraded", "demolished", "profit"}));
    EXPECT_EQ(People().CurrentPopulation(), 6);
    EXPECT_EQ(People().PopulationCap(), 6);
    EXPECT_EQ(People().CurrentHappiness(), 12);
}

TEST_F(TownSaveTest, ANewGameDropsABusyCityEvenWhileOneOfItsBuildingsIsHeld) {
    StartEverything();
    SaveAndRestart();
    const auto held = At({1, 0}).shared_from_this();
    dravona->NewGame();
    Pass(3600);
    EXPECT_EQ(held->UpgradeLevel().Level(), 0);
    Start();
    EXPECT_EQ(Town().BuildingCount(), 0);
    EXPECT_EQ(Cash(), 1000);
}

TEST_F(TownSaveTest, SixtyShopsAndSixtyDemolitionsMayFallDueAtOneInstant) {
    const std::string roomy = "game.startPopulationCap = 999\nhouse.maxTenants = 999,999\nshop.checkForRoad = 0";
    Start(roomy);
    Place("house", {0, 0});
    for (const GridIndex index : GridArea({0, 2}, {20, 3})) Place("shop", index);
    Pass(86'400);
    for (const GridIndex index : GridArea({0, 5}, {20, 3}))
        Place("tree", index).Construction().StartDemolishingBuilding();

    SaveAndRestart(roomy);
    Pass(3600);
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
    Town().PlaceBuilding(std::make_shared<Building>(Kind("shop"), ConstructionState::Constructing, GridIndex(2, 2),
                                                    false, true, Town()));
    dravona->SaveAll();

    for (const int ticks : {1, 1000}) {
        Start(slow);
        for (int tick = 0; tick < ticks; ++tick) TheGame().Time().Tick(10'000.0 / ticks);
        EXPECT_EQ(People().CurrentHappiness(), 26) << ticks;
        EXPECT_EQ(People().CurrentPopulation(), 24) << ticks;
        EXPECT_EQ(People().CurrentEmployees(), 9) << ticks;
        EXPECT_EQ(At({2, 2}).Commercial()->CurrentProfit().GetValue(CurrencyType::Cash), 100) << ticks;
    }
}

TEST_F(TownSaveTest, TheBalanceVersionAloneIsNotAStoredGame) {
    ASSERT_TRUE(StoredGame().Contains("PropertiesVersion"));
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
    EXPECT_EQ(Town().BuildingCount(), 0);
    SaveAndRestart(kiosk);
    EXPECT_EQ(At({0, 0}).Props().BuildingName(), "kiosk");
}

TEST_F(TownSaveTest, ACityThatCannotBeReadIsNeverSavedOver) {
    Buy("house", {0, 0});
    dravona->SaveAll();
    StoredGame().Set("Island", 7);
    EXPECT_ANY_THROW(dravona->LoadGame());
    SaveAndRestart();
    EXPECT_EQ(Town().BuildingCount(), 1);
}

TEST_F(TownSaveTest, ABuildingGetsBackAMissingPartButIsRefusedBeyondTheIsland) {
    const auto storedShop = [] {
        return StoredGame().GetStorageDict("Island").GetModels("Buildings", [](auto each) { return each; }).at(0);
    };
    Place("shop", {0, 0});
    dravona->SaveAll();
    storedShop().Remove("Commercial");
    dravona->LoadGame();
    EXPECT_TRUE(At({0, 0}).Commercial());

    storedShop().Set("Index", GridIndex(1 << 30, 0));
    EXPECT_THROW(dravona->LoadGame(), std::runtime_error);
}

} // namespace
} // namespace Mevo
