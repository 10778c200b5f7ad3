/*
 * Passes an object's place on the grid down a tree of views as position, sorting order and
 * mirroring. A move or flip reaches GridObjectView as an event; it settles its own order or scale
 * sign, then has its children derive theirs from it, and they do the same for their own children.
 * Parents must therefore be updated before children, and Init must run first, because it gives the
 * children the parent they read.
 */
#include "world/grid/grid_object_view.h"

#include "engine/graphics/scene/renderer.h"
#include "engine/log/log.h"
#include "game/grid/grid_object.h"
#include "world/grid/grid_view.h"
#include "world/overlays/overlay_manager.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

namespace {

void SetScaleSign(SceneObject& object, float sign) {
    // Only the sign changes, so repeated calls are harmless: a scale of -1.5 with sign 1 becomes
    // 1.5, and stays so.
    const Vec2 scale = object.LocalScale();
    object.SetLocalScale({std::copysign(scale.x, sign), scale.y});
}

} // namespace

GridObjectBaseView::GridObjectBaseView(Renderer* renderer, ChildViews childViews)
    : _renderer(renderer),
      _childViews(std::move(childViews)),
      _baseSortingOrder(renderer ? renderer->SortingOrder() : 0),
      _sortingOrder(_baseSortingOrder) {}

int GridObjectBaseView::SortingLayerID() const {
    return _renderer ? _renderer->SortingLayer() : 0;
}

void GridObjectBaseView::InitChildViews() {
    for (GridObjectChildView* child : _childViews) {
        child->Init(*this);
        _highestChildBaseSortingOrder = std::max(_highestChildBaseSortingOrder, child->BaseSortingOrder());
    }
}

void GridObjectBaseView::SortAt(int placeOrder) {
    const bool staysOnTop = _baseSortingOrder == TopOrder;
    // A top view leaves room above itself: with a highest child order of 5 it sits at 32762, and
    // that child lands on 32767. Other views add the place, so base 3 at place -12767 gives
    // -12764.
    SetSortingOrder(staysOnTop ? TopOrder - _highestChildBaseSortingOrder : _baseSortingOrder + placeOrder);
}

void GridObjectBaseView::SetSortingOrder(int order) {
    _sortingOrder = std::clamp(order, -TopOrder - 1, TopOrder);
    if (_sortingOrder != order)
        Log::Warning("Sorting Order of '{}' exceeded short.{}", Object().Name(), order > 0 ? "maxValue" : "minValue");
    if (_renderer) _renderer->SetSortingOrder(_sortingOrder);
    for (GridObjectChildView* child : _childViews) child->UpdateSortingOrder();
}

void GridObjectBaseView::SetFlipped(bool isFlipped) {
    SetScaleSign(_renderer ? _renderer->Object() : Object(), isFlipped ? -1 : 1);
    UpdateChildFlips();
}

void GridObjectBaseView::UpdateChildFlips() {
    for (GridObjectChildView* child : _childViews) child->UpdateFlip();
}

void GridObjectChildView::Init(const GridObjectBaseView& parent) {
    _parent = &parent;
    // Remembered because UpdateFlip overwrites the scale's sign, and a child that starts out
    // mirrored must keep that as its resting state.
    _initialScaleXSign = Object().LocalScale().x >= 0 ? 1 : -1;
    InitChildViews();
}

void GridObjectChildView::UpdateSortingOrder() {
    if (!_settings.ignoreParentSortingLayer && _renderer && _parent->HasRenderer())
        _renderer->SetSortingLayer(_parent->SortingLayerID());
    SetSortingOrder(BaseSortingOrder() == TopOrder ? TopOrder : _parent->SortingOrder() + BaseSortingOrder());
}

void GridObjectChildView::UpdateFlip() {
    const bool undoesFlip = _settings.ignoreFlip && _initialScaleXSign != _parent->Object().LocalScale().x;
    SetScaleSign(Object(), undoesFlip ? -_initialScaleXSign : _initialScaleXSign);
    UpdateChildFlips();
}

void GridObjectView::Init(GridView& gridView, IGridObject& gridObject) {
    if (_gridObject) {
        _gridObject->MovedEvent.UnsubscribeAll(this);
        _gridObject->FlippedEvent.UnsubscribeAll(this);
    }
    _gridView = &gridView;
    _gridObject = gridObject;
    // Must precede UpdatePosition, which needs the highest child order and makes the children read
    // their parent.
    InitChildViews();
    gridObject.MovedEvent.Subscribe(this, &GridObjectView::OnMoved);
    gridObject.FlippedEvent.Subscribe(this, &GridObjectView::UpdateFlip);
    UpdatePosition();
    UpdateFlip();
}

void GridObjectView::ShowChildObjects(bool enabled) {
    for (GridObjectChildView* child : _childViews) child->Object().SetActive(enabled);
}

void GridObjectView::UpdatePosition() {
    const GridArea area = _gridObject->Area();
    Object().SetLocalPosition(_gridView->GridIndexToLocalVector(area.Index));
    // The view stands at the area's first index but is sorted by the area's centre.
    SortAt(OrderAt(area.Center(), _gridView->Area().Size));
}

void GridObjectView::UpdateFlip() {
    SetFlipped(_gridObject->IsFlipped());
}

void GridObjectView::OnMoved() {
    UpdatePosition();
    OverlayManager::Instance()->UpdateOverlay(Object());
    UpdateChildFlips();
}

} // namespace Mevo
