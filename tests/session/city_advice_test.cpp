/*
 * Feeds a table of city figures to the advice and compares the topic and the suggested building,
 * row by row, using the small town's properties.
 */
#include "game/advisor/city_advice.h"
#include "properties/properties.h"
#include "session/support/small_town.h"

namespace Mevo {
namespace {

using Advisor = SmallTownTest;

TEST_F(Advisor, NamesTheSmallestUnlockedBuildingThatFillsTheGap) {
    using enum CityAdvice::Topic;
    struct Case {
        CityFigures city;
        CityAdvice::Topic topic;
        std::string building;
    };
    // Several neighbouring rows differ by one figure to pin a limit. Happiness 95 still asks for a
    // hall although expansion is due, and 96 lets the expansion through. At level 3 with a cap of
    // 10, 14 jobs call for a house and 15 for a villa.
    const Case cases[] = {
        {{}, Build, "tree"},
        {{.happiness = 95, .populationCap = 100, .jobs = 100, .shouldExpand = true}, Build, "hall"},
        {{.happiness = 96, .populationCap = 100, .jobs = 100, .shouldExpand = true}, Expand, ""},
        {{.happiness = 96, .populationCap = 100, .jobs = 100}, Balanced, ""},
        {{.happiness = 100, .populationCap = 100, .jobs = 99}, Build, "shop"},
        {{.level = 3, .happiness = 10, .populationCap = 10, .jobs = 14}, Build, "house"},
        {{.level = 3, .happiness = 10, .populationCap = 10, .jobs = 15}, Build, "villa"},
        {{.level = 3, .happiness = 99, .populationCap = 10, .jobs = 10}, Build, "tower"},
        {{.level = 2, .happiness = 99, .populationCap = 10, .jobs = 10}, Build, "villa"},
        {{.level = 0, .happiness = 10, .populationCap = 10}, KeepGrowing, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        const auto advice = CityAdvice::For(each.city, TheGame().Props());
        EXPECT_EQ(advice.topic, each.topic);
        // Advice without a building compares as an empty name.
        EXPECT_EQ(advice.suggestedBuilding ? advice.suggestedBuilding->BuildingName() : "", each.building);
    }
}

} // namespace
} // namespace Mevo
