/*
 * Turns lists of tiles into meshes, the mainland's first and then the ocean's, in coroutines that
 * spread the work over frames. A new mesh is put in place only once it is complete; until then an
 * earlier one reads as empty.
 */
#include "world/ground/generated_island.h"

namespace Mevo {

void GeneratedMesh::Clear() {
    if (_mesh) _mesh.emplace();
}

Routine GeneratedMesh::Generate() {
    Clear();
    _progress = 0;
    Mevo::Mesh mesh;
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        // Pauses before tiles 999, 1999 and so on, and progress moves only at these pauses and at
        // the end.
        if (i % TILES_PER_YIELD == TILES_PER_YIELD - 1) {
            _progress = float(i) / float(_tiles.size());
            co_await NextFrame();
        }
        const Tile& tile = _tiles[i];
        if (const auto tileMesh = TileAssetCollection::Instance()->GetAsset(tile.MeshName))
            mesh.AddQuad(GenerateTile(tile, *tileMesh));
        else
            Log::Warning("IslandTile Generator found unknown tile '{}' in tiles json.", tile.MeshName);
    }
    _mesh = std::move(mesh);
    _progress = 1;
}

std::array<Vertex, 4> GeneratedMesh::GenerateTile(const Tile& tile, const TileMesh& tileMesh) const {
    const Vec2 half = _tileSize / 2.0f;
    // With tiles of 400 by 200 and no centre offset, tile (3, 1) has its bottom corner at (400,
    // 400) and its right one at (600, 500).
    const Vec2 bottom = half * Vec2(tile.X - tile.Y, tile.X + tile.Y) - _centerOfGrid;
    return {{{bottom + half, tileMesh.uvs[0]},
             {bottom, tileMesh.uvs[1]},
             {bottom + Vec2(-half.x, half.y), tileMesh.uvs[2]},
             {bottom + Vec2(0, _tileSize.y), tileMesh.uvs[3]}}};
}

GeneratedIsland::GeneratedIsland(const TilesFile& tiles)
    : Mainland(tiles.GetTiles(TilesFile::LayerName::Land), TILE_SIZE, {0, 0}),
      Ocean(tiles.GetTiles(TilesFile::LayerName::Water), TILE_SIZE, {0, 0}) {}

Routine GeneratedIsland::Generate() {
    co_await Mainland.Generate();
    co_await Ocean.Generate();
}

} // namespace Mevo
