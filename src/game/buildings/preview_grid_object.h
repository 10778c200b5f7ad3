// The stand-in that the builder moves over the grid while a spot is chosen. Never placed and never saved.
#pragma once

#include "game/grid/grid_object.h"

namespace Mevo {

class PreviewGridObject final : public IGridObject {
public:
    PreviewGridObject(Mevo::ElementType element, GridArea area, bool isFlipped)
        : _element(element), _area(area), _isFlipped(isFlipped) {}

    Mevo::ElementType ElementType() const override { return _element; }
    GridArea Area() const override { return _area; }
    bool IsFlipped() const override { return _isFlipped; }

    /// These two raise their event only for a change.
    void MoveTo(GridIndex index) {
        if (std::exchange(_area.Index, index) != index) MovedEvent.Raise(*this);
    }
    void SetIsFlipped(bool isFlipped) {
        if (std::exchange(_isFlipped, isFlipped) != isFlipped) FlippedEvent.Raise(*this);
    }

    void SetElementType(Mevo::ElementType element) { _element = element; }
    void SetArea(GridArea area) { _area = area; }

private:
    Mevo::ElementType _element;
    GridArea _area;
    bool _isFlipped;
};

} // namespace Mevo
