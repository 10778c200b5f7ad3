/*
 * Builds an island's water, grass and coast from its element types and draws them with an endless
 * sea around it. The types become blurred heights, and these decide tile by tile which of the
 * three layers are needed and where the coast's picture runs. The finished meshes come through the
 * content cache. At draw time Plan lists the calls for the tiles in view, and Draw either replays
 * what those calls added before or records it again. Mesh building and drawing must pick the same
 * picture for a tile, as the meshes hold that picture's texture coordinates.
 */
#include "world/ground/ground_view.h"

#include "engine/engine.h"
#include "engine/files/content_cache.h"
#include "engine/graphics/list/item_hash.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/math/same_bits.h"
#include "engine/scene/scene_object.h"
#include "game/grid/tiles_file.h"
#include "world/grid/grid_matrix.h"
#include "world/ground/scatter.h"
#include "world/layers.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

namespace {

constexpr int TileSide = TilesFile::VISUAL_TILE_SIZE;
/// Heights are known at the corners of cells, which are half an element wide.
constexpr int CellsPerTile = 2 * TileSide;

// Heights between these two limits get neither water nor grass of their own and rely on the coast,
// whose range below is wider on both sides so that it overlaps the edges of both.
constexpr float WaterBelow = 0.3f;
constexpr float GrassAbove = 0.7f;
constexpr float CoastFrom = 0.004f;
constexpr float CoastTo = 0.97f;
/// In tiles: a hundredth of an element.
constexpr float CrackMargin = 0.01f / TileSide;

constexpr Color DeepWater{0.56f, 0.78f, 0.94f, 1};
constexpr Color CoolGrass{0.9f, 0.95f, 0.96f, 1};
constexpr Color WarmGrass{1, 1, 0.94f, 1};

// Runs around the square, so that QuadIndices cuts it into two triangles along the line from the
// first corner to the third.
constexpr GridIndex Corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr int QuadIndices[] = {0, 1, 2, 2, 3, 0};

GridIndex Shifted(GridIndex index, GridIndex by) {
    return {index.U + by.U, index.V + by.V};
}

// Shore lies below the water limit, beach between the two limits and land above the grass limit;
// after blurring, the limits fall somewhere between neighbouring elements.
float HeightOf(ElementType type) {
    switch (type) {
    case ElementType::Shore: return 0.25f;
    case ElementType::Beach: return 0.5f;
    case ElementType::Land: return 1;
    default: return 0;
    }
}

float ShelfOf(ElementType type) {
    return HeightOf(type) > 0 ? 1 : 0;
}

/// Gaussian means along U at every `step`-th grid point, with the axes swapped: doing it twice blurs both ways.
GridArray<float> BlurAndTranspose(const GridArray<float>& levels, float sigma, float step) {
    const GridSize size = levels.Size();
    // The extra point is the far edge: 20 elements at a step of 0.5 give 41 points, from 0 to 20
    // inclusive.
    GridArray<float> blurred({size.V, int(float(size.U) / step) + 1});
    for (int point = 0; point < blurred.Size().V; ++point) {
        // An element's value belongs to its middle, half an element past its index. Point 3 at a
        // step of 0.5 lies at 1.5, the middle of element 1, and so gives a centre of 1.
        const float centre = float(point) * step - 0.5f;
        float total = 0;
        for (int u = int(std::ceil(centre - 3 * sigma)); float(u) <= centre + 3 * sigma; ++u) {
            const float distance = (float(u) - centre) / sigma;
            const float weight = std::exp(-distance * distance / 2);
            total += weight;
            // The weight has already been counted, so places outside the grid act as level 0 and
            // the land slopes down towards the grid's edge.
            if (u < 0 || u >= size.U) continue;
            for (int v = 0; v < size.V; ++v) blurred[{v, point}] += weight * levels[{u, v}];
        }
        for (int v = 0; v < size.V; ++v) blurred[{v, point}] /= total;
    }
    return blurred;
}

GridArray<float> Blur(const GridArray<ElementType>& elements, float (*levelOf)(ElementType), float sigma, float step) {
    GridArray<float> levels(elements.Size());
    for (const GridIndex index : GridArea({0, 0}, elements.Size())) levels[index] = levelOf(elements[index]);
    // The first pass blurs along U and swaps the axes, so the second blurs along V and swaps them
    // back.
    return BlurAndTranspose(BlurAndTranspose(levels, sigma, step), sigma, step);
}

std::array<const Sprite*, 4> VariantsOf(const std::string& family) {
    std::array<const Sprite*, 4> variants{};
    for (std::size_t n = 0; n < variants.size(); ++n) variants[n] = &Sprites::Get(family + std::to_string(n));
    return variants;
}

const Sprite& VariantAt(const std::array<const Sprite*, 4>& variants, GridIndex tile) {
    // Needs Scatter to stay below 1, or the index would run past the end: 0.6 gives 2.4 and thus
    // variant 2. It must also give the same value for the same tile each time, as the texture
    // coordinates and the paint are chosen in separate calls.
    return *variants[std::size_t(float(variants.size()) * Scatter(tile, ScatterSalt::GroundVariant))];
}

/// For fractions of the picture from its top left.
Vec2 UvAt(const Sprite& sprite, Vec2 fraction) {
    // Turns the height around: the fraction (0.25, 0.1) of a picture of 200 by 100 is looked up at
    // (50, 90).
    return sprite.UvAt(Vec2(fraction.x, 1 - fraction.y) * sprite.size);
}

/// `within` is a place in the tile, from 0 to 1 along U and V.
GridPoint PointIn(GridIndex tile, Vec2 within) {
    return (tile + GridPoint(within)) * TileSide;
}

Color GrassTint(GridIndex tile, Vec2 within) {
    // The values belong to tile corners, which neighbours share, so the tint has no step at a
    // tile's edge: corner (1, 0) of tile (2, 3) and corner (0, 0) of tile (3, 3) both ask for (3,
    // 3).
    const auto warmth = [&](GridIndex corner) { return Scatter(Shifted(tile, corner), ScatterSalt::GrassTint); };
    const float front = Lerp(warmth({0, 0}), warmth({1, 0}), within.x);
    const float back = Lerp(warmth({0, 1}), warmth({1, 1}), within.x);
    return Lerp(CoolGrass, WarmGrass, Lerp(front, back, within.y));
}

void AddGrass(Mesh& mesh, const Sprite& grass, GridIndex tile, const Rect& part) {
    std::array<Vertex, 4> quad;
    std::ranges::transform(Corners, quad.begin(), [&](GridIndex corner) {
        const Vec2 within = part.min + part.Size() * Vec2(corner.U, corner.V);
        return Vertex{GridMatrix().Transform(PointIn(tile, within)), UvAt(grass, within), GrassTint(tile, within)};
    });
    mesh.AddQuad(quad);
}

/// The height picks the column of the coast's picture, and the row wanders along the shore.
Vertex CoastVertex(const Sprite& coast, GridIndex knot, float height) {
    // Knots are half an element apart, so halving gives the place in elements.
    const auto [u, v] = GridPoint(knot) / 2;
    // The two waves add at most 0.48 either way, which keeps the row between 0.02 and 0.98, inside
    // the picture. It depends on the knot alone, so cells that share a knot agree on it.
    const float row = 0.5f + 0.24f * std::sin(0.9f * u + 0.4f * v) + 0.24f * std::sin(0.73f * v - 0.31f * u);
    return {GridMatrix().Transform(u, v), UvAt(coast, {height, row})};
}

/// The lowest and the highest among the corners of a square of cells.
std::pair<float, float> HeightRange(const GridArray<float>& heights, GridIndex firstCell, int cells) {
    std::pair range{heights[firstCell], heights[firstCell]};
    // A square of cells has one more knot than cells each way, so a single cell looks at four.
    for (const GridIndex knot : GridArea(firstCell, {cells + 1, cells + 1}))
        range = {std::min(range.first, heights[knot]), std::max(range.second, heights[knot])};
    return range;
}

} // namespace

