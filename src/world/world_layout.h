// Puts the island's scene together: camera, ground, grid, traffic, signs, tools and overlays.
#pragma once

namespace Mevo {

class BuilderView;
class CameraOperator2DView;
class DemolisherView;
class GridView;
class IslandView;
class Physics2DRaycaster;
class SceneObject;

/// All but the grid view, which the island view initialises, still await their Init.
struct World {
    CameraOperator2DView& cameraView;
    GridView& gridView;
    IslandView& islandView;
    BuilderView& builderView;
    DemolisherView& demolisherView;
    Physics2DRaycaster& islandRaycaster;
};

World BuildWorld(SceneObject& root);

} // namespace Mevo
