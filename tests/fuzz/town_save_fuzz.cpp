// A real town's save, damaged as the input says, is played for a few seconds, saved and played again. The game must
// never log an exception, and must always lead back to the island, or offer to start a new town when nothing loads.
//
// The input is a recipe, not a file, so that every run starts from the same real town. Its first byte chooses the
// stored file; then come steps of four bytes each. A step either changes one value of the decoded tree (its kind, its
// number, the length of a text or a list, the name of a key or a text) or, once the tree is written back, one byte.
#include "app/configuration.h"
#include "app/start_game.h"
#include "engine/files/file_system.h"
#include "engine/support/engine_test.h"
#include "engine/support/player.h"
#include "game/island/island.h"
#include "persistence/format/save_format.h"
#include "persistence/storage/storage.h"
#include "persistence/support/save_files.h"
#include "properties/objects/building_properties.h"
#include "properties/properties.h"
#include "session/scenes/loader.h"
#include "session/support/skip_tutorials.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

namespace Mevo {
namespace {

using Files = SaveFiles;

struct Slot {
    StoredValue* value;
    StoredDictionary* parent; // for a value of a dictionary, so that its key can be renamed
    std::string key;
};

class TownFuzzer : public TestEngine {
public:
    TownFuzzer() {
        frameSeconds = 0.2;
        Relaunch();
        StartGame(_configuration);
        _player.WaitUntil(Loader::IsLoading);
        Settle();
        SkipTutorials(Dravona());
        _player.Tap("PlayButton");
        Settle();
        BuildSomeOfEveryKind();
        RunFor(5);
        engine->Quit();
        _sound = StoredFiles();
        // The town most often, the rest of what is stored now and then.
        for (const auto& [path, bytes] : _sound) {
            const bool isTown = path.parent_path().filename() == "Game";
            _names.insert(_names.end(), isTown ? 4 : 1, path);
        }
    }

    void Run(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return;
        Files damaged = _sound;
        std::string& bytes = damaged.at(_names[data[0] % _names.size()]);
        bytes = Damaged(bytes, data + 1, size - 1);
        Store(damaged);
        log.clear();

        try {
            if (Play()) {
                RunFor(3);
                engine->Quit();
                Check("playing it");
                if (!Play()) Fail("What was saved cannot be loaded");
                engine->Quit();
            } else {
                _player.Tap("New town");
                Settle();
                if (!_player.Sees("PlayButton")) Fail("A new town did not start");
                _player.Tap("PlayButton");
                Settle();
                if (!dynamic_cast<GameSceneRequest*>(Loader::LastSceneRequest())) Fail("The new town was not reached");
                engine->Quit();
            }
        } catch (const std::exception& failure) {
            Fail(failure.what());
        }
        Check("loading it again");
    }

private:
    /// False when the game offers a new town instead; that is the one other outcome allowed.
    bool Play() {
        Relaunch();
        StartGame(_configuration);
        _player.WaitUntil(Loader::IsLoading);
        Settle();
        if (_player.Sees("New town")) return false;
        if (!_player.Sees("PlayButton")) Fail("The welcome screen was not reached");
        _player.Tap("PlayButton");
        Settle();
        if (_player.Sees("LoadingFailure/Title") || !dynamic_cast<GameSceneRequest*>(Loader::LastSceneRequest()))
            Fail("The island was not reached");
        return true;
    }

    void Settle() {
        _player.WaitUntil([this] { return !Loader::IsLoading() || _player.Sees("LoadingFailure/Title"); });
        Step(2);
    }

    Mevo::Dravona& Dravona() const {
        if (const auto* request = dynamic_cast<GameSceneRequest*>(Loader::LastSceneRequest()))
            return request->Dravona();
        return *dynamic_cast<WelcomeSceneRequest&>(*Loader::LastSceneRequest()).Dravona();
    }

