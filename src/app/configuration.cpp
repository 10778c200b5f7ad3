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

ServiceSettings Configuration::Services() const {
    const auto address = [this](std::string_view key) {
        std::string url = Get(key);
        if (url.ends_with('/')) url.pop_back();
        if (url.empty() || ServiceSettings::IsAcceptableAddress(url)) return url;
        throw std::runtime_error(fmt::format("\"{}\" must be https://host[:port], or http:// on loopback", key));
    };
    return {.gameServicesUrl = address("gameServicesUrl"),
            .analyticsUrl = address("analyticsUrl"),
            .crossPromoUrl = address("crossPromoUrl"),
            .remoteConfigUrl = address("remoteConfigUrl"),
            .attributionAppToken = Get("attributionAppToken"),
            .termsUrl = Get("termsUrl"),
            .privacyUrl = Get("privacyUrl"),
            .helpUrl = Get("helpUrl"),
            .feedbackAddress = Get("feedbackAddress"),
            .storeUrl = Get("storeUrl")};
}

} // namespace Mevo