// The pictures must be initialised before the island, because both the recipe and the build read
// them.
GroundView::GroundView(const GridArray<ElementType>& elements)
    : _water(VariantsOf("ground_water_")),
      _grass(VariantsOf("ground_grass_")),
      _coast(Sprites::Get("ground_coast")),
      _island(Engine::State<ContentCache>().Get<IslandGround>(
          RecipeFor(elements), [&](const Recipe& recipe) { return Build(recipe.elements); })) {
    SetSortingLayer(SortingLayers::Ground);
}

// Lists everything the meshes depend on: besides the elements, the size, trim and texture placing
// of each picture, since texture coordinates are worked out into the vertices.
GroundView::Recipe GroundView::RecipeFor(const GridArray<ElementType>& elements) const {
    Recipe recipe{elements, {}};
    for (const Variants* family : {&_water, &_grass})
        for (const Sprite* sprite : *family)
            recipe.placings.insert(recipe.placings.end(), {sprite->size, sprite->trimmed.min, sprite->trimmed.max,
                                                           sprite->uvMin, sprite->uvMax});
    recipe.placings.insert(recipe.placings.end(),
                           {_coast.size, _coast.trimmed.min, _coast.trimmed.max, _coast.uvMin, _coast.uvMax});
    return recipe;
}

