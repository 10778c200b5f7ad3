// The whole game on saves with flipped bytes or cut short. TARNHOLM_SEED and TARNHOLM_DAMAGES choose another run.
#include "app/support/environment.h"
#include "app/support/game_test.h"
#include "engine/files/file_system.h"
#include "game/island/island.h"
#include "persistence/format/save_format.h"
#include "properties/objects/building_properties.h"
#include "properties/properties.h"
#include "session/scenes/loader.h"

#include <gmock/gmock.h>

#include <fstream>
#include <random>

namespace Mevo {
namespace {

class DamagedSaves : public GameTest {
protected:
    using Files = std::map<std::filesystem::path, std::string>;

    Files StoredFiles() const {
        Files files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(setup.dataFolder / "Storage"))
            if (entry.is_regular_file()) files[entry.path()] = engine->Files().Read(entry.path());
        return files;
    }

    void Store(const Files& files) {
        Relaunch();
        std::filesystem::remove_all(setup.dataFolder / "Storage");
        for (const auto& [path, bytes] : files) {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << bytes;
        }
    }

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

    static bool CanBeDecoded(std::string_view bytes) {
        try {
            return SaveFormat::Decode(bytes).As<DictionaryPtr>() != nullptr;
        } catch (const std::exception&) {
            return false;
        }
    }
};

TEST_F(DamagedSaves, FallBackOrPlayOrAreLeftAsTheyAreWithAMessage) {
    frameSeconds = 0.2;
    Play();
    const int buildingsYesterday = TheGame().Island().BuildingCount();
    engine->Quit();
    clock->Advance(25 * 3600);
    Play();
    BuildOneOfSeveralKinds();
    ASSERT_GT(TheGame().Island().BuildingCount(), buildingsYesterday);
    engine->Quit();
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

        if (!TryToPlay()) {
            ++outcomes["refused"];
            EXPECT_TRUE(CanBeDecoded(bytes));
            player.Tap("OK");
            engine->Quit();
            EXPECT_TRUE(StoredFiles() == damaged) << "The files were written to. " << TakeProblems().back();
        } else if (!CanBeDecoded(bytes)) {
            ++outcomes["fell back"];
            EXPECT_EQ(TheGame().Island().BuildingCount() == buildingsYesterday, isCity);
        } else {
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

} // namespace
} // namespace Mevo
