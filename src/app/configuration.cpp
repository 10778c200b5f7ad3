/*
 * Gathers settings as key and text pairs from JSON files laid over one another, then turns them
 * into service settings. Files are checked for kind, size and shape as they are read, but
 * addresses only when Services is called, so a later file can still replace an earlier one's
 * address.
 */
#include "app/configuration.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace Mevo {

void Configuration::Overlay(const std::filesystem::path& file) {
    const auto unreadable = [&](std::string_view why) {
        return std::runtime_error(fmt::format("cannot read the configuration {}: {}", file.string(), why));
    };
    // Checked before opening, since opening a pipe or a device for reading may wait for ever.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) throw unreadable("it cannot be opened");
    if (!std::filesystem::is_regular_file(status)) throw unreadable("it is not a regular file");
    const auto size = std::filesystem::file_size(file, error);
    if (error) throw unreadable("it cannot be opened");
    if (size > MaximumBytes) throw unreadable(fmt::format("it is larger than {} bytes", MaximumBytes));
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw unreadable("it cannot be opened");
    // Read no more than was allowed, even when the file grows in the meantime.
    std::string text(size + 1, '\0');
    stream.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(stream.gcount()));
    if (text.size() > MaximumBytes) throw unreadable(fmt::format("it is larger than {} bytes", MaximumBytes));
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next check catches both cases.
    const auto settings = nlohmann::json::parse(text, nullptr, false);
    if (!settings.is_object()) throw unreadable("it is not a JSON object");
    for (const auto& [key, value] : settings.items()) {
        if (!value.is_string()) throw unreadable(fmt::format("\"{}\" is not a text", key));
        // Replaces the value of a key already there; keys that this file doesn't name keep theirs.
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
    // Only these four go through the address check; the remaining texts are handed on as they were
    // set, empty when unset.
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
