/*
 * Checks the grid's indices, areas, points and directions, mostly at edges, below zero and with
 * unusable values. Two enumerations are tested on EngineTest because their fallbacks are logged as
 * warnings.
 */
#include "engine/support/engine_test.h"
#include "persistence/storage/storage_dictionary.h"
#include "values/grid.h"
#include "values/store_product_category.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;
using namespace EnumExtentions;

std::vector<GridIndex> Elements(GridArea area) {
    return {area.begin(), area.end()};
}

TEST(GridIndex, LiesUnderItsPointAndKnowsItsNeighbours) {
    // Coordinates are rounded down, not towards zero, so -0.5 lies in column -1.
    EXPECT_EQ(GridIndex(GridPoint(-0.5f, 2.99f)), GridIndex(-1, 2));
    // A coordinate too large for an int has to give the invalid index, since converting it
    // directly would be undefined.
    EXPECT_TRUE(GridIndex(GridPoint(1e30f, 0)).IsInvalid());

    const GridIndex index(2, 3);
    // NW raises U and NE raises V, so NW_NE does both. In NW_SE, whose parts are opposite, NW
    // decides.
    const std::pair<Direction, GridIndex> neighbours[] = {
        {Direction::NW, {3, 3}},    {Direction::SE, {1, 3}},    {Direction::NE, {2, 4}},   {Direction::SW, {2, 2}},
        {Direction::NW_NE, {3, 4}}, {Direction::NW_SE, {3, 3}}, {Direction::None, {2, 3}},
    };
    for (const auto& [direction, neighbour] : neighbours) EXPECT_EQ(index.GetNeighbor(direction), neighbour);
    EXPECT_TRUE(index.IsNeighbor({2, 2}));
    // Neighbours share a side; touching at a corner is not enough.
    EXPECT_FALSE(index.IsNeighbor({3, 4}));
    EXPECT_FALSE(index.IsNeighbor(index));
}

TEST(GridIndex, IsStoredAsUAndV) {
    const StorageDictionary stored = GridIndex(4, 7).Serialize();
    EXPECT_EQ(stored.Get<int>("U"), 4);
    EXPECT_EQ(GridIndex(stored), GridIndex(4, 7));
    // Missing values give the invalid index and not (0, 0), which is a real place.
    EXPECT_EQ(GridIndex(StorageDictionary()), GridIndex::Invalid());
}

TEST(GridArea, ContainsAndOverlapsUpToItsEdges) {
    const GridArea area({0, 0}, {4, 3});
    // The area covers U 0 to 3 and V 0 to 2. A 2 x 2 block at (2, 1) just fits, while a block two
    // wide at U 3 would reach 4.
    EXPECT_TRUE(area.IsWithinBounds(2, 1, 2, 2));
    EXPECT_FALSE(area.IsWithinBounds(3, 1, 2, 1));
    EXPECT_FALSE(area.IsWithinBounds(1, 2, 1, 2));
    EXPECT_TRUE(area.IsOverlapping(3, 2, 2, 2));
    EXPECT_FALSE(area.IsOverlapping(4, 0));
    EXPECT_FALSE(area.IsOverlapping(0, 3));
    // Covers U -2 and -1, so it only touches the edge at 0.
    EXPECT_FALSE(area.IsOverlapping(-2, 0, 2, 1));
    EXPECT_TRUE(area.IsOverlapping(GridArea({-1, -1}, {2, 2})));

    const GridArea aroundOrigin({-4, -4}, {8, 8});
    EXPECT_TRUE(aroundOrigin.IsWithinBounds(-1, -1));
    // The same pair passes as plain coordinates above but is refused as a GridIndex.
    EXPECT_FALSE(aroundOrigin.IsWithinBounds(GridIndex(-1, -1)));
    EXPECT_FALSE(aroundOrigin.IsOverlapping(GridPoint(-0.1f, 0)));
}

TEST(GridArea, IsWalkedRowByRow) {
    EXPECT_EQ(Elements({{1, 5}, {2, 2}}), (std::vector<GridIndex>{{1, 5}, {2, 5}, {1, 6}, {2, 6}}));
    // For -1 x -1 the product is 1, so a cell count taken from the product alone would not show
    // that the area is empty.
    for (const GridSize size : {GridSize(0, 3), GridSize(3, 0), GridSize(-1, -1)}) {
        EXPECT_THAT(Elements({{1, 1}, size}), testing::IsEmpty());
    }
}

TEST(GridPoint, Geometry) {
    const GridArea area({3, 4}, {3, 2});
    EXPECT_EQ(area.Center(), GridPoint(4.5f, 5));
    EXPECT_EQ(area.Top(), GridPoint(6, 6));
    EXPECT_EQ(area.ToString(), "((3, 4);(3x2))");
    EXPECT_EQ(GridPoint::Lerp({0, 2}, {4, 6}, 0.25f), GridPoint(1, 3));
    // The factor is limited to 1, so 1.5 ends at the second point.
    EXPECT_EQ(GridPoint::Lerp({0, 2}, {4, 6}, 1.5f), GridPoint(4, 6));
    // The divisor is slightly more than the length of 5, and a point without length stays as it
    // is.
    EXPECT_EQ(GridPoint(3, 4).Normalized(), GridPoint(3, 4) / 5.00005f);
    EXPECT_EQ(GridPoint().Normalized(), GridPoint());
}

TEST(Direction, SpiralWidensClockwise) {
    Direction direction = Direction::SE;
    GridIndex at;
    int length = 0;
    int maxLength = 1;
    std::vector<GridIndex> visited;
    while (visited.size() < 10) {
        // The call moves the position and updates both lengths, so the same variables must be
        // passed each time. With steps of 1 in U and 10 in V, the runs are 1, 1, 2, 2 and 3 steps
        // long, and the tenth visit begins the next run.
        direction = CalculateNext(direction, at.U, at.V, length, maxLength, 1, 10);
        visited.push_back(at);
    }
    EXPECT_EQ(visited,
              (std::vector<GridIndex>{
                  {-1, 0}, {-1, -10}, {0, -10}, {1, -10}, {1, 0}, {1, 10}, {0, 10}, {-1, 10}, {-2, 10}, {-2, 0}}));
}

using Enumerations = EngineTest;

TEST_F(Enumerations, WarnAboutValuesThatHaveNoCounterpart) {
    EXPECT_EQ(Previous(Direction::NE), Direction::NW);
    EXPECT_TRUE(IsOpposite(Direction::SE, Direction::NW));
    EXPECT_EQ(Opposite(Direction::None), Direction::None);
    EXPECT_EQ(Next(Direction::SE_NE), Direction::None);
    EXPECT_EQ(ToSalesCategory(StoreProductCategory::ShopComboDealGold), StoreProductCategory::ShopSaleComboDealGold);
    EXPECT_EQ(ToSalesCategory(StoreProductCategory::StarterDeals), StoreProductCategory::Unknown);
    // Exactly two warnings are expected, so the opposite of None gives None without one.
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre("Missing Next case for 'SE_NE'", "Missing Sales Category mapping for StarterDeals"));
}

} // namespace
} // namespace Mevo
