// The newest save of a real town, damaged, is loaded as a start of the game loads it, without a window. A load may
// refuse the file (an older version is used, or a new town is offered), or give back the same town as the sound file
// did. A town that loads but differs, such as an empty island or a new player, is a finding; so is a logged exception.
//
// A sealed file whose damage took its seal off reads as a file of an earlier version, which nothing can check; such a
// file is only loaded, not compared.
//
// The input is the damaged file itself. The mutator damages it as the save format lays it out (a count, a key, the
// kind or length of a value, a reference) half of the time, and byte by byte otherwise.
#include "app/configuration.h"
#include "app/start_game.h"
#include "engine/support/engine_test.h"
#include "engine/support/memory_file_system.h"
#include "engine/support/player.h"
#include "fuzz/support/save_mutator.h"
#include "fuzz/support/town_digest.h"
#include "game/economy/balance.h"
#include "game/island/island.h"
#include "persistence/format/save_format.h"
#include "persistence/storage/storage.h"
#include "persistence/support/save_files.h"
#include "properties/objects/building_properties.h"
#include "properties/properties.h"
#include "session/scenes/loader.h"
#include "session/support/skip_tutorials.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace Mevo {
namespace {

class TownFuzzer : public TestEngine {
public:
    TownFuzzer() {
        frameSeconds = 0.2;
        setup.files = _files;
        Relaunch();
        StartGame(_configuration);
        _player.WaitUntil(Loader::IsLoading);
        Settle();
        SkipTutorials(TheDravona());
        _player.Tap("PlayButton");
        Settle();
        BuildSomeOfEveryKind();
        RunFor(5);
        engine->Quit();
        _sound = _files->Under(setup.dataFolder / "Storage");
        _isRunning = false;
        for (const auto& [path, bytes] : _sound)
            if (path.parent_path().filename() == "Game" && path.filename().string().starts_with("Data"))
                _newest = std::max(_newest, path, [](const auto& left, const auto& right) {
                    return left.string().size() < right.string().size() ||
                           (left.string().size() == right.string().size() && left < right);
                });
        if (_newest.empty()) Fail("The town was not saved");
        // An older version, the same town, for the fallback to find.
        _sound[_newest.parent_path() / "Data0"] = _sound.at(_newest);
        _isSealed = _sound.at(_newest).find(SaveFormat::SealKey) != std::string::npos;
        _town = Load(_sound.at(_newest)).value_or("");
        if (_town.empty() || Load(_sound.at(_newest)) != _town) Fail("The sound town does not load the same twice");
        if (const char* folder = std::getenv("TARNHOLM_FUZZ_SEED")) {
            std::ofstream(folder, std::ios::binary) << _sound.at(_newest);
        }
    }

    void Run(std::string_view bytes) {
        const std::optional<std::string> town = Load(bytes);
        const bool isUnsealed = _isSealed && bytes.find(SaveFormat::SealKey) == std::string_view::npos;
        if (town && *town != _town && !isUnsealed) {
            Fail(town->empty() ? "The damaged save gave a new town, and nobody was told"
                               : "The damaged save gave another town, and nobody was told");
        }
        Forget();
    }

private:
    /// The digest of the town that the file gave, or none when the file was refused.
    std::optional<std::string> Load(std::string_view bytes) {
        // One engine for every load, as the switch back to the welcome scene has: what a start reads once, such as
        // the terrain, is read once here too.
        if (!_isRunning) {
            Relaunch();
            _isRunning = true;
        }
        Storage::ClearStorageCache();
        _files->Replace(setup.dataFolder / "Storage", _sound);
        _files->OpenForWriting(_newest)->Write(bytes);
        log.clear();
        std::optional<std::string> digest;
        try {
            const auto dravona = std::make_shared<Dravona>();
            if (!dravona->TakeRestoredSave()) digest = Fuzzing::TownDigest(*dravona);
            dravona->ReleaseGame();
        } catch (const UnloadableSaveError&) {
        } catch (const std::exception& failure) {
            Fail(std::string("Loading threw: ") + failure.what());
        }
        for (const LogEntry& entry : log)
            if (entry.level == LogLevel::Exception) Fail("Loading logged an exception: " + entry.text);
        return digest;
    }

    /// Frees what the run made, so that the fuzzer, which looks for leaks wherever a run keeps more than it frees,
    /// looks only where one may be.
    void Forget() {
        log.clear();
        log.shrink_to_fit();
        Storage::ClearStorageCache();
        _files->Replace(setup.dataFolder / "Storage", {});
    }

    void Settle() {
        _player.WaitUntil([this] { return !Loader::IsLoading() || _player.Sees("LoadingFailure/Title"); });
        Step(2);
    }

    Mevo::Dravona& TheDravona() const {
        if (const auto* request = dynamic_cast<GameSceneRequest*>(Loader::LastSceneRequest()))
            return request->Dravona();
        return *dynamic_cast<WelcomeSceneRequest&>(*Loader::LastSceneRequest()).Dravona();
    }

    void BuildSomeOfEveryKind() {
        Game& game = TheDravona().Game();
        Island& island = game.Island();
        const auto& kinds = game.Props().BuildingProperties();
        for (std::size_t index = 0; index < kinds.size(); index += std::max<std::size_t>(1, kinds.size() / 12)) {
            const BuildingProperties& kind = *kinds[index];
            const auto spot = island.FindFreeGridIndex(island.GetBuilding(0).Area().Center(), kind.BuildingSize(),
                                                       kind.SurfaceType());
            if (!spot || !island.IsOpenArea(*spot, kind.BuildingSize(), kind.SurfaceType())) continue;
            game.Balance().EarnCurrencies(island.PriceOf(kind).cost, {});
            island.BuyAndPlaceBuilding(kind, *spot, false);
        }
    }

    [[noreturn]] void Fail(const std::string& why) const {
        std::fprintf(stderr, "%s\n", why.c_str());
        for (const LogEntry& entry : log) std::fprintf(stderr, "  logged: %s\n", entry.text.c_str());
        std::abort();
    }

    /// Thousands of loads a minute would wear the disk, and wait for it.
    const std::shared_ptr<MemoryFileSystem> _files = std::make_shared<MemoryFileSystem>();
    Configuration _configuration;
    Player _player{*this};
    SaveFiles _sound;
    std::filesystem::path _newest;
    std::string _town;
    bool _isRunning = false;
    bool _isSealed = false;
};

} // namespace
} // namespace Mevo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Mevo::TownFuzzer fuzzer;
    fuzzer.Run({reinterpret_cast<const char*>(data), size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    return Mevo::Fuzzing::MutateSave(data, size, maxSize, seed);
}
