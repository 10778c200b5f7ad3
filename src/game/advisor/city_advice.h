// Works out what the town lacks most, and which building would help.
#pragma once

#include "localization/localized_string.h"

#include <cstdint>

namespace Mevo {

class Balance;
class BuildingProperties;
class Island;
class Properties;

/// What the advisor looks at.
struct CityFigures {
    static CityFigures Of(Island& island, const Balance& balance);

    std::int64_t level = 1;
    std::int64_t happiness = 0;
    std::int64_t populationCap = 0;
    std::int64_t population = 0;
    std::int64_t jobs = 0;
    /// Little room is left, and the next expansion is all but affordable.
    bool shouldExpand = false;
};

struct CityAdvice {
    enum class Topic { Build, Expand, Balanced, KeepGrowing };

    static CityAdvice For(const CityFigures& city, const Properties& properties);

    Topic topic = Topic::KeepGrowing;
    ILocalizedString text{};
    /// Only for the topic Build.
    const BuildingProperties* suggestedBuilding = nullptr;
};

} // namespace Mevo