GroundView::IslandGround GroundView::Build(const GridArray<ElementType>& elements) const {
    // The shelf is blurred far more widely than the heights and has one value for each tile
    // corner, so it can be indexed by tile. It has to be ready before BuildTile, whose water quads
    // are tinted by it.
    IslandGround island{Blur(elements, ShelfOf, 3.5f, TileSide),
                        GridArray<GroundTile>({elements.Size().U / TileSide, elements.Size().V / TileSide})};
    const GridArray<float> heights = Blur(elements, HeightOf, 1, 0.5f);
    for (const GridIndex tile : GridArea({0, 0}, island.tiles.Size()))
        island.tiles[tile] = BuildTile(tile, heights, island.shelf);
    return island;
}

GroundView::GroundTile GroundView::BuildTile(GridIndex tile, const GridArray<float>& heights,
                                             const GridArray<float>& shelf) const {
    const GridIndex firstCell{tile.U * CellsPerTile, tile.V * CellsPerTile};
    const auto [lowest, highest] = HeightRange(heights, firstCell, CellsPerTile);
    const Sprite& grass = VariantAt(_grass, tile);

    GroundTile built;
    // One low knot is enough for the whole tile to get a water quad.
    built.hasWater = lowest < WaterBelow;
    if (built.hasWater) {
        const std::array<Vertex, 4> quad = WaterQuad(tile, shelf);
        built.water = Mesh({quad.begin(), quad.end()}, {std::begin(QuadIndices), std::end(QuadIndices)});
    }
    // Without water, one quad covers the tile; with water, grass is added cell by cell below, so
    // that it stays off the low cells.
    if (!built.hasWater && highest > GrassAbove) AddGrass(built.grass, grass, tile, {{0, 0}, {1, 1}});
    // Nothing is lost by leaving here: a tile this low has no grass to add, and one this high has
    // no water and already has its grass quad.
    if (highest < CoastFrom || lowest > CoastTo) return built;

    for (const GridIndex offset : GridArea({0, 0}, {CellsPerTile, CellsPerTile})) {
        const GridIndex cell = Shifted(firstCell, offset);
        const auto [low, high] = HeightRange(heights, cell, 1);
        if (built.hasWater && high > GrassAbove) {
            const Rect part = Rect::FromSize(Vec2(offset.U, offset.V) / float(CellsPerTile), Vec2(1.0f / CellsPerTile));
            // Grown a little so that neighbouring cells overlap and no gap shows between them.
            AddGrass(built.grass, grass, tile, part.Grown(CrackMargin));
        }
        // A cell is left out only when it lies wholly outside the coast's range: heights from 0.9
        // to 0.99 are kept, from 0.98 to 0.99 are not.
        if (high < CoastFrom || low > CoastTo) continue;
        std::array<Vertex, 4> quad;
        std::ranges::transform(Corners, quad.begin(), [&](GridIndex corner) {
            const GridIndex knot = Shifted(cell, corner);
            return CoastVertex(_coast, knot, heights[knot]);
        });
        built.coast.AddQuad(quad);
    }
    return built;
}

// The sea goes on wherever the view moves, so the bounds reach a million units each way.
Rect GroundView::Bounds() const {
    constexpr float Horizon = 1e6f;
    return {Vec2(-Horizon), Vec2(Horizon)};
}

void GroundView::Draw(DrawList& list) {
    const Affine& toWorld = Object().LocalToWorld();
    // A frame drawn again to check it works everything out anew.
    if (!list.HandsOn() || !_drawn.known || _drawn.visible != list.VisibleArea() || _drawn.view != list.View() ||
        _drawn.toWorld != toWorld) {
        Plan(list, toWorld);
    }
    // The island's meshes and the sea's quads are the same while the calls are.
    if (SameTextures() && list.AddRecorded(_drawn.added)) return;
    // Reached when the calls or their textures have changed, or the recording could not be added;
    // the calls are then made one by one and recorded for the next frame.
    const DrawList::Mark from = list.BeginRecording();
    for (const Call& call : _drawn.calls) {
        if (call.mesh != nullptr) {
            list.AddTriangles(call.paint, *call.mesh, toWorld);
        } else {
            // Open sea has no stored mesh, so the call carries its own four vertices.
            list.AddTriangles(call.paint, call.quad, QuadIndices, toWorld);
        }
    }
    list.EndRecording(from, _drawn.added);
    _drawn.textures.clear();
    for (const Call& call : _drawn.calls) _drawn.textures.push_back(ItemHash::TextureId(call.paint));
}

