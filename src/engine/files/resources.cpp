/*
 * Finds the game's texts by name, first among the overrides kept in States and then in the content
 * folder's "text" folder. Files are read anew at each call, so nothing is cached here.
 * FindContentFolder stands apart and looks for the content folder around the executable.
 */
#include "engine/files/resources.h"

#include "engine/engine_setup.h"
#include "engine/handed.h"
#include "engine/states.h"

#include <fstream>
#include <map>

namespace Mevo::Resources {

namespace {

struct Overrides {
    std::map<std::string, std::optional<std::string>, std::less<>> texts;
};

std::optional<std::string> Read(std::string_view name) {
    const auto& overrides = Handed<States>::Get().State<Overrides>().texts;
    // An override that holds nothing hides the file of that name, which then reads as missing.
    if (const auto found = overrides.find(name); found != overrides.end()) return found->second;
    // The bare name goes first, so "a.json" is found as it stands, while "a" falls through to
    // "a.txt", "a.json" and "a.xml".
    for (const char* ending : {"", ".txt", ".json", ".xml"}) {
        const auto path = Handed<const EngineSetup>::Get().contentFolder / "text" / (std::string(name) + ending);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        // Read whole into a text of its own size: a start reads the balance and the terrain, hundreds of kB.
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        // Opened at its end, so the position is the size; -1 stands for a failure and moves on to
        // the next ending.
        const std::streamoff size = file ? std::streamoff(file.tellg()) : -1;
        if (size < 0) continue;
        std::string text(static_cast<std::size_t>(size), '\0');
        if (!file.seekg(0).read(text.data(), size)) continue;
        return text;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> Text(std::string_view name) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    auto text = Read(name);
    if (text && text->starts_with(ByteOrderMark)) text->erase(0, ByteOrderMark.size());
    return text;
}

void Override(std::string name, std::optional<std::string> text) {
    Handed<States>::Get().State<Overrides>().texts[std::move(name)] = std::move(text);
}

std::filesystem::path FindContentFolder() {
    std::error_code error;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    // For an executable in /usr/bin the second place gives /usr/share/tarnholm/content. A folder
    // counts only when it holds config.json.
    for (const char* place : {"content", "../share/tarnholm/content", "../../content"})
        if (std::filesystem::exists(folder / place / "config.json", error)) return (folder / place).lexically_normal();
    return {};
}

} // namespace Mevo::Resources
