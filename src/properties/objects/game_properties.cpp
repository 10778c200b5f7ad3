/*
 * Serves the properties of XP levels by number, holds those around the current level, and reads
 * number ranges and ad providers from the balance.
 */
#include "properties/objects/game_properties.h"

#include "engine/log/log.h"

#include <stdexcept>

namespace Mevo {

XPLevelProperties GameProperties::GetLevelProperties(std::int64_t level) const {
    // Levels count from 1 but the keys from 0, so level 1 reads _levelKeys[0]. Level 0 and
    // anything above MaxLevel() throw.
    if (level < 1 || level > MaxLevel()) {
        throw std::out_of_range(fmt::format("GameProperties Level '{}' is out of bounds.", level));
    }
    return {Dictionary(), _levelKeys[static_cast<std::size_t>(level - 1)]};
}

void GameProperties::SetLevel(int level) {
    const auto read = [this](int number) { return std::make_unique<XPLevelProperties>(GetLevelProperties(number)); };
    // The first level has no previous one and the last has no next one; those pointers are null,
    // so callers must test them.
    _previousLevelProperties = level >= 2 ? read(level - 1) : nullptr;
    _currentLevelProperties = read(level);
    _nextLevelProperties = level < MaxLevel() ? read(level + 1) : nullptr;
}

std::vector<float> GameProperties::GetRange(std::string_view key, const std::vector<float>& defaultValue) const {
    return Padded(key, GetProperty(key, defaultValue), 2, defaultValue);
}

std::vector<AdProviderType> GameProperties::GetProviders(std::string_view key) const {
    const auto names = GetProperty<std::vector<std::string>>(key, {});
    std::vector<AdProviderType> providers;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Unknown names are logged and left out, so the result can be shorter than the list, but
        // keeps its order.
        if (const auto provider = ParseAdProviderType(names[i])) {
            providers.push_back(*provider);
        } else {
            Log::Error("Failed to parse provider '{}' (index {}) in {}.{}.", names[i], i, BaseKey(), key);
        }
    }
    return providers;
}

} // namespace Mevo
