/*
 * Works out a rectangle's size, corner and object position from its anchors, pivot, size delta and
 * parent. The setters store their value and end in Place, which goes on to the children when the
 * size or corner changed. Changes are reported upwards: a flag for drawing, a version for
 * placement, and a queued root for layout.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/layout.h"

namespace Mevo {

Vec2 RectTransform::AnchoredPosition() const {
    // Adds what the object was moved by since Place last set it: anchored at 10, placed at 50 and
    // moved to 55 gives 15. Placing again with this value therefore keeps such a move.
    return _anchoredPosition + (Object().LocalPosition() - _placedPosition);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Place(AnchoredPosition());
}

void RectTransform::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    Place(AnchoredPosition());
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    _sizeDelta = sizeDelta;
    Place(AnchoredPosition());
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Place(position);
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    _sizeDelta = max - min;
    // Offsets of 10 and -20 with a centred pivot give a size delta of -30 and a position of -5;
    // stretched over a parent 100 wide, the rectangle runs from 10 to 80.
    Place(min + _sizeDelta * _pivot);
}

void RectTransform::Stretch(Insets insets) {
    _anchorMin = Vec2(0);
    _anchorMax = Vec2(1);
    SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
}

void RectTransform::SetSize(Vec2 size) {
    // Takes off what the anchors already give: for 150 in a parent of 200, stretched, the delta is
    // -50. A later change of the parent still changes the size.
    SetSizeDelta(size - ParentSize() * (_anchorMax - _anchorMin));
}

void RectTransform::SetSize(Axis axis, float size) {
    Vec2 sizeDelta = _sizeDelta;
    sizeDelta[Index(axis)] = size - (ParentSize() * (_anchorMax - _anchorMin))[Index(axis)];
    SetSizeDelta(sizeDelta);
}

Rect RectTransform::LocalRect() const {
    return Rect{_lowerLeft, _lowerLeft + _size};
}

Rect RectTransform::WorldRect() const {
    return Object().LocalToWorld().Apply(LocalRect());
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* const parent = Object().Parent();
    return parent ? parent->Get<RectTransform>() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    const RectTransform* const parent = ParentRect();
    return parent ? parent->_size : Vec2(0);
}

void RectTransform::Place(Vec2 anchoredPosition) {
    const RectTransform* const parent = ParentRect();
    const Vec2 parentSize = parent ? parent->_size : Vec2(0);
    const Vec2 parentCorner = parent ? parent->_lowerLeft : Vec2(0);
    const Vec2 anchorSpan = _anchorMax - _anchorMin;

    _anchoredPosition = anchoredPosition;
    _placedPosition = parentCorner + parentSize * (_anchorMin + anchorSpan * _pivot) + anchoredPosition;
    Object().SetLocalPosition(_placedPosition);

    const Vec2 size = parentSize * anchorSpan + _sizeDelta;
    const Vec2 lowerLeft = -size * _pivot;
    // Children depend on this size and corner alone, both relative to the pivot, so a mere move
    // need not visit them.
    if (size == _size && lowerLeft == _lowerLeft) return;
    MarkDrawingChanged();
    MarkPlacementChanged();
    const bool resized = size != _size;
    // Stored before the loop, because the children read them from their parent.
    _size = size;
    _lowerLeft = lowerLeft;
    for (const auto& child : Object().Children())
        if (auto* const rect = child->Get<RectTransform>()) rect->Place(rect->AnchoredPosition());
    if (resized && (Parts.layout || Parts.fitter)) MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() {
    if (!Object().IsActiveInHierarchy()) return;
    RectTransform* root = this;
    while (Layout::IsPlacedByParent(*root)) root = root->ParentRect();
    if (root->Parts.layout || root->Parts.fitter) Layout::Queue(*root);
}

void RectTransform::MarkDrawingChanged() {
    // Always up to the top: what is marked already may have been left out of a recorded drawing above it.
    for (RectTransform* each = this; each; each = each->ParentRect()) each->_drawingChanged = true;
}

void RectTransform::MarkPlacementChanged() {
    // Through any object without a rectangle, which may stand between a canvas and its contents.
    for (const SceneObject* each = &Object(); each; each = each->Parent())
        if (RectTransform* const rect = each->Get<RectTransform>()) {
            ++rect->_placementVersion;
            if (rect->_watcher) rect->_watcher->OnPlacementChanged();
        }
}

void RectTransform::OnCreated() {
    Object()._rectTransform = this;
    Object()._rectTransformComponent = this;
    // Nothing was placed before, so a position the object already had is taken as its distance
    // from the anchors.
    Place(AnchoredPosition());
    MarkLayoutDirty();
}

void RectTransform::OnEnabled() {
    MarkDrawingChanged();
    MarkPlacementChanged();
}

void RectTransform::OnDisabled() {
    MarkDrawingChanged();
    MarkPlacementChanged();
}

void RectTransform::OnParentChanged() {
    MarkDrawingChanged();
    MarkPlacementChanged();
    // The anchored position is kept, so the object moves to the same distance from the new
    // parent's anchors.
    Place(AnchoredPosition());
}

void RectTransform::OnChildrenChanged() {
    MarkDrawingChanged();
    MarkPlacementChanged();
    if (Parts.layout) MarkLayoutDirty();
}

void RectTransform::OnTransformChanged() {
    // The stored position is left alone; AnchoredPosition finds the move by comparison.
    MarkDrawingChanged();
    MarkPlacementChanged();
}

} // namespace Mevo
