// Stands a view on the grid: at its object's area, mirrored with it, and drawn over whatever is behind it.
#pragma once

#include "engine/scene/scene_object.h"
#include "values/grid.h"

#include <vector>

namespace Mevo {

class GridObjectChildView;
class GridView;
class IGridObject;
class Renderer;

class GridObjectBaseView : public Component {
public:
    /// A renderer made with this order stays on top, wherever it stands.
    static constexpr int TopOrder = 32767;

    /// What a place adds to a base order; it grows towards the front.
    static int OrderAt(GridPoint point, GridSize grid) { return int(DistanceFromBack(point, grid) * 100) - TopOrder; }

    bool HasRenderer() const { return _renderer != nullptr; }
    int SortingLayerID() const;
    int SortingOrder() const { return _sortingOrder; }
    /// The order that its renderer was made with.
    int BaseSortingOrder() const { return _baseSortingOrder; }

protected:
    using ChildViews = std::vector<GridObjectChildView*>;

    /// The renderer may be null.
    GridObjectBaseView(Renderer* renderer, ChildViews childViews);

    static float DistanceFromBack(GridPoint point, GridSize grid) {
        return (float(grid.U) - point.U) + (float(grid.V) - point.V);
    }

    void InitChildViews();
    /// Sorts the view, and its children with it, by the order of the place where it stands.
    void SortAt(int placeOrder);
    void SetSortingOrder(int order);
    /// Mirrors the renderer's object, else its own, and lets the children follow.
    void SetFlipped(bool isFlipped);
    void UpdateChildFlips();

    Renderer* const _renderer;
    const ChildViews _childViews;

private:
    int _baseSortingOrder;
    int _sortingOrder;
    int _highestChildBaseSortingOrder = 0;
};

/// A sprite under a view, whose order follows the view's.
class GridObjectChildView final : public GridObjectBaseView {
public:
    struct Settings {
        bool ignoreFlip = false;
        bool ignoreParentSortingLayer = false;
    };

    GridObjectChildView(Renderer* renderer, Settings settings, ChildViews childViews = {})
        : GridObjectBaseView(renderer, std::move(childViews)), _settings(settings) {}

    void Init(const GridObjectBaseView& parent);
    void UpdateSortingOrder();
    void UpdateFlip();

private:
    Settings _settings;
    const GridObjectBaseView* _parent = nullptr;
    float _initialScaleXSign = 1;
};

class GridObjectView final : public GridObjectBaseView {
public:
    explicit GridObjectView(Renderer* renderer, ChildViews childViews = {})
        : GridObjectBaseView(renderer, std::move(childViews)) {}

    void Init(GridView& gridView, IGridObject& gridObject);
    void ShowChildObjects(bool enabled);

private:
    void UpdatePosition();
    void UpdateFlip();
    void OnMoved();

    GridView* _gridView = nullptr;
    Handle<IGridObject> _gridObject;
};

} // namespace Mevo
