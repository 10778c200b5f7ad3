#include "engine/files/content_cache.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/support/drawn_frame.h"
#include "engine/support/engine_test.h"
#include "world/grid/grid_matrix.h"
#include "world/ground/ground_view.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Mevo {
namespace {

constexpr int Side = 32;

/// Land ringed by beach and shore in the open sea, with or without a bay.
GridArray<ElementType> Terrain(bool withBay) {
    GridArray<ElementType> elements({Side, Side}, ElementType::Water);
    for (const GridIndex index : GridArea({0, 0}, {Side, Side})) {
        const int fromEdge = std::min({index.U, index.V, Side - 1 - index.U, Side - 1 - index.V});
        if (fromEdge >= 6) elements[index] = fromEdge == 6 ? ElementType::Shore : ElementType::Beach;
        if (fromEdge >= 8) elements[index] = ElementType::Land;
        if (withBay && index.U >= 12 && index.U < 20 && index.V < 16) elements[index] = ElementType::Water;
    }
    return elements;
}

class GroundViews : public EngineTest {
protected:
    GroundViews() { Screen::SetSize(320, 240); }

    /// What a ground over these elements, alone in the scene, puts in the frame.
    DrawnFrame Drawn(const GridArray<ElementType>& elements) {
        SceneObject& camera = SceneObject::Create("Camera");
        camera.Add<Camera>(1000.0f);
        camera.SetPosition(GridMatrix().Transform(GridPoint(Side, Side) / 2));
        SceneObject& ground = SceneObject::Create("Ground");
        ground.Add<GroundView>(elements);
        DrawnFrame frame(Engine::State<RenderQueue>().BuildFrame());
        camera.Destroy();
        ground.Destroy();
        Step();
        return frame;
    }
};

TEST_F(GroundViews, AStartDrawsItsOwnIslandWhetherTheLastStartShowedTheSameOrAnother) {
    const GridArray<ElementType> plain = Terrain(false);
    const GridArray<ElementType> bay = Terrain(true);
    const DrawnFrame first = Drawn(plain);
    const DrawnFrame withBay = Drawn(bay);
    ASSERT_NE(first.DifferenceFrom(withBay), "");
    EXPECT_EQ(first.DifferenceFrom(Drawn(plain)), "");

    // Built afresh, as in a game's first start.
    Engine::Provide<ContentCache>(std::make_shared<ContentCache>());
    EXPECT_EQ(withBay.DifferenceFrom(Drawn(bay)), "");

    // The pages are another engine's, the meshes the same.
    Relaunch();
    Screen::SetSize(320, 240);
    const DrawnFrame relaunched = Drawn(bay);
    EXPECT_TRUE(std::ranges::equal(relaunched.vertices, withBay.vertices, [](const auto& one, const auto& other) {
        return one.position == other.position && one.uv == other.uv && one.color == other.color;
    }));
    EXPECT_EQ(relaunched.indices, withBay.indices);
}

// Through a pan from the open sea across the island's corner, a slight zoom and a pan again, in frames each built once
// as the game builds them, the ground adds what a ground that never saw the earlier frames adds there: what came into
// sight, nothing that left, and through a new scale no vertex where the old one put it. Many of the pan's frames show
// as many tiles of the same pictures as the last, other tiles among them.
TEST_F(GroundViews, EachFrameOfAPanOrAZoomHoldsWhatAGroundDrawnThereAnewHolds) {
    const GridArray<ElementType> elements = Terrain(true);
    const GridMatrix grid;
    const Vec2 step = grid.Transform(GridPoint(1, 1)) - grid.Transform(GridPoint(0, 0));
    struct Place {
        Vec2 at;
        float size;
    };
    std::vector<Place> places;
    for (int each = 0; each < 30; ++each)
        places.push_back({grid.Transform(GridPoint(-16, -16)) + step * static_cast<float>(each), 200.0f});
    places.push_back({places.back().at, 200.5f});
    places.push_back({places.back().at, 201.0f});
    places.push_back({places.back().at + Vec2(3, 0), 201.0f});

    SceneObject& camera = SceneObject::Create("Camera");
    camera.Add<Camera>(places.front().size);
    SceneObject& ground = SceneObject::Create("Ground");
    ground.Add<GroundView>(elements);
    std::vector<DrawnFrame> panned;
    std::set<std::size_t> counts;
    for (const Place& place : places) {
        camera.SetPosition(place.at);
        camera.Get<Camera>()->SetOrthographicSize(place.size);
        panned.emplace_back(Engine::State<RenderQueue>().BuildFrame());
        counts.insert(panned.back().vertices.size());
        Step();
    }
    camera.Destroy();
    ground.Destroy();
    Step();
    // Tiles came and went.
    ASSERT_GT(counts.size(), 2u);

    for (std::size_t each = 0; each < places.size(); ++each) {
        SceneObject& fresh = SceneObject::Create("Camera");
        fresh.Add<Camera>(places[each].size);
        fresh.SetPosition(places[each].at);
        SceneObject& freshGround = SceneObject::Create("Ground");
        freshGround.Add<GroundView>(elements);
        EXPECT_EQ(panned[each].DifferenceFrom(Engine::State<RenderQueue>().BuildFrame()), "") << "frame " << each;
        fresh.Destroy();
        freshGround.Destroy();
        Step();
    }
}

} // namespace
} // namespace Mevo
