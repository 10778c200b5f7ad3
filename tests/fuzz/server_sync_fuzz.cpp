// A sync reply made of any lines, with overrides of every key of the balance and gifts, taken in by a town that is
// running and then by its next start. The game must not throw, quit, lose its way back to the island or fall into
// debt. A line "N=value" overrides the balance's N-th key; any other line goes into the reply as it stands.
#include "app/support/game_test.h"
#include "core/text/parsing_utils.h"
#include "core/text/strings.h"
#include "engine/net/http_transport.h"
#include "engine/net/web_request.h"
#include "engine/routines/routine_runner.h"
#include "game/economy/balance.h"
#include "popups/popup_manager.h"
#include "properties/files/parser.h"
#include "properties/files/properties_file.h"
#include "services/server/game_server.h"
#include "session/forever.h"
#include "session/scenes/loader.h"
#include "session/scenes/scene_request.h"
#include "session/support/skip_tutorials.h"

#include <fmt/core.h>

#include <cstdlib>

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

class SyncedTown final : public GameTest {
public:
    static constexpr const char* Identity = "userId=7\nuserKey=FJORD42\n";
    static constexpr std::int64_t TownXP = 20'000;

    SyncedTown() {
        setup.http = _server;
        configuration.Set("gameServicesUrl", "https://sync.example.org");
    }

    void Run(std::string_view input) {
        for (const auto& entry : std::filesystem::directory_iterator(setup.dataFolder))
            std::filesystem::remove_all(entry.path());
        _server->reply = Identity;
        Boot();
        player.WaitFor("Your privacy");
        player.PressKey(KeyCode::Return);
        WaitForScene();
        SkipTutorials(TheDravona());
        player.Tap("PlayButton");
        WaitForScene();
        // A town well on its way, so that what the overrides say of later levels matters.
        TheGame().Balance().EarnCurrencies(Currency(CurrencyType::XP, TownXP), {});
        RunFor(1);
        Popups().CloseAllOpenPopups();
        Check("the first start");
        if (_keys.empty()) _keys = ShippedKeys();

        _server->reply = ReplyOf(input);
        const Routine sync = TheDravona().Forever().GameServer().SyncWithServer(TheGame().CollectExtendedGameStats());
        RoutineRunner::Instance().StartRoutine(sync);
        RunFor(3);
        Check("the sync");

        QuitAndPlayAgain();
        RunFor(2);
        if (player.CanTap("Collect")) player.Tap("Collect");
        Popups().CloseAllOpenPopups();
        RunFor(2);
        Check("the next start");
        engine->Quit();
    }

private:
    void TestBody() override {}

    std::string ReplyOf(std::string_view input) const {
        std::string reply;
        for (const std::string_view line : Strings::Split(input, '\n')) {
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
        bool isBroken = false;
        for (const LogEntry& entry : std::exchange(log, {})) {
            if (entry.level == LogLevel::Exception) {
                fmt::print(stderr, "After {}: {}\n", when, entry.text);
                isBroken = true;
            }
        }
        const bool isOnIsland = !Loader::IsLoading() && dynamic_cast<GameSceneRequest*>(Loader::LastSceneRequest());
        if (!isOnIsland || engine->IsQuitRequested()) {
            fmt::print(stderr, "After {}: the game is not on the island\n", when);
            isBroken = true;
        } else if (Cash() < 0 || Gold() < 0) {
            fmt::print(stderr, "After {}: the player is in debt\n", when);
            isBroken = true;
        }
        if (isBroken) std::abort();
    }

    static std::vector<std::string> ShippedKeys() {
        std::vector<std::string> keys;
        for (const std::string& key :
             Parser::ParsePropertyFileFormat(PropertiesFile::LoadFromAsset("plov.objects", 0)).Keys()) {
            keys.push_back(key.starts_with("[NotOverridable]") ? key.substr(16) : key);
        }
        return keys;
    }

    const std::shared_ptr<ReplyingServer> _server = std::make_shared<ReplyingServer>();
    std::vector<std::string> _keys;
};

} // namespace
} // namespace Mevo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Mevo::SyncedTown town;
    town.Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
