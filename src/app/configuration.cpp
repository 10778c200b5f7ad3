#include "app/configuration.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace Mevo {

void Configuration::Overlay(const std::filesystem::path& file) {
    const auto unreadable = [&](std::string_view why) {
        return std::runtime_error(fmt::format("cannot read the configuration {}: {}", file.string(), why));
    };
    std::ifstream stream(file);
    if (!stream || std::filesystem::is_directory(file)) throw unreadable("it cannot be opened");
    const auto settings = nlohmann::json::parse(stream, nullptr, false);
    if (!settings.is_object()) throw unreadable("it is not a JSON object");
    for (const auto& [key, value] : settings.items()) {
        if (!value.is_string()) throw unreadable(fmt::format("\"{}\" is not a text", key));
        Set(key, value.get<std::string>());
    }
}

std::string Configuration::Get(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? std::string() : found->second;
}

} // namespace Mevo
