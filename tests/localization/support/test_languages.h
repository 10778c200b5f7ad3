// Puts a few small languages in the shipped ones' place.
#pragma once

#include "engine/files/resources.h"
#include "localization/localization.h"

#include <fmt/format.h>

#include <algorithm>

namespace Mevo {

struct TestLanguage {
    std::string identifier;
    std::string name;
    std::string texts;
};

/// Call it before the first use of Localization.
inline void UseLanguages(const std::vector<TestLanguage>& languages) {
    std::string list;
    for (const auto& [identifier, name, texts] : languages) {
        list += fmt::format("<Culture><Name>{0}</Name><Identifier>{1}</Identifier><TextAsset>{1}</TextAsset></Culture>",
                            name, identifier);
        Resources::Override(identifier, texts);
    }
    Resources::Override("Localization/Cultures", "<Cultures>" + list + "</Cultures>");
}

inline void Speak(std::string_view identifier) {
    const auto& cultures = Localization::AvailableCultures();
    Localization::SetCurrentCulture(
        cultures.at(std::ranges::find(cultures, identifier, &Culture::Identifier) - cultures.begin()));
}

} // namespace Mevo
