/*
 * Checks how Properties turns balance text and overrides into typed objects. Most tests pass text
 * through Load, which installs it as the balance and builds a Properties from it, then look
 * objects up by name or kind and compare prices, times and rewards. The later ones also cover
 * which overrides are refused, when Properties::Shared hands out the same balance again, and which
 * objects balances have in common. Logged errors and warnings are part of the expected result, and
 * taking them between steps ties each message to the step that caused it.
 */
#include "engine/support/engine_test.h"
#include "properties/objects/building_material_properties.h"
#include "properties/properties.h"
#include "properties/support/test_balance.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using enum CurrencyType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

std::string Joined(const auto& values) {
    return fmt::format("{}", fmt::join(values, " "));
}

// Dereferences every element, so the list must not contain null.
std::string NamesOf(const auto& objects) {
    std::vector<std::string> names;
    for (const auto* object : objects) names.push_back(object->BaseKey());
    return Joined(names);
}

class Registry : public EngineTest {
protected:
    static Properties Load(std::string text, PropertyMap overrides = {}) {
        UseBalance(std::move(text));
        return {std::move(overrides), 0};
    }

    /// The lines of a building that logs no error.
    static std::string Building(std::string_view name, std::string_view type, int unlockLevel = 1, int happiness = 1) {
        // The constructionXP line is needed because a building without it logs an error, as the
        // test of the bare building shows.
        return fmt::format("{0}.type={1}\n{0}.unlockLevel={2}\n{0}.envPoints={3}\n{0}.constructionXP=1\n", name, type,
                           unlockLevel, happiness);
    }
};

// A list of names gives one entry per name in the same order, with null where no object can be
// had. The expansion is the same pointer both times, so it was built once. Asking for an existing
// object as the wrong type also gives null, with an error of its own.
TEST_F(Registry, BuildsEachObjectOnceAndReportsWhatItCannot) {
    const auto balance = Load("e.type=expansion\nuntyped.x=1\nwood.type=buildingMaterial");
    const auto* expansion = balance.GetProperties<ExpansionProperties>("e");
    EXPECT_THAT(balance.GetProperties<ExpansionProperties>(Properties::Names{"absent", "e", "untyped", "wood"}),
                ElementsAre(nullptr, expansion, nullptr, nullptr));
    EXPECT_THAT(TakeProblems(), ElementsAre("Properties object with base key 'absent' does not exist.",
                                            "Properties object with base key 'untyped' is missing 'type' field.",
                                            "Unknown type: wood.type = buildingMaterial"));
    EXPECT_EQ(balance.GetProperties<BuildingProperties>("e"), nullptr);
    EXPECT_THAT(TakeProblems(),
                ElementsAre("Properties object with base key 'e' is of the type 'expansion', which does "
                            "not serve here."));
}

// The text lists tree, shop, well, villa and hut, yet the result is grouped by kind: residential,
// community, commercial, then decorations. The override makes hut residential, and it follows
// villa because villa comes first in the text. BuildingsUnlockedAt puts decorations first instead,
// and leaves out villa, which unlocks at level 2.
TEST_F(Registry, ListsFollowKindThenResourceOrder) {
    const auto balance =
        Load(Building("tree", "decorations") + Building("shop", "commercial") + Building("well", "community") +
                 Building("villa", "residential", 2) + Building("hut", "commercial"),
             {{"hut.type", "residential"}});
    EXPECT_EQ(NamesOf(balance.BuildingProperties()), "villa hut well shop tree");
    EXPECT_EQ(NamesOf(balance.DecorationlessBuildingProperties()), "villa hut well shop");
    EXPECT_EQ(NamesOf(balance.HappinessBuildingProperties()), "well tree");
    EXPECT_EQ(NamesOf(balance.BuildingsUnlockedAt(1)), "tree hut well shop");
    const auto isLate = [](const BuildingProperties& building) { return building.UnlockLevel() > 1; };
    EXPECT_EQ(NamesOf(balance.GetProperties<BuildingProperties>(balance.ResidentialBuildingNames(), isLate)), "villa");
}

