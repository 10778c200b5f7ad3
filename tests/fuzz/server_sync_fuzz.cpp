// A sync reply made of any lines, with overrides of every key of the balance and gifts, taken in by a town that is
// running, whose gifts are collected, and then by its next start; all without a window. The game must not throw or
// quit, must start again with its town, and must not fall into debt. A line "N=value" overrides the balance's N-th
// key; any other line goes into the reply as it stands.
//
// A line "@N=B" first sets the N-th byte of the town's save to B. A damaged save that loads must give back the town
// that the sound save gives, unless the player was told; one that cannot be loaded ends the run.
#include "core/text/parsing_utils.h"
#include "core/text/strings.h"
#include "engine/net/http_transport.h"
#include "engine/net/web_request.h"
#include "engine/routines/routine_runner.h"
#include "engine/support/engine_test.h"
#include "engine/support/memory_file_system.h"
#include "fuzz/support/reply_mutator.h"
#include "fuzz/support/town_digest.h"
#include "game/economy/balance.h"
#include "persistence/format/save_format.h"
#include "persistence/storage/storage.h"
#include "persistence/support/save_files.h"
#include "platform/service_settings.h"
#include "properties/files/parser.h"
#include "properties/files/properties_file.h"
#include "services/server/game_server.h"
#include "session/dravona.h"
#include "session/forever.h"
#include "session/game.h"
#include "session/support/skip_tutorials.h"

#include <fmt/core.h>

#include <cstdlib>
#include <fstream>

namespace Mevo {
namespace {

/// Answers the sync with the reply of the moment, and everything else with nothing, one frame later.
class ReplyingServer final : public HttpTransport {
public:
    void Send(const std::shared_ptr<WebRequest>& request) override { _underWay.push_back(request); }

    void Poll() override {
        for (const auto& entry : std::exchange(_underWay, {})) {
            if (const auto request = entry.lock()) {
                const bool isSync = request->Request().url.ends_with("userprops.php");
                request->Complete(isSync ? 200 : 404, isSync ? reply : "");
            }
        }
    }

    std::string reply;

private:
    std::vector<std::weak_ptr<WebRequest>> _underWay;
};

class SyncedTown final : public TestEngine {
public:
    static constexpr const char* Identity = "userId=7\nuserKey=FJORD42\n";
    static constexpr std::int64_t TownXP = 20'000;

    SyncedTown() {
        setup.http = _server;
        setup.files = _files;
        _server->reply = Identity;
        Start();
        SkipTutorials(*_dravona);
        // A town well on its way, so that what the overrides say of later levels matters.
        _dravona->Game().Balance().EarnCurrencies(Currency(CurrencyType::XP, TownXP), {});
        Sync();
        _dravona->SaveAll();
        Check("the first start");
        _sound = _files->Under(setup.dataFolder / "Storage");
        for (const auto& [path, bytes] : _sound)
            if (path.parent_path().filename() == "Game" && path.filename().string().starts_with("Data")) _newest = path;
        if (_newest.empty()) Fail("The town was not saved");
        _isSealed = _sound.at(_newest).find(SaveFormat::SealKey) != std::string::npos;
        _keys = ShippedKeys();
    }

    void Run(std::string_view input) {
        const SaveFiles damaged = Damaged(input);
        if (damaged != _sound) {
            // Both at the same moment of the clock, so that the towns may be compared.
            PutBack(_sound);
            Start();
            const std::string sound = Fuzzing::TownDigest(*_dravona);
            PutBack(damaged);
            if (!Start()) return Forget();
            const bool isUnsealed = _isSealed && damaged.at(_newest).find(SaveFormat::SealKey) == std::string::npos;
            if (!_dravona->TakeRestoredSave() && !isUnsealed && Fuzzing::TownDigest(*_dravona) != sound) {
                Fail(_dravona->HasGame() ? "The damaged save gave another town, and nobody was told"
                                         : "The damaged save gave a new town, and nobody was told");
            }
        } else {
            PutBack(_sound);
            Start();
        }
        _server->reply = ReplyOf(input);
        Sync();
        Collect();
        _dravona->SaveAll();
        Check("the sync");

        Start();
        Collect();
        Check("the next start");
        Forget();
    }

private:
    /// One engine for every run, as the switch back to the welcome scene has; only the storage is read anew. False when
    /// no version of the save can be loaded, and the player is asked to close the game or begin a new town.
    bool Start() {
        if (_dravona) _dravona->ReleaseGame();
        _dravona.reset();
        if (!std::exchange(_isRunning, true)) {
            Relaunch();
            Engine::Provide<ServiceSettings>(
                std::make_shared<ServiceSettings>(ServiceSettings{.gameServicesUrl = "https://sync.example.org"}));
        }
        Storage::ClearStorageCache();
        try {
            _dravona = std::make_shared<Dravona>();
            if (!_dravona->HasGame()) _dravona->LoadGame();
        } catch (const UnloadableSaveError&) {
            _dravona.reset();
            return false;
        } catch (const std::exception& failure) {
            Fail(fmt::format("The town did not start: {}", failure.what()));
        }
        return true;
    }

