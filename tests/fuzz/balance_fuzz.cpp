// Reads any bytes as a balance, with overrides after the first zero byte, and builds every object in it.
#include "engine/support/engine_test.h"
#include "properties/properties.h"
#include "properties/support/test_balance.h"

#include <algorithm>
#include <cstdlib>

// Aborts when a building's level lists are too short, its cost is below 1, or a typed key yields
// no object of that type; other calls only have to return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mevo;
    // Built on the first input and kept for later ones, so the log must be emptied each run.
    static TestEngine engine;
    engine.log.clear();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a zero byte, npos is cut down to size and the overrides are empty. For "ab\0cd"
    // split is 2 and the overrides start at 3.
    const std::size_t split = std::min(input.find('\0'), size);
    UseBalance(std::string(input.substr(0, split)));
    Properties balance(Parser::ParsePropertyFileFormat(input.substr(std::min(split + 1, size))), 0);

    for (const auto* building : Properties::SortBuildingByUnlockLevel(balance.BuildingProperties())) {
        const std::size_t shortest =
            std::min({building->ConstructionUpgradeCost().size(), building->ConstructionXP().size(),
                      building->ConstructionUpgradeTimeSeconds().size(), building->SpeedupXP().size()});
        // Level MaxLevel itself needs an entry: a maximum of 3 takes four. A negative maximum
        // becomes huge in the cast and aborts too.
        if (shortest <= static_cast<std::size_t>(building->MaxLevel()) || building->ConstructionCost().Amount() < 1)
            std::abort();
    }
    for (const char* type : {Properties::ExpansionTypeKey, Properties::RewardTypeKey, Properties::StarterDealTypeKey,
                             Properties::StartBluidingTypeKey, Properties::StartRoadTypeKey,
                             Properties::StartExpansionTypeKey, Properties::BuildingTutorialTypeKey}) {
        for (const auto* object : balance.GetProperties<BaseProperties>(balance.GetBaseKeysWithType(type))) {
            if (!object || object->Type() != type) std::abort();
        }
    }
    balance.GetSpeedupProperties(60);
    for (int level = 1; level <= balance.GameProperties().MaxLevel(); ++level) balance.GameProperties().SetLevel(level);
    return 0;
}