// A lower unlock level comes first, so abbey is last despite its happiness of 9. Within level 1,
// well leads with 5 against 3. The tie goes by name without regard to case: comparing bytes would
// put "Bath" before "arch".
TEST_F(Registry, TheShopSortsByLevelHappinessAndName) {
    const auto balance = Load(Building("abbey", "community", 2, 9) + Building("Bath", "community", 1, 3) +
                              Building("arch", "community", 1, 3) + Building("well", "community", 1, 5));
    EXPECT_EQ(NamesOf(Properties::SortBuildingByUnlockLevel(balance.CommunityBuildingProperties())),
              "well arch Bath abbey");
}

TEST_F(Registry, ADurationFindsItsBandOrTheLongest) {
    const auto balance =
        Load("long.type=upspeed\nlong.cost=gold,9\nlong.minTimeRemainingSeconds=60\nlong.maxTimeRemainingSeconds=3600\n"
             "short.type=upspeed\nshort.cost=gold,1\nshort.maxTimeRemainingSeconds=60");
    // The seconds must stay a double, since 59.9999999 as a float rounds to 60 and would land in
    // the long band. 60 itself costs 9. 5000 and -1 lie in no band, so they take the longest one
    // and log a warning.
    const std::pair<double, int> cases[] = {{0, 1}, {59.9999999, 1}, {60, 9}, {5000, 9}, {-1, 9}};
    for (const auto& [seconds, gold] : cases)
        EXPECT_EQ(balance.GetSpeedupProperties(seconds).Cost(), Currency(Gold, gold));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(HasSubstr("'5000' seconds"), HasSubstr("'-1' seconds")));
    // With no band at all the cost is zero gold, so callers still get a usable object.
    EXPECT_EQ(Load("").GetSpeedupProperties(10).Cost(), Currency(Gold, 0));
}

// Of all the absent values only constructionXP is reported; the others fall back silently. Without
// maxUpgrades the building has a single level, hence the one entry in PopulationIncrease.
TEST_F(Registry, ABareBuildingHasItsDefaults) {
    const auto balance = Load("hut.type=residential");
    const auto& hut = *balance.ResidentialBuildingProperties().front();
    EXPECT_THAT(TakeProblems(), ElementsAre("Failed to parse 'hut.constructionXP'"));
    EXPECT_EQ(hut.BuildingSize(), GridSize(2, 2));
    EXPECT_EQ(hut.ConstructionCost(), Currency(Cash, 1));
    EXPECT_EQ(hut.ConstructionGoldCost(), Currency(Gold, 2));
    EXPECT_EQ(hut.ConstructionTimeSeconds(), 0);
    EXPECT_EQ(hut.DemolishTimeSeconds(), 60);
    EXPECT_EQ(hut.StringReference(), "hut");
    EXPECT_EQ(hut.SurfaceType(), ElementType::Land);
    EXPECT_TRUE(hut.Moveable());
    EXPECT_THAT(hut.PopulationIncrease(), ElementsAre(1));
}

// Two upgrades make three levels, so each list holds three values, the first for the construction
// itself. The text ends with a line break, which lets tests append further lines directly.
constexpr const char* Shop = R"(
multipliers.commercialBuildingConstructionCostMultiplier = 1.15
shop.type = commercial
shop.sizeU = 3
shop.maxUpgrades = 2
shop.unlockLevel = 7
shop.surface = Beach
shop.checkForRoad = 1
shop.buildingMaterials = wood,2
shop.constructionTime = [5, 10, 20.5]
shop.constructionCash = [10, 0, 1000]
shop.constructionXP = [30, 51, 80]
shop.profitCash = [4, 0, 9]
shop.profitXP = [0, 5, 1]
shop.maxEmployees = [2, 3, 4]
)";

TEST_F(Registry, ABuildingDerivesItsPricesExperienceAndProfit) {
    const auto balance = Load(Shop);
    const auto& shop = *balance.CommercialBuildingProperties().front();
    // The multiplier 1.15 turns 10 into 11.5, which becomes 12, and 1000 into 1150. The middle
    // price of 0 is raised to the minimum of 1.
    EXPECT_EQ(Joined(shop.ConstructionUpgradeCost()), "{cash:12} {cash:1} {cash:1150}");
    EXPECT_EQ(shop.ConstructionGoldCost(), Currency(Gold, 4));
    // Nothing sets speedupXP, so it is derived from the construction XP of 30, 51 and 80. The
    // upgrades give half with the fraction dropped, 25 and 40, whereas the first level gives 10
    // rather than 15.
    EXPECT_EQ(Joined(shop.SpeedupXP()), "{xp:10} {xp:25} {xp:40}");
    // A zero amount is left out of a level's profit, so the first has no XP and the second no
    // cash.
    EXPECT_EQ(Joined(shop.Profit()), "{cash:4} {xp:5} {cash:9,xp:1}");
    EXPECT_EQ(shop.BuildingMaterials(), Currencies("wood", 2));
    // Only sizeU is given, so the other side keeps its default of 2.
    EXPECT_EQ(shop.BuildingSize(), GridSize(3, 2));
    EXPECT_EQ(shop.SurfaceType(), ElementType::Beach);
    EXPECT_TRUE(shop.CheckForRoad());
}

