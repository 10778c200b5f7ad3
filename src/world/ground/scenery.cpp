/*
 * Covers the element grid in two-by-two squares and gives a square at most one sprite, as a child
 * of the given parent. The squares where signs go are passed over; elsewhere the surface and the
 * Scatter noise choose a family, and more noise picks the picture and shifts it off the corner.
 * Nothing is drawn from a running random state, so the same elements give the same scenery,
 * whatever order the squares are visited in.
 */
#include "world/ground/scenery.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "game/expansions/expansion.h"
#include "world/grid/grid_matrix.h"
#include "world/grid/grid_object_view.h"
#include "world/ground/scatter.h"
#include "world/layers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Mevo {

namespace {

/// Each holds at most one sprite.
constexpr GridSize Square{2, 2};

struct Family {
    const char* name;
    int variants;
    GridSize footprint = GridSize::One();
};

constexpr Family Grove{"grove", 5, Square};
constexpr Family Tree{"tree", 6};
constexpr Family Meadow{"meadow", 3};
constexpr Family Beach{"beach", 4};
constexpr Family Water{"water", 3};

// True for squares that begin 2 or 4 cells into an expansion block along both axes. A corner at
// remainders (2, 4) is kept free, one at (2, 0) is not.
bool IsKeptForSign(GridIndex square) {
    const auto isMiddle = [](int along) { return along == 2 || along == 4; };
    return isMiddle(square.U % Expansion::Size.U) && isMiddle(square.V % Expansion::Size.V);
}

const Family* FamilyAt(GridIndex square, const GridArray<ElementType>& elements) {
    const ElementType surface = elements[square];
    // All four cells must share the corner's surface, so nothing straddles a shore. Cells off the
    // grid read as None, which also leaves a square that hangs over the edge bare.
    for (const GridIndex index : GridArea(square, Square))
        if (elements.ValueOr(index, ElementType::None) != surface) return nullptr;

    const float chance = Scatter(square, ScatterSalt::SceneryFamily);
    if (surface == ElementType::Beach) return chance < 0.5f ? &Beach : nullptr;
    if (surface == ElementType::Water) return chance < 0.06f ? &Water : nullptr;
    if (surface != ElementType::Land) return nullptr;

    const auto [u, v] = GridPoint(square);
    // The sines add up to between -2 and 2, so woods runs smoothly from 0 to 1 and the trees
    // gather in patches.
    const float woods = 0.5f + 0.25f * (std::sin(0.31f * u + 0.13f * v) + std::sin(0.27f * v - 0.17f * u));
    // The grove's limit is the lower one and has to be tested first. With woods at 0.5, a chance
    // below 0.2 gives a grove, below 0.45 a tree, and above 0.86 a meadow.
    if (chance < 1.6f * woods - 0.6f) return &Grove;
    if (chance < 1.6f * woods - 0.35f) return &Tree;
    return chance > 0.86f ? &Meadow : nullptr;
}

SceneObject& Plant(SceneObject& parent, const Family& family, GridIndex square, GridSize grid) {
    GridPoint shift{Scatter(square, ScatterSalt::ShiftU), Scatter(square, ScatterSalt::ShiftV)};
    // A one-cell footprint shifted by less than 1 stays within its square. A grove fills the
    // square already, so it moves by no more than a quarter cell either way.
    if (family.footprint == Square) shift = (shift - GridPoint(0.5f, 0.5f)) / 2;
    const GridPoint corner = square + shift;
    // Scatter stays below 1, so five variants give 0 to 4 and never 5.
    const int variant = int(float(family.variants) * Scatter(square, ScatterSalt::SceneryVariant));

    SceneObject& object = parent.CreateChild(family.name);
    object.SetLocalPosition(GridMatrix().Transform(corner));
    object.Add<SpriteRenderer>(&Sprites::Get(fmt::format("scenery_{}_{}", family.name, variant)),
                               SortingLayers::GridObjects,
                               GridObjectBaseView::OrderAt(corner + family.footprint.Half(), grid));
    return object;
}

} // namespace

ExpansionScenery PlantScenery(SceneObject& parent, const GridArray<ElementType>& elements) {
    ExpansionScenery scenery;
    for (const GridIndex index : GridArea({0, 0}, elements.Size())) {
        if (index.U % Square.U != 0 || index.V % Square.V != 0 || IsKeptForSign(index)) continue;
        if (const Family* family = FamilyAt(index, elements))
            scenery[Expansion::GridIndexToExpansionIndex(index)].emplace_back(
                Plant(parent, *family, index, elements.Size()));
    }
    return scenery;
}

} // namespace Mevo