    void Sync() {
        const Routine sync =
            _dravona->Forever().GameServer().SyncWithServer(_dravona->Game().CollectExtendedGameStats());
        RoutineRunner::Instance().StartRoutine(sync);
        for (int frame = 0; frame < 20 && !sync.IsDone(); ++frame) Step();
    }

    void PutBack(const SaveFiles& files) {
        Storage::ClearStorageCache();
        _files->Replace(setup.dataFolder / "Storage", files);
    }

    /// The sound files, with the town's save changed as the input's "@N=B" lines say.
    SaveFiles Damaged(std::string_view input) const {
        SaveFiles files = _sound;
        std::string& save = files.at(_newest);
        for (const std::string_view line : Strings::Split(input, '\n')) {
            const std::size_t equals = line.find('=');
            if (!line.starts_with('@') || equals == line.npos) continue;
            const auto at = ParsingUtils::TryParseLong(line.substr(1, equals - 1));
            const auto byte = ParsingUtils::TryParseInt(line.substr(equals + 1));
            if (at && byte) save[std::size_t(std::abs(*at % std::int64_t(save.size())))] = char(*byte);
        }
        return files;
    }

    /// Frees what the run made, so that the fuzzer, which looks for leaks wherever a run keeps more than it frees,
    /// looks only where one may be.
    void Forget() {
        if (_dravona) _dravona->ReleaseGame();
        _dravona.reset();
        Storage::ClearStorageCache();
        _files->Replace(setup.dataFolder / "Storage", {});
        _server->reply = std::string();
    }

    /// As the player's tap on "Collect" does.
    void Collect() {
        ServerGifts& gifts = _dravona->Forever().GameServer().OskelServer().Gifts();
        const Currencies gift =
            gifts.Undelivered().Filter([](const std::string&, std::int64_t amount) { return amount != 0; });
        for (const Currency& currency : gift) _dravona->Game().Balance().EarnCurrencies(currency, {});
        gifts.ConsumeCurrencies(gift);
    }

    std::string ReplyOf(std::string_view input) const {
        std::string reply;
        for (const std::string_view line : Strings::Split(input, '\n')) {
            if (line.starts_with('@')) continue;
            const std::size_t equals = line.find('=');
            const auto index = equals == line.npos ? std::nullopt : ParsingUtils::TryParseInt(line.substr(0, equals));
            if (index && !_keys.empty())
                reply += fmt::format("property.{}={}\n", _keys[std::size_t(std::abs(*index % int(_keys.size())))],
                                     line.substr(equals + 1));
            else
                reply += fmt::format("{}\n", line);
        }
        return reply + Identity;
    }

    void Check(std::string_view when) {
        for (const LogEntry& entry : std::exchange(log, {}))
            if (entry.level == LogLevel::Exception) Fail(fmt::format("After {}: {}", when, entry.text));
        if (engine->IsQuitRequested()) Fail(fmt::format("After {}: the game quit", when));
        const Balance& balance = _dravona->Game().Balance();
        if (balance.GetValue(CurrencyType::Cash) < 0 || balance.GetValue(CurrencyType::Gold) < 0)
            Fail(fmt::format("After {}: the player is in debt", when));
    }

    [[noreturn]] static void Fail(const std::string& why) {
        fmt::print(stderr, "{}\n", why);
        std::abort();
    }

    static std::vector<std::string> ShippedKeys() {
        std::vector<std::string> keys;
        for (const std::string& key :
             Parser::ParsePropertyFileFormat(PropertiesFile::LoadFromAsset("plov.objects", 0)).Keys()) {
            keys.push_back(key.starts_with("[NotOverridable]") ? key.substr(16) : key);
        }
        return keys;
    }

    /// Thousands of starts a minute would wear the disk, and wait for it.
    const std::shared_ptr<MemoryFileSystem> _files = std::make_shared<MemoryFileSystem>();
    const std::shared_ptr<ReplyingServer> _server = std::make_shared<ReplyingServer>();
    std::shared_ptr<Dravona> _dravona;
    SaveFiles _sound;
    std::filesystem::path _newest;
    bool _isSealed = false;
    std::vector<std::string> _keys;
    bool _isRunning = false;
};

} // namespace
} // namespace Mevo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Mevo::SyncedTown town;
    town.Run({reinterpret_cast<const char*>(data), size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    return Mevo::Fuzzing::MutateReply(data, size, maxSize, seed);
}