// A list that is too short repeats its last value, so times of 5 and 7 become 5, 7, 7. An empty
// list has nothing to repeat and falls back to defaults, 10 and 30 for the game's range and 1 per
// level for maxEmployees.
TEST_F(Registry, ShortListsArePaddedWithOneErrorEach) {
    const auto balance = Load(Shop + std::string("shop.speedupXP=1,2,3\ngame.populationIncreaseFastRangeSeconds="
                                                 "3\ngame.employeesIncreaseSlowRangeSeconds=[]"),
                              {{"shop.constructionTime", "5,7"},
                               {"shop.constructionCash", "20"},
                               {"shop.constructionXP", "x"},
                               {"shop.speedupXP", "4"},
                               {"shop.profitCash", "8"},
                               {"shop.maxEmployees", "[]"}});
    EXPECT_THAT(balance.GameProperties().PopulationIncreaseFastSeconds(), ElementsAre(3, 3));
    EXPECT_THAT(balance.GameProperties().EmployeesIncreaseSlowSeconds(), ElementsAre(10, 30));
    // These two errors belong to the game section. They are taken before the shop is asked for, so
    // that the shop's five can be checked separately below.
    EXPECT_THAT(TakeProblems(), SizeIs(2));

    const auto& shop = *balance.CommercialBuildingProperties().front();
    EXPECT_THAT(shop.ConstructionUpgradeTimeSeconds(), ElementsAre(5, 7, 7));
    // The repeated 20 goes through the multiplier as well: 20 times 1.15 is 23 on each level.
    EXPECT_EQ(Joined(shop.ConstructionUpgradeCost()), "{cash:23} {cash:23} {cash:23}");
    // The override "x" is no number, so the shipped values stay. It is refused rather than padded,
    // which is why constructionXP is missing from the errors below.
    EXPECT_EQ(Joined(shop.ConstructionXP()), "{xp:30} {xp:51} {xp:80}");
    EXPECT_EQ(Joined(shop.SpeedupXP()), "{xp:4} {xp:4} {xp:4}");
    EXPECT_EQ(Joined(shop.Profit()), "{cash:8} {cash:8,xp:5} {cash:8,xp:1}");
    EXPECT_THAT(shop.MaxEmployees(), ElementsAre(1, 1, 1));
    EXPECT_THAT(TakeProblems(),
                ElementsAre(HasSubstr("constructionTime"), HasSubstr("constructionCash"), HasSubstr("speedupXP"),
                            HasSubstr("profitCash"), HasSubstr("maxEmployees")));
}

// A value that the servers got wrong must not take the game further from the balance than ignoring it would.
TEST_F(Registry, AnOverrideThatIsNoValueOfItsPropertyKeepsTheShippedOne) {
    // 2000000000 fits into an int but is still refused, so reading as a number is not enough for
    // an upgrade count. MaxLevel stays at 2 in all three rounds.
    for (const char* upgrades : {"-1", "2000000000", "two"}) {
        const auto balance = Load(Shop, {{"shop.sizeU", "wide"},
                                         {"shop.maxUpgrades", upgrades},
                                         {"shop.checkForRoad", "yes"},
                                         {"shop.surface", "lava"},
                                         {"shop.buildingMaterials", "wood,2,stone,x"},
                                         {"shop.constructionCash", "[10, 0"},
                                         {"shop.unlockLevel", "3"}});
        const auto& shop = *balance.BuildingProperties().front();
        EXPECT_EQ(shop.BuildingSize(), GridSize(3, 2));
        EXPECT_EQ(shop.MaxLevel(), 2);
        EXPECT_TRUE(shop.CheckForRoad());
        EXPECT_EQ(shop.SurfaceType(), ElementType::Beach);
        // One bad amount discards the whole override; the valid "wood,2" at its start is not
        // merged in.
        EXPECT_EQ(shop.BuildingMaterials(), Currencies("wood", 2));
        EXPECT_EQ(Joined(shop.ConstructionUpgradeCost()), "{cash:12} {cash:1} {cash:1150}");
        // Overrides are judged one by one, so this valid one applies although the other six for
        // the same building are refused.
        EXPECT_EQ(shop.UnlockLevel(), 3);
        EXPECT_THAT(TakeProblems(), testing::IsEmpty());
        // Refused overrides are warnings and not errors, hence the empty list of problems above.
        // Six of the seven are reported.
        EXPECT_THAT(TakeLog(LogLevel::Warning), AllOf(SizeIs(6), Each(StartsWith("Ignoring the override 'shop."))));
    }
}

