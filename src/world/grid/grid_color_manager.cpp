/*
 * Colours the grid overlay from the island's present state. The island's and expander's events
 * name an area to recolour, and GetColorForElement works out each element afresh, so resetting an
 * area twice does no harm. ShowBuildableTiles switches the whole grid between its usual look and
 * the one for placing a building. Init must come first, as the rest reads the island it stores.
 */
#include "world/grid/grid_color_manager.h"

#include "game/island/island.h"
#include "world/grid/grid_overlay_view.h"

namespace Mevo {

namespace {

constexpr Color Transparent = GridOverlayView::TransparentElementColor;
constexpr Color BuildableTileColor{1, 1, 1, 0.4f};
constexpr Color AvailableTileOddColor{1, 1, 1, 0.15f};
constexpr Color AvailableTileEvenColor{1, 1, 1, 0.2f};
constexpr Color AvailableExpansionEvenColor{0.5f, 0.75f, 0.8f, 0.25f};
constexpr Color AvailableExpansionOddColor{0.6f, 0.85f, 0.9f, 0.25f};
constexpr Color OccupiedElementColor{0.388f, 0.794f, 1, 1};

constexpr Color ColorOf(ElementType type) {
    switch (type) {
    case ElementType::Water: return {0.21f, 0.8f, 0.99f, 1};
    case ElementType::Shore: return {1, 0.89f, 0.53f, 1};
    case ElementType::Beach: return {1, 0.94f, 0.84f, 1};
    case ElementType::Land: return {0.88f, 0.95f, 1, 1};
    default: return Color::White();
    }
}

constexpr bool IsOdd(GridIndex index) {
    // Gives a chequered pattern: (2, 3) is odd and (3, 3) even. Comparing with zero also works for
    // negative sums, whose remainder is -1.
    return (index.U + index.V) % 2 != 0;
}

} // namespace

void GridColorManager::Init(Island& island) {
    _island = &island;
    island.BuildingAddedEvent.Subscribe(this, &GridColorManager::ResetColorsUnder);
    island.RoadAddedEvent.Subscribe(this, &GridColorManager::ResetColorsUnder);
    island.BuildingRemovedEvent.Subscribe(this, &GridColorManager::ResetColorsUnder);
    island.RoadRemovedEvent.Subscribe(this, &GridColorManager::ResetColorsUnder);
    // Both places need new colours: the building's area now, and the one it left. A 2 by 2
    // building moved from (4, 4) to (5, 4) frees the column U = 4, which only the second call
    // reaches.
    island.BuildingMovedEvent.Subscribe(this, [this](Building& building, GridIndex oldIndex) {
        ResetColorsUnder(building);
        ResetColors({oldIndex, building.Area().Size});
    });
    island.HideBuildingSpritesEvent.Subscribe(this, &GridColorManager::ResetAllColors);
    island.Expander().ExpansionUnlockedEvent.Subscribe(this, &GridColorManager::ResetColorsUnder);
    island.Expander().ExpansionAddedEvent.Subscribe(this, &GridColorManager::ResetColorsUnder);
    ResetAllColors();
}

void GridColorManager::ShowBuildableTiles(ElementType elementType) {
    _buildableElementType = elementType;
    ResetAllColors();
}

void GridColorManager::ResetAllColors() {
    ResetColors(_island->Grid().Area());
}

void GridColorManager::ResetColorsUnder(const IGridObject& gridObject) {
    ResetColors(gridObject.Area());
}

void GridColorManager::ResetColors(const GridArea& area) {
    for (const GridIndex index : area)
        if (const Expansion* expansion = _island->Expander().GetExpansionAt(index))
            _gridOverlay.SetColor(index, GetColorForElement(index, *expansion));
}

Color GridColorManager::GetColorForElement(GridIndex index, const Expansion& expansion) const {
    const IsometricGrid& grid = _island->Grid();
    const ElementType type = grid.GetElementType(index);
    const bool isPlacing = _buildableElementType != ElementType::None;

    // Ownership is settled before anything else, so a bought block looks like a locked one until
    // it is unlocked. The parity is the block's, not the element's, which gives the whole block
    // one tint.
    if (expansion.State() != ExpansionState::Unlocked) {
        if (isPlacing || type == ElementType::None) return Transparent;
        return IsOdd(expansion.Index()) ? AvailableExpansionOddColor : AvailableExpansionEvenColor;
    }
    // Occupied elements are coloured only while the building sprites are hidden, and roads not
    // even then.
    if (grid.FindGridObject(index))
        return _island->HideBuildingSprites() && !grid.Find<Road>(index) ? OccupiedElementColor : Transparent;
    // None as the buildable type means that nothing is being placed, and the faint chequered
    // pattern below applies.
    if (isPlacing) return type == _buildableElementType ? ColorOf(type) * BuildableTileColor : Transparent;
    if (type == ElementType::None) return Transparent;
    return IsOdd(index) ? AvailableTileOddColor : AvailableTileEvenColor;
}

} // namespace Mevo
