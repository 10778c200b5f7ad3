// Decides the overlay's colour of every element: owned, for sale, fit for what is being placed, or built on.
#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "values/element_type.h"
#include "values/grid.h"

namespace Mevo {

class Expansion;
class GridOverlayView;
class IGridObject;
class Island;

class GridColorManager final : public Component {
public:
    explicit GridColorManager(GridOverlayView& gridOverlay) : _gridOverlay(gridOverlay) {}

    void Init(Island& island);
    void ShowBuildableTiles(ElementType elementType);
    void HideBuildableTiles() { ShowBuildableTiles(ElementType::None); }

private:
    void ResetAllColors();
    void ResetColorsUnder(const IGridObject& gridObject);
    void ResetColors(const GridArea& area);
    Color GetColorForElement(GridIndex index, const Expansion& expansion) const;

    GridOverlayView& _gridOverlay;
    Island* _island = nullptr;
    ElementType _buildableElementType = ElementType::None;
};

} // namespace Mevo