// The tutorial's building, the levels and an object's kind name other objects; a server cannot make them name the
// wrong ones, whose lookups would fail in every later start.
TEST_F(Registry, AnOverrideThatNamesNoObjectOfTheRightKindKeepsTheShippedOne) {
    const std::string text = Shop + Building("stall", "commercial") + Building("hut", "residential") +
                             "tutor.type=buildingTutorial\ntutor.buildingName=shop\nfar.type=expansion\n"
                             "game.xpLevels=one,two\none.xpNeeded=0\ntwo.xpNeeded=50\n";
    struct Case {
        PropertyMap overrides;
        const char* building;
        const char* levels;
        const char* hutType;
    };
    // An existing name is not enough: far is an expansion and hut is no level, so both are refused
    // as targets. Stall is commercial like shop and is accepted, as is a new order of the levels.
    // A kind may change from one building to another, residential to commercial, but not between
    // building and expansion. An empty list of levels is refused too.
    const Case cases[] = {
        {{{"tutor.buildingName", "far"}}, "shop", "one two", "residential"},
        {{{"tutor.buildingName", "nowhere"}, {"game.xpLevels", "one,hut"}}, "shop", "one two", "residential"},
        {{{"tutor.buildingName", "stall"}, {"game.xpLevels", "[two,one]"}}, "stall", "two one", "residential"},
        {{{"hut.type", "expansion"}, {"far.type", "residential"}, {"game.xpLevels", ""}},
         "shop",
         "one two",
         "residential"},
        {{{"hut.type", "commercial"}}, "shop", "one two", "commercial"},
    };
    for (const Case& each : cases) {
        const auto balance = Load(text, each.overrides);
        const auto* tutor = balance.GetProperties<BuildingTutorialProperties>("tutor");
        EXPECT_EQ(tutor->BuildingName(), each.building);
        EXPECT_NE(balance.GetProperties<CommercialBuildingProperties>(tutor->BuildingName()), nullptr);
        EXPECT_EQ(Joined(balance.GameProperties().LevelKeys()), each.levels);
        EXPECT_EQ(balance.GetProperties<BuildingProperties>("hut")->Type(), each.hutType);
        EXPECT_NE(balance.GetProperties<ExpansionProperties>("far"), nullptr);
        EXPECT_THAT(TakeProblems(), testing::IsEmpty());
        // Each also matches an empty log, so this does not demand a warning from the cases whose
        // overrides are accepted.
        EXPECT_THAT(TakeLog(LogLevel::Warning), Each(StartsWith("Ignoring the override")));
    }
}

// Every start and relaunch asks for the balance again. One that nobody holds any more is handed out again while its
// text and overrides stay the same; one that a game holds, with its level, never goes to a second.
TEST_F(Registry, IsBuiltAgainOnlyForAnotherTextOrOtherOverridesOrWhileItIsHeld) {
    UseBalance(Building("hut", "residential"));
    const auto unlockLevel = [](const std::shared_ptr<Properties>& balance) {
        return balance->GetProperties<BuildingProperties>("hut")->UnlockLevel();
    };
    auto plain = Properties::Shared({}, 0);
    // Kept for comparing addresses only and never dereferenced, because it does not own the
    // balance.
    const Properties* const first = plain.get();
    // Gives up the caller's only hold on the balance. Without this the next call would have to
    // build another one.
    plain.reset();
    plain = Properties::Shared({}, 0);
    EXPECT_EQ(plain.get(), first);
    // Here plain still holds the first balance, so the same arguments must give a different one.
    // Sharing it would let one game's level show up in another.
    EXPECT_NE(Properties::Shared({}, 0).get(), first);

    const auto overridden = Properties::Shared({{"hut.unlockLevel", "2"}}, 0);
    EXPECT_EQ(unlockLevel(overridden), 2);
    EXPECT_EQ(unlockLevel(plain), 1);
    plain.reset();
    // The text now says level 3, so the unheld balance with the same empty overrides must not be
    // handed out again.
    UseBalance(Building("hut", "residential", 3));
    EXPECT_EQ(unlockLevel(Properties::Shared({}, 0)), 3);
    // The override still wins over the new text, giving 2 and not 3.
    EXPECT_EQ(unlockLevel(Properties::Shared({{"hut.unlockLevel", "2"}}, 0)), 2);
}

