/*
 * Tests the island's grid, the terrain file that it is read from and the paths of road agents over
 * single tiles. The grid holds pointers to objects that live elsewhere and follows their moves,
 * refusing a move that breaks its rules. Terrain texts are put in place as overridden resources
 * and read back as surfaces and picture layers. The road test compares each pair of entering and
 * leaving directions with a table of lengths.
 */
#include "engine/files/resources.h"
#include "engine/support/engine_test.h"
#include "game/buildings/preview_grid_object.h"
#include "game/grid/isometric_grid.h"
#include "game/grid/tiles_file.h"
#include "game/traffic/road_agent_path.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;
using enum ElementType;

/// Four by four elements of land, but for water at (3, 0) and open sea at (3, 3).
class Grid : public EngineTest {
protected:
    static GridArray<ElementType> Surface() {
        GridArray<ElementType> elements({4, 4}, Land);
        elements[{3, 0}] = Water;
        elements[{3, 3}] = None;
        return elements;
    }

    // Both objects are declared before the grid, which gets pointers to them, so they are
    // destroyed after it.
    PreviewGridObject big{Land, {{0, 0}, {2, 2}}, false};
    PreviewGridObject small{Land, {{0, 3}, {1, 1}}, false};
    IsometricGrid grid{Surface(), std::array<IGridObject*, 2>{&big, &small}};
};

TEST_F(Grid, LeavesOutWhatDoesNotFit) {
    // In order: the first area reaches x = 4, the second starts at x = -1, the third covers the
    // water at (3, 0), and the fourth shares (1, 1) with the big object.
    for (const auto& [area, complaint] : {std::pair{GridArea({3, 1}, {2, 1}), "out of bounds"},
                                          {{{-1, 2}, {2, 1}}, "out of bounds"},
                                          {{{2, 0}, {2, 1}}, "non-buildable"},
                                          {{{1, 1}, {2, 2}}, "overlaps"}}) {
        PreviewGridObject misfit(Land, area, false);
        // The misfit lives for one round of the loop, so a grid that kept it after complaining
        // would be left with a dangling pointer.
        grid.AddGridObject(misfit);
        EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr(complaint))) << area;
    }
    EXPECT_THAT(grid.GetInArea(grid.Area()), ElementsAre(&big, &small));
    EXPECT_TRUE(grid.IsOpenArea({2, 0}, {2, 2}, None)) << "any surface will do";
    EXPECT_FALSE(grid.IsOpenArea({2, 2}, {2, 2}, None)) << "but the open sea is none";
    // A point just outside must round down to index -1; cutting off the fraction would give 0 and
    // find the big object.
    EXPECT_EQ(grid.FindGridObject(GridPoint(-0.2f, 0.5f)), nullptr);
}

TEST_F(Grid, FollowsALegalMoveAndKeepsTheOldPlaceAfterAnIllegalOne) {
    big.MoveTo({0, 1});
    EXPECT_TRUE(grid.IsOpenArea({0, 0}, {2, 1}, Land));
    // At (0, 2) the object would cover (0, 3), where the small one stands. The throw must leave
    // the grid as it was, so (1, 1), which belongs to the old place alone, still finds it.
    EXPECT_THROW(big.MoveTo({0, 2}), std::invalid_argument);
    EXPECT_EQ(grid.FindGridObject(GridIndex(1, 1)), &big);

    grid.RemoveGridObject(big);
    // Once removed, the object moves without the grid following it, and removing it again is a
    // logged problem, not an exception.
    big.MoveTo({1, 1});
    EXPECT_THAT(grid.GetInArea(grid.Area()), ElementsAre(&small));
    grid.RemoveGridObject(big);
    EXPECT_THAT(TakeProblems(), ElementsAre(StartsWith("Grid does not contain")));
}

class Terrain : public EngineTest {
protected:
    static TilesFile Read(const std::string& json) {
        Resources::Override("terrain", json);
        return TilesFile("terrain");
    }
};

TEST_F(Terrain, IsReadRowByRowAndTheRestIsWater) {
    // One tile is four elements wide, so the 16 elements get six values: four fill the first row
    // and two begin the next. The 3.9 is cut to 3; rounded, it would be 4, which is refused as a
    // surface.
    const auto elements = Read(R"({"width":1,"height":1,"elements":[-1,1,0,0,3.9,2]})").GridElements();
    ASSERT_EQ(elements.Size(), GridSize(4, 4));
    EXPECT_THAT((std::array{elements[{0, 0}], elements[{0, 1}], elements[{1, 0}], elements[{1, 1}], elements[{3, 3}]}),
                ElementsAre(None, Shore, Land, Beach, Water));
}