    void BuildSomeOfEveryKind() {
        Game& game = Dravona().Game();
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

    SaveFiles StoredFiles() const { return TakeSaveFiles(*this); }
    void Store(const SaveFiles& files) { RelaunchWithSaveFiles(*this, files); }

    static std::string Damaged(const std::string& sound, const std::uint8_t* steps, std::size_t size) {
        const StoredValue root = SaveFormat::Decode(sound);
        std::vector<std::uint32_t> byteSteps;
        for (std::size_t at = 0; at + 4 <= size; at += 4) {
            const std::uint32_t step = steps[at] | steps[at + 1] << 8 | steps[at + 2] << 16 | steps[at + 3] << 24;
            if (step % 8 == 7) {
                byteSteps.push_back(step);
            } else {
                ChangeValue(root, step);
            }
        }
        std::string bytes;
        try {
            bytes = SaveFormat::Encode(root);
        } catch (const SaveFormat::CaughtException&) {
            bytes = sound; // nested too deeply by the copies of step 5
        }
        for (const std::uint32_t step : byteSteps) ChangeByte(bytes, step >> 3);
        return bytes;
    }

    static void Collect(const StoredValue& value, StoredDictionary* parent, const std::string& key,
                        std::vector<Slot>& slots) {
        slots.push_back({const_cast<StoredValue*>(&value), parent, key});
        if (const auto* dictionary = value.As<DictionaryPtr>()) {
            for (auto& [childKey, child] : **dictionary) Collect(child, dictionary->get(), childKey, slots);
        } else if (const auto* list = value.As<ListPtr>()) {
            for (const StoredValue& item : **list) Collect(item, nullptr, {}, slots);
        }
    }

    static void ChangeValue(const StoredValue& root, std::uint32_t step) {
        std::vector<Slot> slots;
        Collect(root, nullptr, {}, slots);
        const Slot& slot = slots[(step >> 8) % slots.size()];
        StoredValue& value = *slot.value;
        const std::uint8_t parameter = step >> 3 & 0x1F;
        switch (step % 8) {
        case 0: value = OfAnotherKind(value, parameter); break;
        case 1: value = AnotherNumber(value, parameter); break;
        case 2: value = OfAnotherLength(value, parameter); break;
        case 3:
            if (slot.parent && slot.parent->Contains(slot.key)) {
                const StoredValue moved = value;
                const std::string renamed = parameter % 2 ? slot.key + "x" : slot.key.substr(0, slot.key.size() / 2);
                slot.parent->Remove(slot.key);
                slot.parent->Set(renamed, moved);
            }
            break;
        case 4:
            if (value.As<std::string>()) value = parameter % 2 ? "unknown" : "";
            break;
        case 5:
            // Another value of the same file where this one was: a building's name, a whole dictionary.
            value = Storage::CloneObject(*slots[(step >> 13) % slots.size()].value);
            break;
        default:
            if (slot.parent && slot.parent->Contains(slot.key)) slot.parent->Remove(slot.key);
            break;
        }
    }

    template <class T>
    static T Clamped(double number) {
        if (!std::isfinite(number)) return 0;
        if (number <= double(std::numeric_limits<T>::lowest())) return std::numeric_limits<T>::lowest();
        if (number >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
        return T(number);
    }

    static StoredValue OfAnotherKind(const StoredValue& value, std::uint8_t parameter) {
        double number = 0;
        value.Visit([&]<class T>(const T& payload) {
            if constexpr (std::is_arithmetic_v<T>) number = double(payload);
        });
        switch (parameter % 10) {
        case 0: return nullptr;
        case 1: return number != 0;
        case 2: return float(number);
        case 3: return number;
        case 4: return Clamped<std::int64_t>(number);
        case 5: return Clamped<std::int32_t>(number);
        case 6: return Clamped<std::int16_t>(number);
        case 7: return std::to_string(number);
        case 8: return std::make_shared<StoredDictionary>();
        default: return std::make_shared<StoredList>();
        }
    }

    static StoredValue AnotherNumber(const StoredValue& value, std::uint8_t parameter) {
        constexpr double Candidates[] = {
            0, -1, 1, 2, 1e30, -1e30, 1e9, -1e9, 65536, 2147483647.0, -2147483648.0, 1 << 30, 0.5, 1e-30, 1e15, -7};
        double number = Candidates[parameter % 16];
        if (parameter >= 16) number = parameter % 2 ? std::numeric_limits<double>::quiet_NaN() : INFINITY;
        return value.Visit([&]<class T>(const T& payload) -> StoredValue {
            if constexpr (std::same_as<T, bool>) {
                return !payload;
            } else if constexpr (std::is_floating_point_v<T>) {
                return T(number);
            } else if constexpr (std::is_integral_v<T>) {
                return std::isfinite(number) ? Clamped<T>(number) : std::numeric_limits<T>::max();
            } else {
                return value;
            }
        });
    }

    static StoredValue OfAnotherLength(const StoredValue& value, std::uint8_t parameter) {
        if (const std::string* text = value.As<std::string>()) {
            return parameter % 2 ? text->substr(0, text->size() / 2) : *text + std::string(parameter * 97, 'x');
        }
        if (const auto* list = value.As<ListPtr>()) {
            auto changed = std::make_shared<StoredList>(**list);
            if (parameter % 3 == 0) {
                changed->clear();
            } else if (parameter % 3 == 1 && !changed->empty()) {
                changed->pop_back();
            } else {
                for (const StoredValue& item : **list) changed->push_back(item);
            }
            return changed;
        }
        if (const auto* dictionary = value.As<DictionaryPtr>()) {
            if (parameter % 2) return std::make_shared<StoredDictionary>();
        }
        return value;
    }

    static void ChangeByte(std::string& bytes, std::uint32_t step) {
        if (bytes.empty()) return;
        const std::size_t at = (step >> 3) % bytes.size();
        switch (step % 4) {
        case 0: bytes[at] ^= char(1 << (step >> 2 & 7)); break;
        case 1: bytes.resize(at); break;
        case 2: bytes.erase(at, 1); break;
        default: bytes.insert(at, 1, char(step >> 11)); break;
        }
    }

    void Check(std::string_view doing) {
        for (const LogEntry& entry : log) {
            if (entry.level == LogLevel::Exception) Fail(std::string(doing) + ": " + entry.text);
        }
        log.clear();
    }

    [[noreturn]] void Fail(const std::string& why) const {
        std::fprintf(stderr, "%s\n", why.c_str());
        for (const LogEntry& entry : log) std::fprintf(stderr, "  logged: %s\n", entry.text.c_str());
        std::abort();
    }

    Configuration _configuration;
    Player _player{*this};
    Files _sound;
    std::vector<std::filesystem::path> _names;
};

} // namespace
} // namespace Mevo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Mevo::TownFuzzer fuzzer;
    fuzzer.Run(data, size);
    return 0;
}