// A start with the server's overrides builds again only what they change, and hands out the shipped balance's own
// objects for the rest: a building whose values, kind or multiplier change, and a tutorial, which reads its building.
TEST_F(Registry, OverridesBuildAgainOnlyTheObjectsThatTheyChange) {
    const std::string text = Shop + Building("hut", "residential") + Building("well", "community") +
                             "far.type=expansion\nfar.cashCost=5\nband.type=upspeed\nband.cost=gold,1\n"
                             "tutor.type=buildingTutorial\ntutor.buildingName=shop\n";
    UseBalance(text);
    const std::initializer_list<std::string_view> names = {"shop", "hut", "well", "far", "band", "tutor"};
    // Boils an object down to the values that the cases change, so that balances can be compared
    // by content as well as by address. The final cast is to a reference and throws for any type
    // not handled above it, so a new kind in names needs its own branch here.
    const auto summary = [](const Properties& balance, std::string_view name) {
        const auto* object = balance.GetProperties<BaseProperties>(name);
        if (const auto* building = dynamic_cast<const BuildingProperties*>(object))
            return fmt::format("{} {} {} {}", building->Type(), building->UnlockLevel(),
                               Joined(building->ConstructionUpgradeCost()),
                               Joined(building->ConstructionUpgradeTimeSeconds()));
        if (const auto* land = dynamic_cast<const ExpansionProperties*>(object)) return land->CashCost().ToString();
        if (const auto* band = dynamic_cast<const SpeedupProperties*>(object)) return band->Cost().ToString();
        return fmt::format("{}", dynamic_cast<const BuildingTutorialProperties&>(*object).ConstructionTimeSeconds());
    };
    const Properties plain({}, 0);
    // The resource has no game.present, so this override changes no object and is dropped without
    // a warning. Object addresses are compared with this balance below, while plain serves to show
    // that the values are the same.
    const Properties reference({{"game.present", "false"}}, 0);
    for (const std::string_view name : names) EXPECT_EQ(summary(reference, name), summary(plain, name)) << name;

    struct Case {
        PropertyMap overrides;
        // Names of the objects expected to be the very same instances as in reference, in the
        // order of names.
        const char* shared;
        const char* shop;
        const char* hut;
        const char* tutor;
        const char* commercial = "shop";
    };
    const char* const shop = "commercial 7 {cash:12} {cash:1} {cash:1150} 5 10 20.5";
    const char* const hut = "residential 1 {cash:1} 0";
    // The tutorial is in none of the shared lists, even when just hut changes. A new multiplier of
    // 2 prices the shop at 20, 1 and 2000, and rebuilds hut and well too, although hut's price
    // stays 1. Making hut commercial leaves shop shared and only extends the list of commercial
    // names. The refused level of -1 changes nothing, so hut is shared again.
    const Case cases[] = {
        {{{"hut.unlockLevel", "2"}}, "shop well far band", shop, "residential 2 {cash:1} 0", "5"},
        {{{"shop.constructionTime", "[9, 10, 20]"}},
         "hut well far band",
         "commercial 7 {cash:12} {cash:1} {cash:1150} 9 10 20",
         hut,
         "9"},
        {{{"multipliers.commercialBuildingConstructionCostMultiplier", "2"}},
         "far band",
         "commercial 7 {cash:20} {cash:1} {cash:2000} 5 10 20.5",
         hut,
         "5"},
        {{{"hut.type", "commercial"}}, "shop well far band", shop, "commercial 1 {cash:1} 0", "5", "shop hut"},
        {{{"hut.unlockLevel", "-1"}}, "shop hut well far band", shop, hut, "5"},
    };
    for (const Case& each : cases) {
        const Properties balance(each.overrides, 0);
        std::vector<std::string_view> shared;
        for (const std::string_view name : names) {
            const auto* object = balance.GetProperties<BaseProperties>(name);
            // A second lookup must return the same pointer, whether the object is shared or was
            // built for this balance.
            EXPECT_EQ(balance.GetProperties<BaseProperties>(name), object);
            if (object == reference.GetProperties<BaseProperties>(name)) shared.push_back(name);
        }
        EXPECT_EQ(Joined(shared), each.shared);
        EXPECT_EQ(summary(balance, "shop"), each.shop);
        EXPECT_EQ(summary(balance, "hut"), each.hut);
        EXPECT_EQ(summary(balance, "tutor"), each.tutor);
        EXPECT_EQ(Joined(balance.CommercialBuildingNames()), each.commercial);
    }
    // The log has gathered since the start of the test, so this also shows that no accepted
    // override caused a warning.
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(StartsWith("Ignoring the override 'hut.unlockLevel = -1'")));

    // The shipped objects follow the resource; a balance that read it before keeps what it read.
    const Properties before({{"hut.unlockLevel", "2"}}, 0);
    UseBalance(text + "far.xpGain=4\n");
    const Properties after({{"hut.unlockLevel", "2"}}, 0);
    EXPECT_EQ(after.GetProperties<ExpansionProperties>("far")->Rewards(), Currency(XP, 4));
    // This is the first time before is asked for far, well after the text was replaced, and it
    // still gives the old value of 0.
    EXPECT_EQ(before.GetProperties<ExpansionProperties>("far")->Rewards(), Currency(XP, 0));
}

