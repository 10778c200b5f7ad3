// The whole game, with its views, on a town whose save holds values that it cannot use as they stand.
#include "app/support/game_test.h"
#include "engine/files/file_system.h"
#include "game/island/island.h"
#include "game/traffic/road_agent_spawner.h"
#include "persistence/format/save_format.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <limits>

namespace Mevo {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// Each case changes the saved file rather than live objects, so the bad value reaches the town
// through the same loading that a real save goes through.
class DamagedValues : public GameTest {
protected:
    /// Quits, changes the newest town file as a hand might, and plays again.
    void DamageAndPlay(const std::function<void(StorageDictionary game)>& damage) {
        // The game stops before its file is touched, so it cannot write over the change. The
        // engine object has to outlive this call, since its Files() reads and writes the save
        // below.
        engine->Quit();
        std::filesystem::path file;
        std::int64_t newest = -1;
        for (const auto& entry : std::filesystem::directory_iterator(setup.dataFolder / "Storage/Player/Game")) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("Data")) continue;
            // Versions compare as numbers: Data10 beats Data9, where comparing names as text would
            // pick Data9. Plain "Data" counts as 0, which still beats the starting -1.
            const std::int64_t version = name == "Data" ? 0 : std::stoll(name.substr(4));
            if (version > newest) newest = version, file = entry.path();
        }
        // The damage receives its dictionary by value, yet its writes must reach this root,
        // because root is what gets encoded again.
        const StoredValue root = SaveFormat::Decode(engine->Files().Read(file));
        damage(StorageDictionary(*root.As<DictionaryPtr>()).GetStorageDict("root2"));
        engine->Files().WriteAtomically(file, SaveFormat::Encode(root));
        Play();
    }

    /// A free land element beside one that takes no road.
    GridIndex Shore() const {
        const IsometricGrid& grid = TheGame().Island().Grid();
        for (const GridIndex index : grid.Area())
            if (grid.GetElementType(index) == ElementType::Land && !grid.FindGridObject(index) &&
                TakesNoRoad(grid.GetElementType(index.GetNeighbor(Direction::NE))))
                return index;
        throw std::logic_error("The island has no shore.");
    }

    // None is left out as well, so a neighbour without a surface does not pass for water.
    static bool TakesNoRoad(ElementType surface) {
        return surface != ElementType::Land && surface != ElementType::None;
    }

    static StorageDictionary Road(GridIndex at) {
        StorageDictionary road;
        road.Set("Index", at);
        road.Set("Type", RoadType::Road);
        road.Set("Variation", 1);
        return road;
    }
};

TEST_F(DamagedValues, ATownWithValuesThatItCannotUsePlaysOnFromPlay) {
    // Adding even 1 to this coordinate overflows an int, so a bounds check that adds a building's
    // size to its index would go wrong here.
    constexpr int Far = std::numeric_limits<int>::max();
    Play();
    const IsometricGrid& grid = TheGame().Island().Grid();
    const GridIndex shore = Shore();
    // The shore's own neighbour comes first, so one bad road touches the good one. The loop then
    // fills the list up to 12.
    std::vector<GridIndex> water{shore.GetNeighbor(Direction::NE)};
    for (const GridIndex index : grid.Area())
        if (TakesNoRoad(grid.GetElementType(index)) && water.size() < 12) water.push_back(index);
    const int buildings = TheGame().Island().BuildingCount();

    struct Damage {
        const char* what;
        std::function<void(StorageDictionary)> damage;
        int warnings;
    };
    // The rows build on each other, since each one damages the save that the row before left
    // behind. The number is an exact count of warnings, and 0 means that none may appear.
    const Damage damages[] = {
        {"a clock that races", [](auto game) { game.GetStorageDict("Timekeeper").Set("TimeScele", 1e30f); }, 1},
        {"a building beyond the island",
         [](auto game) {
             game.GetStorageDict("Island")
                 .GetModels("Buildings", [](auto each) { return each; })
                 .at(0)
                 .Set("Index", GridIndex(Far, Far));
         },
         2},
        {"a lone road beside a dozen on the water",
         [&](auto game) {
             // This replaces the whole saved list, so the shore keeps the one road on land. The
             // count after the loop relies on that.
             std::vector<StorageDictionary> roads{Road(shore)};
             for (const GridIndex index : water) roads.push_back(Road(index));
             game.GetStorageDict("Island").Set("Roads", roads);
         },
         0},
        {"a wallet below nothing",
         [](auto game) {
             StorageDictionary held =
                 game.GetStorageDict("Balance").GetStorageDict("Currencies").GetStorageDict("Currencies");
             held.Set("cash", std::int64_t{-1});
             // The lowest 64-bit value has no positive counterpart, so negating it would overflow.
             // -1 is the mildest case beside it.
             held.Set("gold", std::numeric_limits<std::int64_t>::min());
         },
         2},
    };
    for (const auto& [what, damage, warnings] : damages) {
        SCOPED_TRACE(what);
        DamageAndPlay(damage);
        ASSERT_TRUE(player.Sees("ShopButton"));
        RunFor(3);
        EXPECT_EQ(TheGame().Island().BuildingCount(), buildings);
        EXPECT_GE(Cash(), 0);
        EXPECT_GE(Gold(), 0);
        EXPECT_THAT(TakeLog(LogLevel::Warning), Contains(HasSubstr("cannot be used")).Times(warnings));
        EXPECT_THAT(TakeLog(LogLevel::Exception), IsEmpty());
        TakeProblems(); // the grid says what it leaves out
        // The second start adds no damage. It shows that what the game itself saved after coping
        // with the bad value loads without an exception.
        QuitAndPlayAgain();
        RunFor(3);
        EXPECT_THAT(TakeLog(LogLevel::Exception), IsEmpty());
        TakeProblems();
    }
    EXPECT_EQ(TheGame().Island().RoadAgentSpawner().RoadAgentCount(), 0) << "no two roads on the land touch";
}

} // namespace
} // namespace Mevo
