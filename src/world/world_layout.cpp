/*
 * Builds the island's scene under a single World object and returns references to the parts that
 * the caller goes on to initialise. The terrain file is the common source: the ground, the scenery
 * and the bounds of the land all come from its elements. Parts receive one another by reference as
 * they are added, so the order is that of their needs: the camera before the grid, the grid before
 * the traffic and the tools, and the island view after what it ties together.
 */
#include "world/world_layout.h"

#include "engine/engine.h"
#include "engine/files/content_cache.h"
#include "engine/graphics/scene/camera.h"
#include "engine/input/collider_2d.h"
#include "engine/input/physics_2d_raycaster.h"
#include "game/grid/tiles_file.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/grid/element_sprites.h"
#include "world/grid/grid_overlay_view.h"
#include "world/grid/grid_view.h"
#include "world/ground/ground_view.h"
#include "world/ground/scenery.h"
#include "world/island_view.h"
#include "world/layers.h"
#include "world/overlays/overlay_manager.h"
#include "world/roads/road_builder_view.h"
#include "world/roads/road_view.h"
#include "world/tools/builder_view.h"
#include "world/tools/demolisher_view.h"
#include "world/traffic/balloon_generator_view.h"
#include "world/traffic/road_agent_spawner_view.h"

#include <algorithm>

namespace Mevo {

namespace {

/// Over the hamlet with which a city starts.
constexpr GridPoint StartView{48, 48};
constexpr float StartZoom = 360;
// The layer goes on the group's own object. Expansions names its own, and the other groups take
// the default.
SceneObject& Group(SceneObject& parent, std::string name, int layer = GridObjectsLayer) {
    SceneObject& group = parent.CreateChild(std::move(name));
    group.SetLayer(layer);
    return group;
}

} // namespace

World BuildWorld(SceneObject& root) {
    const TilesFile terrain("island");
    const GridArray<ElementType>& elements = terrain.GridElements();
    // Every start of a town shows the same island: what its land is, found by a flood of the sea, is kept.
    LandInView land = *Engine::State<ContentCache>().Get<LandInView>(
        elements, [](const GridArray<ElementType>& terrain) { return LandInView(terrain); });
    // Wider than the land, which a resized window may overstep.
    const Rect islandArea = land.Extent().Grown(std::max(land.Extent().Width(), land.Extent().Height()));

    SceneObject& world = root.CreateChild("World");
    world.Add<RoadAssetCollection>();
    world.Add<ElementSpriteAssetCollection>();

    auto& camera = world.CreateChild("Camera").Add<Camera>(StartZoom);
    camera.Object().SetPosition(GridMatrix().Transform(StartView));
    auto& raycaster = camera.Object().Add<Physics2DRaycaster>(camera);
    // This moves the land away, so islandArea has to be worked out before it. What is moved is
    // this call's own copy; the cached one stays whole for the next start.
    auto& cameraView = world.Add<CameraOperator2DView>(camera, CameraOperator2DView::Settings{.land = std::move(land)});
    OverlayManager::Create(world, SortingLayers::Overlays);

    world.CreateChild("Ground").Add<GroundView>(elements);
    auto& overlay = world.CreateChild("GridOverlay").Add<GridOverlayView>(Sprites::Get("grid_tile"));
    auto& colors = overlay.Object().Add<GridColorManager>(overlay);
    auto& grid = Group(world, "Grid").Add<GridView>(cameraView, overlay, colors);
    auto& traffic = Group(world, "Traffic").Add<RoadAgentSpawnerView>(grid, RoadAgentSpawnerView::ShippedTemplates());
    // Planted here, but handed over to the expander view below, after which this variable is
    // spent.
    ExpansionScenery scenery = PlantScenery(Group(world, "Scenery"), elements);
    auto& demolisher = world.Add<DemolisherView>(grid, raycaster);

    // Without a renderer it lies behind all else.
    SceneObject& island = world.CreateChild("Island");
    island.Add<BoxCollider2D>(islandArea.Size(), islandArea.Centre());
    // Braced initialisers run in the order written, so the balloon generator, the expander and the
    // road builder are added in that order. The generator shares the traffic's object.
    auto& islandView = island.Add<IslandView>(IslandView::Parts{
        .grid = grid,
        .roadAgentSpawner = traffic,
        .balloonGenerator = traffic.Object().Add<BalloonGeneratorView>(grid, traffic),
        .expander = Group(world, "Expansions", ExpansionsLayer).Add<ExpanderView>(grid, cameraView, std::move(scenery)),
        .demolisher = demolisher,
        .roadBuilder = world.Add<RoadBuilderView>(colors),
    });
    // The builder view is added while the result is being put together, after everything it refers
    // to exists.
    return {cameraView, grid, islandView, world.Add<BuilderView>(grid, colors, cameraView), demolisher, raycaster};
}

} // namespace Mevo