// Levels count from 1 in the order of xpLevels, and none is current until SetLevel is called. At
// level 3 there is no next level and at level 1 no previous one, which shows as null. Asking
// directly for level 0 or 4 throws instead.
TEST_F(Registry, TheGameSectionTracksTheLevelsAroundThePlayer) {
    auto balance =
        Load("game.xpLevels=one,two,three\none.xpNeeded=0\ntwo.xpNeeded=50\ntwo.reward=gold,2\nthree.xpNeeded=200");
    auto& game = balance.GameProperties();
    EXPECT_EQ(game.CurrentLevelProperties(), nullptr);
    game.SetLevel(3);
    EXPECT_EQ(game.PreviousLevelProperties()->RewardReachingThisLevel(), Currencies(Gold, 2));
    EXPECT_EQ(game.CurrentLevelProperties()->XpNeededToReachThisLevel(), 200);
    EXPECT_EQ(game.NextLevelProperties(), nullptr);
    game.SetLevel(1);
    EXPECT_EQ(game.PreviousLevelProperties(), nullptr);
    EXPECT_EQ(game.NextLevelProperties()->XpNeededToReachThisLevel(), 50);
    for (const int level : {0, 4}) EXPECT_THROW(game.GetLevelProperties(level), std::out_of_range);
}

// Some keys differ from the methods that read them: StartHappiness reads startPopulationCap, and
// the cooldown after a promo popup reads cooldownPerGameAfterInterstitialInSeconds. Changing a key
// to match its method would stop existing balance text from being read.
TEST_F(Registry, FixedSectionsReadTheirKeysAsSpelt) {
    const auto balance = Load("game.startPopulationCap=40\ngame.maxVideoUpspeedCost=gold\n"
                              "game.videoAdProviderSequence=[networkvideo,Nope, OtherNetworkA]\n"
                              "crossPromo.mimimumUserIdlenessInSeconds=2\ncrossPromo.cooldownAfterInterstitial=3\n"
                              "crossPromo.cooldownPerGameAfterInterstitialInSeconds=4");
    const auto& game = balance.GameProperties();
    EXPECT_EQ(game.StartHappiness(), 40);
    // "gold" without an amount is no price, so the result is an empty Currency and an error.
    EXPECT_EQ(game.MaxVideoUpspeedCost(), Currency());
    EXPECT_EQ(game.SessionIdleSeconds(), std::numeric_limits<float>::max());
    // Names match regardless of case and of surrounding spaces. The unknown one is skipped and
    // reported with its index in the text, so the result is shorter than the list.
    EXPECT_THAT(game.VideoAdProviderSequence(),
                ElementsAre(AdProviderType::NetworkVideo, AdProviderType::OtherNetworkA));
    EXPECT_THAT(TakeProblems(),
                ElementsAre("Failed to parse 'game.maxVideoUpspeedCost'",
                            "Failed to parse provider 'Nope' (index 1) in game.videoAdProviderSequence."));
    EXPECT_EQ(balance.CrossPromoProperties().MimimumUserIdlenessInSeconds(), 2);
    EXPECT_EQ(balance.CrossPromoProperties().CooldownAfterInterstitialInSeconds(), 3);
    EXPECT_EQ(balance.CrossPromoProperties().CooldownPerGameAfterPromoPopupInSeconds(), 4);
}

