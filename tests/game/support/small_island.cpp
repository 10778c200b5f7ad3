/*
 * Writes the balance and the map of a small island as text and makes the models from them.
 * SmallBalance strings together the general rules, a block of common lines for each kind of
 * building, the land, street, reward and tutorial entries, and the lines particular to a kind.
 * UseSmallIsland appends the caller's lines and installs both resources; Build does this first and
 * then makes properties, balance and island, each from the ones before it. Place and ReachLevel
 * work on the result and need a Build beforehand.
 */
#include "game/support/small_island.h"

#include "engine/files/resources.h"
#include "game/economy/xp_level.h"
#include "game/rewards/reward_kinds.h"
#include "properties/support/test_balance.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Mevo {

namespace {

// There are three levels, so a start level of 9 keeps the balloon generator out of reach. The band
// runs to 9999 seconds, well past the longest duration below, 600.
constexpr const char* Rules = R"(
game.startCurrencies = cash,1000,gold,20
game.startPopulationCap = 10
game.xpLevels = level1,level2,level3
level1.xpNeeded = 0
level2.xpNeeded = 10000
level3.xpNeeded = 20000
balloonGenerator.startLevel = 9
band.type = upspeed
band.minTimeRemainingSeconds = 0
band.maxTimeRemainingSeconds = 9999
band.cost = gold,2
expansion1.type = expansion
expansion1.cashCost = 50
expansion1.goldCost = 5
)";

// {0} stands for the name and {1} for the type. One upgrade is allowed, which is why lists such as
// 100,200 have two entries.
constexpr const char* CommonLines = R"(
{0}.type = {1}
{0}.sizeU = 1
{0}.sizeV = 1
{0}.surface = land
{0}.checkForRoad = 1
{0}.maxFacilities = 2
{0}.maxUpgrades = 1
{0}.constructionCash = 100,50
{0}.constructionGold = 15
{0}.constructionTime = 100,200
{0}.constructionXP = 5,3
{0}.demolishTime = 300
)";

// The first number holds for the new building and the second after its upgrade: a house takes 4
// tenants, then 6.
constexpr const char* OwnLines = R"(
house.maxTenants = 4,6
villa.unlockLevel = 2
villa.maxTenants = 8,12
tower.unlockLevel = 3
tower.maxTenants = 20,30
shop.maxEmployees = 3,5
shop.profitCash = 100,200
shop.profitXP = 10,20
shop.profitTime = 600
hall.envPoints = 20,30
hall.buildingMaterials = cash,400
tree.envPoints = 2,7
)";

std::string SmallBalance() {
    std::string text = Rules;
    for (const auto& [name, type] : {std::pair{"house", "residential"},
                                     {"villa", "residential"},
                                     {"tower", "residential"},
                                     {"shop", "commercial"},
                                     {"hall", "community"},
                                     {"tree", "decorations"}})
        text += fmt::format(CommonLines, name, type);
    // Three blocks of 8 elements side by side make up the owned land, U from 0 to 23, and the
    // street below has one piece for each of these 24 columns.
    for (int block = 0; block < 3; ++block)
        text += fmt::format("land{0}.type = startExpansion\nland{0}.gridU = {0}\nland{0}.gridV = 0\n", block);
    for (int u = 0; u < 24; ++u)
        text +=
            fmt::format("road{0}.type = startRoad\nroad{0}.gridU = {0}\nroad{0}.gridV = 1\nroad{0}.roadType = {1}\n", u,
                        int(RoadType::Road));
    // The entries follow the list of reward kinds, so a new kind gets its lines without a change
    // here.
    for (const RewardKind& reward : RewardKinds())
        text += fmt::format("{0}.type = reward\n{0}.targetValues = 1000\n{0}.rewardGold = 1\n{0}.rewardCash = 1\n",
                            reward.name);
    for (const auto& [tutorial, building] :
         {std::pair{"residential", "house"}, {"decoration", "tree"}, {"commercial", "shop"}})
        text +=
            fmt::format("{0}Tutorial.type = buildingTutorial\n{0}Tutorial.buildingName = {1}\n", tutorial, building);
    return text + OwnLines;
}

} // namespace

void UseSmallIsland(const GridArray<ElementType>& surface, const std::string& balanceLines) {
    // The caller's lines come last, which lets them win over the same keys above.
    UseBalance(SmallBalance() + balanceLines);
    std::vector<int> elements;
    // The first index changes slowest: position 70 is the element {2, 6}.
    for (int position = 0; position < 32 * 32; ++position)
        elements.push_back(int(surface[{position / 32, position % 32}]));
    // The doubled braces come out as the single braces of the JSON text.
    Resources::Override("island", fmt::format(R"({{"width":8,"height":8,"elements":[{}]}})", fmt::join(elements, ",")));
}

void SmallIslandTest::Build(const std::string& balanceLines) {
    // The island was made from the properties and the balance that emplace destroys below, so it
    // has to go first.
    island.reset();
    UseSmallIsland(surface, balanceLines);
    props.emplace(PropertyMap{}, 0);
    balance.emplace(props->GameProperties(), stats);
    island = std::make_unique<Island>(CityContext{{*props, *balance, time}, stats, popups, notifications});
}

const BuildingProperties& SmallIslandTest::Kind(std::string_view name) const {
    return *props->GetProperties<BuildingProperties>(name);
}

// The road is taken as told and not worked out from the index. The reference returned is good for
// as long as the island keeps the building.
Building& SmallIslandTest::Place(std::string_view name, GridIndex index, ConstructionState state, bool hasRoad) {
    auto building = std::make_shared<Building>(Kind(name), state, index, false, hasRoad, *island);
    island->PlaceBuilding(building);
    return *building;
}

// Earns just what is missing: 20000 for level 3 from nothing, or 10000 from level 2. A level below
// the present one would make the amount negative.
void SmallIslandTest::ReachLevel(std::int64_t level) {
    const XPLevel& xp = balance->XPLevel();
    balance->EarnCurrencies(Currency(CurrencyType::XP, xp.GetXPNeeded(level) - balance->GetValue(CurrencyType::XP)),
                            nullptr);
}

} // namespace Mevo
