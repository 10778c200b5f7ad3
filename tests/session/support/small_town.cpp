#include "session/support/small_town.h"

#include "engine/files/file_system.h"
#include "game/buildings/building.h"
#include "game/buildings/construction_site.h"
#include "game/buildings/upgrade_level.h"
#include "game/rewards/reward_kinds.h"
#include "game/roads/road_builder.h"
#include "persistence/storage/storage.h"
#include "properties/properties.h"
#include "properties/support/test_balance.h"

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <filesystem>

namespace Mevo {

namespace {

constexpr const char* Rules = R"(
game.startCurrencies = cash,1000,gold,20
game.startPopulationCap = 10
game.xpLevels = level1,level2,level3
level1.xpNeeded = 0
level2.xpNeeded = 10000
level3.xpNeeded = 20000
balloonGenerator.startLevel = 9
band.type = upspeed
band.minTimeRemainingSeconds = 0
band.maxTimeRemainingSeconds = 9999
band.cost = gold,2
expansion1.type = expansion
expansion1.cashCost = 50
expansion1.goldCost = 5
)";

constexpr const char* CommonLines = R"(
{0}.type = {1}
{0}.sizeU = 1
{0}.sizeV = 1
{0}.surface = land
{0}.checkForRoad = 1
{0}.maxFacilities = 2
{0}.maxUpgrades = 1
{0}.constructionCash = 100,50
{0}.constructionGold = 15
{0}.constructionTime = 100,200
{0}.constructionXP = 5,3
{0}.demolishTime = 300
)";

constexpr const char* OwnLines = R"(
house.maxTenants = 4,6
villa.unlockLevel = 2
villa.maxTenants = 8,12
tower.unlockLevel = 3
tower.maxTenants = 20,30
shop.maxEmployees = 3,5
shop.profitCash = 100,200
shop.profitXP = 10,20
shop.profitTime = 600
hall.envPoints = 20,30
hall.buildingMaterials = cash,400
tree.envPoints = 2,7
)";

std::string SmallBalance() {
    std::string text = Rules;
    for (const auto& [name, type] : {std::pair{"house", "residential"},
                                     {"villa", "residential"},
                                     {"tower", "residential"},
                                     {"shop", "commercial"},
                                     {"hall", "community"},
                                     {"tree", "decorations"}})
        text += fmt::format(CommonLines, name, type);
    for (int block = 0; block < 3; ++block)
        text += fmt::format("land{0}.type = startExpansion\nland{0}.gridU = {0}\nland{0}.gridV = 0\n", block);
    for (int u = 0; u < 24; ++u)
        text +=
            fmt::format("road{0}.type = startRoad\nroad{0}.gridU = {0}\nroad{0}.gridV = 1\nroad{0}.roadType = {1}\n", u,
                        int(RoadType::Road));
    for (const RewardKind& reward : RewardKinds())
        text += fmt::format("{0}.type = reward\n{0}.targetValues = 1000\n{0}.rewardGold = 1\n{0}.rewardCash = 1\n",
                            reward.name);
    for (const auto& [tutorial, building] :
         {std::pair{"residential", "house"}, {"decoration", "tree"}, {"commercial", "shop"}})
        text +=
            fmt::format("{0}Tutorial.type = buildingTutorial\n{0}Tutorial.buildingName = {1}\n", tutorial, building);
    return text + OwnLines;
}

} // namespace

void SmallTownTest::Start(const std::string& balanceLines) {
    dravona.reset();
    Storage::ClearStorageCache();
    UseBalance(SmallBalance() + balanceLines);
    std::vector<int> elements;
    for (int position = 0; position < 32 * 32; ++position)
        elements.push_back(int(surface[{position / 32, position % 32}]));
    Resources::Override("island", fmt::format(R"({{"width":8,"height":8,"elements":[{}]}})", fmt::join(elements, ",")));
    dravona = std::make_shared<Dravona>();
    if (!dravona->HasGame()) dravona->LoadGame();
}

void SmallTownTest::SaveAndRestart(const std::string& balanceLines) {
    dravona->SaveAll();
    Start(balanceLines);
}

const BuildingProperties& SmallTownTest::Kind(std::string_view name) const {
    return *dravona->Props().GetProperties<BuildingProperties>(name);
}

Building& SmallTownTest::At(GridIndex index) const {
    if (auto* building = Town().Grid().Find<Building>(index)) return *building;
    throw std::logic_error("No building stands at " + index.ToString());
}

Building& SmallTownTest::Buy(std::string_view name, GridIndex index) {
    Town().BuyAndPlaceBuilding(Kind(name), index, false);
    return At(index);
}

Building& SmallTownTest::Place(std::string_view name, GridIndex index) {
    Town().PlaceBuilding(
        std::make_shared<Building>(Kind(name), ConstructionState::Constructed, index, false, true, Town()));
    return At(index);
}

void SmallTownTest::Pave(GridIndex index, RoadType type) {
    RoadBuilder& builder = TheGame().RoadBuilder();
    builder.EnableBuildMode(type);
    builder.PlaceRoad(index);
    builder.DisableBuildMode();
}

void SmallTownTest::Pass(double seconds) {
    clock->Advance(seconds);
    TheGame().Time().AutoTick();
}

void SmallTownTest::StartABusyRow() {
    for (int u : {1, 2}) Place("house", {u, 0});
    Place("shop", {3, 0});
    Pass(64);
    Buy("tree", {0, 0});
    At({1, 0}).UpgradeLevel().StartUpgrade();
    At({2, 0}).Construction().StartDemolishingBuilding();
    Pave({4, 1}, RoadType::Path);
}

std::map<std::string, std::string> SmallTownTest::DataFiles() const {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine->DataFolder()))
        if (entry.is_regular_file()) contents[entry.path().string()] = engine->Files().Read(entry.path());
    return contents;
}

void SmallTownTest::ExpectAQuitAtLookToStopTheStartAndWriteNothing(int look) {
    dravona.reset();
    const auto before = DataFiles();
    int looks = 0;
    engine->SetQuitWatch([&looks, look] { return ++looks == look; });
    EXPECT_THROW(Start(), QuitRequestedError);
    EXPECT_EQ(looks, look) << "the load goes no further than the look that found the request";
    EXPECT_TRUE(engine->IsQuitRequested());
    Storage::SaveAll();
    engine->Quit();
    EXPECT_EQ(DataFiles(), before);
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::Not(testing::Contains(testing::HasSubstr("cannot be loaded"))));

    Relaunch();
    Start();
}

} // namespace Mevo