TEST_F(Registry, ARewardPaysWhatItsListsReach) {
    const auto balance =
        Load("r.type=reward\nr.targetValues=10,50,100\nr.rewardCash=100\nr.rewardGold=1,2\nbare.type=reward");
    // Reward lists are not padded as a building's are. Cash has one value and gold two for three
    // targets, so the second step pays gold only and the third nothing.
    EXPECT_EQ(Joined(balance.RewardProperties()[0]->RewardCurrencies()), "{gold:1,cash:100} {gold:2} {}");
    EXPECT_THAT(balance.RewardProperties()[1]->RewardTargetValues(), ElementsAre(0));
}

TEST_F(Registry, LandAndStartLayout) {
    const auto balance =
        Load("e.type=expansion\ne.unlockMinutes=3\ne.xpGain=8\nb.type=startBuilding\nb.gridU=4\nb.isFlipped=true\n"
             "r.type=startRoad\nr.roadType=2\nx.type=startExpansion\nx.gridU=1\nx.gridV=2");
    const auto& expansion = *balance.ExpansionProperties().at(0);
    EXPECT_EQ(expansion.UnlockTimeSeconds(), 180);
    // Only xpGain is set, so the 20 gold and the 0 cash are defaults.
    EXPECT_EQ(Joined(std::array{expansion.Rewards(), expansion.GoldCost(), expansion.CashCost()}),
              "{xp:8} {gold:20} {cash:0}");
    // The absent gridV reads as -1.
    EXPECT_EQ(balance.StartBuildings().at(0)->Position(), GridIndex(4, -1));
    EXPECT_TRUE(balance.StartBuildings().at(0)->IsFlipped());
    EXPECT_EQ(balance.StartRoads().at(0)->RoadType(), RoadType::Path);
    EXPECT_EQ(balance.StartExpansions().at(0)->Index(), GridIndex(1, 2));
}

// The time is the first entry of the shop's constructionTime, 5, unless constructionSeconds is
// set. A name that does not exist gives 0, and so does the tutorial's own name, since it is no
// building. The two failures log different errors.
TEST_F(Registry, ATutorialTakesItsBuildingsTimeUnlessItHasItsOwn) {
    const auto seconds = [](std::string lines) {
        const auto balance = Load(Shop + ("t.type=buildingTutorial\n" + lines));
        return balance.GetProperties<BuildingTutorialProperties>("t")->ConstructionTimeSeconds();
    };
    EXPECT_EQ(seconds("t.buildingName=shop"), 5);
    EXPECT_EQ(seconds("t.buildingName=shop\nt.constructionSeconds=2"), 2);
    EXPECT_EQ(seconds("t.buildingName=absent"), 0);
    EXPECT_EQ(seconds("t.buildingName=t"), 0);
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("'absent' does not exist"), "Failed to parse 't.buildingName'"));
}

TEST_F(Registry, AMaterialsPriceAlwaysScalesFromItsBase) {
    const PropertiesDictionary dictionary(PropertyMap{{"wood.costGold", "3"}});
    BaseCurrencyProperties wood(dictionary, "wood");
    EXPECT_EQ(wood.StringReference(), "BELK_wood");
    wood.SetPurchaseCostMultiplier(0.1f);
    // 3 times 0.1 is 0.3, which is raised to the minimum price of 1.
    EXPECT_EQ(wood.PurchaseCost(), Currency(Gold, 1));
    wood.SetPurchaseCostMultiplier(2.5f);
    // 3 times 2.5 is 7.5, which becomes 8. Scaling the previous price of 1 instead would give far
    // less, so the base price has to be kept apart from the current one.
    EXPECT_EQ(wood.PurchaseCost(), Currency(Gold, 8));
}

} // namespace
} // namespace Mevo
