// The shipped balance, played by a plain-minded mayor who never spends gold and never taps a balloon.
#include "engine/support/engine_test.h"
#include "game/buildings/commercial_building.h"
#include "game/island/island.h"
#include "game/rewards/reward_manager.h"
#include "game/rewards/reward_progress.h"
#include "game/roads/road_builder.h"
#include "properties/properties.h"
#include "session/dravona.h"
#include "session/game.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace Mevo {
namespace {

constexpr double Minute = 60;
constexpr double Hour = 60 * Minute;

// Holds only references, so the game must outlive the mayor. His one memory between turns is
// _withoutRoom, which links the steps: a kind that found no plot makes land worth buying and keeps
// upgrades small until then.
class Mayor {
public:
    explicit Mayor(Game& game) : _game(game), _island(game.Island()), _balance(game.Balance()) {}

    /// Collects what is ready, and buys at most one thing.
    void TakeTurn() {
        // Collecting comes first so that the choice below already counts the new cash and any
        // level just reached.
        Collect();
        const Population& people = _island.Population();
        const Properties& props = _game.Props();
        // Happiness 20 with room for 30 people calls for happiness; happiness 30, room for 30 and
        // 40 jobs calls for homes; 40 of each calls for a business.
        const bool built = people.CurrentHappiness() < people.PopulationCap()
                               ? Build(props.HappinessBuildingProperties())
                           : people.PopulationCap() < people.TotalJobs() ? Build(props.ResidentialBuildingProperties())
                                                                         : Build(props.CommercialBuildingProperties());
        // Each step runs only if the one before it bought nothing, so an upgrade is the last
        // resort.
        if (!built && !Build(props.DecorationlessBuildingProperties()) && !BuyLand()) Upgrade();
    }

private:
    /// Streets run in one direction, with room for the widest building on either side.
    static bool IsStreet(int u) { return u % 9 == 8; }

    void Collect() {
        for (const auto& building : _island.Buildings()) {
            ConstructionSite& site = building->Construction();
            if (site.CanComplete() && site.CanSpendBuildingMaterials()) site.CompleteBuilding(false);
            if (building->Commercial()) building->Commercial()->CollectProfit({});
        }
        for (int index = 0; index < _game.RewardManager().RewardCount(); ++index) {
            RewardProgress& reward = _game.RewardManager().GetRewardProgress(index);
            if (reward.CanClaimReward()) reward.ClaimReward();
        }
        XPLevel& level = _balance.XPLevel();
        if (level.LastLevelRewarded() < level.Level()) {
            _balance.EarnCurrencies(level.Props()->RewardReachingThisLevel(), {});
            // Without this mark the same level would be paid again on the next turn.
            level.LevelRewarded(level.Level());
        }
    }

    /// The newest of these kinds that cash can buy.
    template <class Kind>
    bool Build(std::vector<const Kind*> kinds) {
        // The list is a copy, so sorting leaves the properties' own order alone. Kinds with the
        // same unlock level keep that order, which makes each run choose alike.
        std::ranges::stable_sort(kinds, std::greater(), &BuildingProperties::UnlockLevel);
        for (const BuildingProperties* kind : kinds) {
            // A kind that is too dear is passed over for an older one; he does not save up for it.
            if (kind->UnlockLevel() > _balance.XPLevel().Level() || kind->SurfaceType() != ElementType::Land ||
                _withoutRoom.contains(kind) || !_balance.CanSpendCurrencies(kind->ConstructionCost(), false) ||
                !_island.PriceOf(*kind).cost.IsMatchingName(CurrencyType::Cash))
                continue;
            if (const auto plot = FindPlot(*kind)) return _island.BuyAndPlaceBuilding(*kind, *plot, false) != nullptr;
            // Spares later turns the same search and tells BuyLand that room is short. The mark
            // holds until new land comes, since he never demolishes.
            _withoutRoom.insert(kind);
        }
        return false;
    }

    std::optional<GridIndex> FindPlot(const BuildingProperties& kind) const {
        const GridSize size = kind.BuildingSize();
        for (const auto& block : _island.Expander().Expansions())
            for (const GridIndex index : block->Area()) {
                // Column 8 of every nine is the street. A building 2 wide at column 6 covers 6 and
                // 7 (6 + 2 = 8) and fits; one 3 wide would cover the street (9 > 8).
                const bool blocksAStreet = index.U % 9 + size.U > 8;
                if (!blocksAStreet && _island.IsOpenArea(index, size, ElementType::Land) &&
                    _island.HasAdjacentRoad({index, size}) == kind.CheckForRoad())
                    return index;
            }
        return std::nullopt;
    }