bool GroundView::SameCall(const Call& one, const Call& other) {
    // Meshes are compared by address and quads by their contents, since quads are made anew in
    // each plan.
    return one.paint == other.paint && one.mesh == other.mesh && SameBits(one.quad, other.quad);
}

bool GroundView::SameTextures() const {
    // The lengths count too, so a list of calls with no textures noted yet does not match.
    return std::ranges::equal(_drawn.calls, _drawn.textures, {},
                              [](const Call& call) { return ItemHash::TextureId(call.paint); });
}

void GroundView::Plan(const DrawList& list, const Affine& toWorld) {
    // A pan that brings no tile into sight or out of it makes the same calls through the same view, and what they
    // added is handed on at the new offset.
    const bool sameView = _drawn.known && SameBits(_drawn.view, list.View()) && SameBits(_drawn.toWorld, toWorld);
    _drawn.visible = list.VisibleArea();
    _drawn.view = list.View();
    _drawn.toWorld = toWorld;
    _drawn.known = true;
    // The previous calls are kept for the comparison at the end, and the older list's storage is
    // used again.
    std::swap(_drawn.calls, _lastCalls);
    _drawn.calls.clear();
    const GridMatrix tileMatrix(GridElementSize * float(TileSide));
    const Rect view = Object().WorldToLocal().Apply(list.VisibleArea());
    const auto drawMesh = [&](const Mesh& mesh, const Sprite& sprite) {
        if (!mesh.Indices().empty()) _drawn.calls.push_back({list.PaintFor(sprite, toWorld), &mesh});
    };

    // Layer by layer, so that each is one batch.
    const GridArray<GroundTile>& tiles = _island->tiles;
    tileMatrix.ForEachElementIn(view, [&](GridIndex tile) {
        // Tiles beyond the island count as water. The order of the three passes matters: grass
        // goes over water, and the coast over the edges of both.
        if (!tiles.Contains(tile) || tiles[tile].hasWater) PlanWater(list, tile);
    });
    tileMatrix.ForEachElementIn(view, [&](GridIndex tile) {
        if (tiles.Contains(tile)) drawMesh(tiles[tile].grass, VariantAt(_grass, tile));
    });
    tileMatrix.ForEachElementIn(view, [&](GridIndex tile) {
        if (tiles.Contains(tile)) drawMesh(tiles[tile].coast, _coast);
    });
    // A recording survives only if view, transform and calls are all unchanged; otherwise it is
    // emptied so that Draw makes a new one.
    if (!sameView || !std::ranges::equal(_drawn.calls, _lastCalls, SameCall)) _drawn.added.Clear();
}

std::array<Vertex, 4> GroundView::WaterQuad(GridIndex tile, const GridArray<float>& shelf) const {
    const Sprite& water = VariantAt(_water, tile);
    std::array<Vertex, 4> quad;
    std::ranges::transform(Corners, quad.begin(), [&](GridIndex corner) {
        const Vec2 within(corner.U, corner.V);
        // Past the shelf's array the value is 0, which gives the deep tint. A shelf of 0.2 is
        // halfway to white, and from 0.4 the picture keeps its own colours. Neighbouring tiles
        // read the same value at a shared corner, so the tint runs on smoothly from island water
        // to open sea.
        const float shallowness = glm::smoothstep(0.0f, 0.4f, shelf.ValueOr(Shifted(tile, corner), 0));
        return Vertex{GridMatrix().Transform(PointIn(tile, within)), UvAt(water, within),
                      Lerp(DeepWater, Color::White(), shallowness)};
    });
    return quad;
}

void GroundView::PlanWater(const DrawList& list, GridIndex tile) {
    // Picks the same variant as WaterQuad did for this tile, so paint and texture coordinates
    // belong together.
    const Paint paint = list.PaintFor(VariantAt(_water, tile), Object().LocalToWorld());
    // The island's water is worked out once; the open sea beyond it, which has no end, as it comes into sight.
    if (_island->tiles.Contains(tile)) {
        _drawn.calls.push_back({paint, &_island->tiles[tile].water});
    } else {
        _drawn.calls.push_back({paint, nullptr, WaterQuad(tile, _island->shelf)});
    }
}

} // namespace Mevo
