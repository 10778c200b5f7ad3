/*
 * Runs a whole game over a terrain and a balance that the test chooses, and gives short ways to
 * build, pave and let time pass. Every start goes through Start, which drops the old game and the
 * storage cache and then reads the files again. SaveAndRestart writes them first, so what it finds
 * afterwards has been through the disk. References to buildings, and subscriptions to their
 * events, belong to one start and have to be taken anew after the next.
 */
#include "session/support/small_town.h"

#include "engine/files/file_system.h"
#include "game/buildings/building.h"
#include "game/buildings/construction_site.h"
#include "game/buildings/upgrade_level.h"
#include "game/roads/road_builder.h"
#include "persistence/storage/storage.h"
#include "properties/properties.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Mevo {

void SmallTownTest::Start(const std::string& balanceLines) {
    dravona.reset();
    // Without this the new game could read the dictionaries still in memory, and a restart would
    // prove nothing about the files.
    Storage::ClearStorageCache();
    UseSmallIsland(surface, balanceLines);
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
    // The shop's profit cycle has to be under way before the three shorter timers start, since it
    // must be the last to end.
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
    // Says yes at that one look alone. A load that went on and looked again would raise the count
    // past it, which the check on looks below catches.
    engine->SetQuitWatch([&looks, look] { return ++looks == look; });
    EXPECT_THROW(Start(), QuitRequestedError);
    EXPECT_EQ(looks, look) << "the load goes no further than the look that found the request";
    EXPECT_TRUE(engine->IsQuitRequested());
    // Saving and quitting are the two chances to write on the way out, so the files are compared
    // only after both.
    Storage::SaveAll();
    engine->Quit();
    EXPECT_EQ(DataFiles(), before);
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::Not(testing::Contains(testing::HasSubstr("cannot be loaded"))));

    Relaunch();
    Start();
}

} // namespace Mevo
