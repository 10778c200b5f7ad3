// Builds flat meshes of mainland and ocean from a terrain file's picture layers, a thousand tiles a frame. The game's
// own ground is drawn from the terrain's elements instead, by GroundView.
#pragma once

#include "core/components/asset_collection.h"
#include "engine/graphics/scene/mesh_renderer.h"
#include "game/grid/tiles_file.h"

#include <optional>

namespace Mevo {

class GridOverlayView;
class GridView;

struct TileMesh {
    std::string name;
    /// Of the diamond's right, bottom, left and top corners.
    std::array<Vec2, 4> uvs;
};

class TileAssetCollection final : public ListAssetCollection<std::shared_ptr<const TileMesh>, TileAssetCollection> {
public:
    using ListAssetCollection::ListAssetCollection;
};

class GeneratedMesh {
public:
    static constexpr int TILES_PER_YIELD = 1000;

    GeneratedMesh(std::vector<Tile> tiles, Vec2 tileSize, Vec2 centerOfGrid)
        : _tiles(std::move(tiles)), _tileSize(tileSize), _centerOfGrid(centerOfGrid) {}

    /// Needs a TileAssetCollection in the scene.
    Routine Generate();
    void Clear();

    /// None until a generation has ended.
    const std::optional<Mevo::Mesh>& Mesh() const { return _mesh; }
    float Progress() const { return _progress; }

private:
    std::array<Vertex, 4> GenerateTile(const Tile& tile, const TileMesh& tileMesh) const;

    std::vector<Tile> _tiles;
    Vec2 _tileSize;
    Vec2 _centerOfGrid;
    std::optional<Mevo::Mesh> _mesh;
    float _progress = 0;
};

class GeneratedIsland {
public:
    static inline const Vec2 TILE_SIZE{400, 200};

    explicit GeneratedIsland(const TilesFile& tiles);

    Routine Generate();
    /// Each mesh is a fifth of the whole.
    float Progress() const { return Mainland.Progress() / 5 + Ocean.Progress() / 5; }

    GeneratedMesh Mainland;
    GeneratedMesh Ocean;
};

namespace MevoEditor {

/// Names the parts of a scene on which someone who decorates the island works.
struct IslandDecorEditorView final : Component {
    Handle<MeshRenderer> MainlandRenderer;
    Handle<MeshRenderer> OceanRenderer;
    Handle<SceneObject> Decor;
    Handle<GridView> Grid;
    Handle<GridOverlayView> GridOverlay;
};

} // namespace MevoEditor
} // namespace Mevo