TEST_F(Terrain, EveryDefectIsRefused) {
    // A grid of 4 × 4 ends at element 15, so the seventeenth value, element 16, is one too many
    // even though it is a valid surface.
    for (const auto& [json, complaint] : {
             std::pair{"[1]", "not an object"},
             {R"({"height":1,"elements":[]})", "Json file does not contain width field!"},
             {R"({"width":"1","height":1,"elements":[]})", "Json file  has unexpected type in width field!"},
             {R"({"width":1,"height":1,"elements":3})", "Json file has unexpected type in elements field!"},
             {R"({"width":1,"height":2,"elements":[]})", "square"},
             {R"({"width":1,"height":1,"elements":[4]})", "Element 0"},
             {R"({"width":1,"height":1,"elements":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})", "Element 16"},
         })
        EXPECT_THAT([text = json] { Read(text); }, ThrowsMessage<std::runtime_error>(HasSubstr(complaint))) << json;

    // A missing file, unlike a defective one, gives an empty terrain and a logged problem instead
    // of an exception.
    EXPECT_EQ(TilesFile("nowhere").Width(), 0);
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("nowhere.json")));
}

// The picture layers come from the terrain's text as it is now, which is decoded once for as long as it stays the same.
TEST_F(Terrain, GivesThePictureLayersOfItsTextAsItIsNow) {
    // A number in a layer's data is one more than the key of its tile: 1 picks the properties
    // under "0", and 0 means no tile.
    const auto text = [](std::string_view mesh) {
        return fmt::format(R"({{"width":1,"height":1,"elements":[],
            "tilesets":[{{"tileproperties":{{"0":{{"meshName":"{}"}}}}}}],
            "layers":[{{"name":"Land","data":[1]}},{{"name":"Water","data":[0]}}]}})",
                           mesh);
    };
    const TilesFile tiles = Read(text("sand"));
    EXPECT_THAT(tiles.GetTiles(TilesFile::LayerName::Land), ElementsAre(Tile{0, 0, "sand"}));
    EXPECT_THAT(tiles.GetTiles(TilesFile::LayerName::Water), IsEmpty());
    Resources::Override("terrain", text("rock"));
    EXPECT_THAT(tiles.GetTiles(TilesFile::LayerName::Land), ElementsAre(Tile{0, 0, "rock"}));
}

TEST(RoadAgentPath, EveryWayHasItsLengthAndJoinsTheNextTilesLane) {
    constexpr Direction Sides[] = {Direction::NE, Direction::SE, Direction::SW, Direction::NW};
    // A row for each heading on entering, a column for each side to leave by.
    constexpr float Lengths[4][4] = {
        {1, 0.7f, 1.45f, 1.45f}, {1.3f, 1, 0.55f, 1.45f}, {1.45f, 1.45f, 1, 0.4f}, {0.55f, 1.45f, 1.6f, 1}};
    const GridIndex tile(5, 7);
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            SCOPED_TRACE(fmt::format("{} to {}", Sides[from], Sides[to]));
            const RoadAgentPath way(Sides[from], Sides[to], tile);
            // The next path enters the neighbouring tile with the heading that this one leaves by.
            // Where it goes from there doesn't matter, as only its start is compared.
            const RoadAgentPath next(Sides[to], Sides[from], tile.GetNeighbor(Sides[to]));
            EXPECT_NEAR(way.TotalDistance(), Lengths[from][to], 1e-5);
            EXPECT_LT(way.Position(way.TotalDistance()).DistanceTo(next.Position(0)), 1e-5);
            EXPECT_EQ(way.Rotation(0), 45 + 90 * from);
            EXPECT_EQ(way.Rotation(way.TotalDistance()), 45 + 90 * to);
        }
    }
    // The turn goes from heading 225 to 45, and near its middle, 0.7 of 1.45, the agent faces 135,
    // so it swings round through that side and not through 315.
    const RoadAgentPath uTurn(Direction::SW, Direction::NE, tile);
    EXPECT_LT(uTurn.Position(0.7f).DistanceTo({5.6f, 7.5f}), 1e-5);
    EXPECT_EQ(uTurn.Rotation(0.7f), 135);
}

} // namespace
} // namespace Mevo