    bool BuyLand() {
        const Expander& expander = _island.Expander();
        if (_withoutRoom.empty() || !expander.HasNextExpansion()) return false;
        const auto block =
            *std::ranges::max_element(expander.LockedExpansions(), {}, &Expansion::GetBuildableTileCount);
        if (!_balance.CanSpendCurrencies(block->GetCost(CurrencyType::Cash), false)) return false;
        block->Purchase(CurrencyType::Cash);
        _withoutRoom.clear();

        RoadBuilder& roads = _game.RoadBuilder();
        roads.EnableBuildMode(RoadType::Road);
        // Streets follow the island's own columns (8, 17, 26), not the block's, so those of
        // neighbouring blocks line up.
        for (const GridIndex index : block->Area())
            if (IsStreet(index.U)) roads.PlaceRoad(index);
        roads.DisableBuildMode();
        return true;
    }

    /// The cheapest, and only with small change while he saves for land.
    void Upgrade() {
        UpgradeLevel* cheapest = nullptr;
        // An exclusive limit that falls with each cheaper find. From 1000 cash he looks below 500,
        // or below 125 while some kind lacks room.
        std::int64_t lowestPrice = _balance.GetValue(CurrencyType::Cash) / (_withoutRoom.empty() ? 2 : 8);
        for (const auto& building : _island.Buildings()) {
            UpgradeLevel& level = building->UpgradeLevel();
            // At the top level there is no next price, and reading the entry at Level() + 1 would
            // run past the list.
            if (level.Level() == level.Props().MaxLevel()) continue;
            const std::int64_t price = level.Props().ConstructionUpgradeCost()[level.Level() + 1].Amount();
            if (price >= lowestPrice || !level.CanUpgrade()) continue;
            cheapest = &level;
            lowestPrice = price;
        }
        if (cheapest) cheapest->StartUpgrade();
    }

    Game& _game;
    Island& _island;
    Balance& _balance;
    std::set<const BuildingProperties*> _withoutRoom;
};

class Pacing : public EngineTest {
protected:
    Pacing() { dravona.LoadGame(); }

    std::int64_t Level() const { return dravona.Game().Balance().XPLevel().Level(); }
    std::int64_t XP() const { return dravona.Game().Balance().XPLevel().XP(); }

    void Pass(double seconds) {
        // The whole span is one jump with one tick, even the hours between visits, so the game has
        // to catch up in a single step.
        clock->Advance(seconds);
        dravona.Game().Time().AutoTick();
    }

    void Visit(Mayor& mayor, double seconds) {
        constexpr double SecondsPerTurn = 10;
        // A turn every ten seconds: 120 turns in the first sitting of 20 minutes, 30 in a visit of
        // 5.
        for (double played = 0; played < seconds; played += SecondsPerTurn) {
            mayor.TakeTurn();
            Pass(SecondsPerTurn);
        }
    }

    void Day(Mayor& mayor) {
        constexpr double VisitSeconds = 5 * Minute;
        // The gaps add up to 24 hours and include the visit itself, so visits start at hours 0, 4,
        // 9 and 13.
        for (const double hoursUntilNext : {4, 5, 4, 11}) {
            Visit(mayor, VisitSeconds);
            Pass(hoursUntilNext * Hour - VisitSeconds);
        }
    }

    Dravona dravona;
};

TEST_F(Pacing, TheFirstSittingReachesLevelFive) {
    Mayor mayor(dravona.Game());
    Visit(mayor, 20 * Minute);
    EXPECT_GE(Level(), 5);
    EXPECT_LE(Level(), 8);
}

TEST_F(Pacing, FourShortVisitsADayReachLevelTenInTwoDaysAndTheLastWithinNinety) {
    Mayor mayor(dravona.Game());
    int days = 0;
    while (Level() < 40 && days < 90) {
        const std::int64_t xpBefore = XP();
        Day(mayor);
        ++days;
        // Ends the test on the first day without progress instead of playing on to day 90.
        ASSERT_GT(XP(), xpBefore) << "stuck on day " << days;
        if (days == 2) {
            EXPECT_GE(Level(), 10);
        }
    }
    EXPECT_EQ(Level(), 40);
    EXPECT_GE(days, 45) << "the game is over too soon";
    fmt::print("Level {} after {} days, with {} buildings\n", Level(), days, dravona.Game().Island().BuildingCount());
}

} // namespace
} // namespace Mevo
