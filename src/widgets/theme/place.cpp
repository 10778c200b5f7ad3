/*
 * Turns a Place into a rectangle and into wishes for a layout group, and makes the boxes that the
 * theme's pieces are built on. Box does both: Anchor serves a piece that lies free in its parent,
 * AskForRoom one that a group places, and an anchor in the place makes the group ignore the piece.
 * Row, Column, Grid and Spacer are boxes with other usual sizes, the first three with a group of
 * their own.
 */
#include "widgets/theme/place.h"

#include "engine/ui/scroll_rect.h"
#include "widgets/theme/dialog_frame.h"

namespace Mevo::Theme {

namespace {

bool Stacks(Parent parent, Axis direction) {
    const auto* const group = parent.Object().Get<LinearLayoutGroup>();
    return group && group->Direction() == direction;
}

void Anchor(RectTransform& rect, const Place& place) {
    const Vec2 anchor = place.anchor.value_or(Centre);
    const Vec2 lowMargin{place.margin.left, place.margin.bottom};
    const Vec2 highMargin{place.margin.right, place.margin.top};
    Vec2 min = anchor, max = anchor, pivot = anchor, sizeDelta = place.size, position = place.offset;
    for (const int axis : {0, 1}) {
        if (place.size[axis] != Fill) continue;
        min[axis] = 0;
        max[axis] = 1;
        pivot[axis] = 0.5f;
        sizeDelta[axis] = -lowMargin[axis] - highMargin[axis];
        // The stretched side has its pivot in the middle, so uneven margins shift it by half their
        // difference. Left 10 and right 22 give a size delta of -32 and a shift of -6, which
        // leaves exactly 10 and 22 free.
        position[axis] += (lowMargin[axis] - highMargin[axis]) / 2;
    }
    rect.SetAnchors(min, max);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(position);
}

void AskForRoom(LayoutElement& element, Vec2 size, bool inRow) {
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const float length = size[Index(axis)];
        if (length == Fill) {
            element.SetFlexible(axis, 1);
            // With nothing preferred, the pieces that fill a row share its width equally, whatever
            // their content would need.
            if (inRow && axis == Axis::Horizontal) element.SetPreferred(axis, 0);
        } else if (length != Auto) {
            element.SetMin(axis, length);
            element.SetPreferred(axis, length);
        }
    }
}

} // namespace

Parent::Parent(ScrollRect& list) : _object(list.Content().Object()) {}

Parent::Parent(DialogFrame& dialog) : _object(dialog.Content()) {}

SceneObject& Box(Parent parent, std::string name, Place place, Vec2 usualSize) {
    for (const int axis : {0, 1})
        if (place.size[axis] == Auto) place.size[axis] = usualSize[axis];

    SceneObject& box = parent.Object().CreateChild(std::move(name));
    Anchor(RectTransform::Of(box), place);
    auto& element = box.Add<LayoutElement>();
    element.SetIgnoreLayout(place.anchor.has_value());
    // The parent's direction is read at this moment, so a row must have its group before its
    // pieces are put in.
    AskForRoom(element, place.size, Stacks(parent, Axis::Horizontal));
    // What is still Auto here had no usual size either, and follows the content.
    if (place.size.x == Auto || place.size.y == Auto)
        box.Add<ContentSizeFitter>(place.size.x == Auto, place.size.y == Auto);
    return box;
}

SceneObject& Row(Parent parent, Stack stack, Place place) {
    // An anchored row is ignored by the column's group, so it takes the width of its content
    // instead of asking to fill.
    const Vec2 usualSize{place.anchor ? Auto : AcrossColumn(parent), Auto};
    return Arrange(Box(parent, stack.name.empty() ? "Row" : stack.name, place, usualSize), Axis::Horizontal, stack);
}

SceneObject& Column(Parent parent, Stack stack, Place place) {
    const bool stacked = !place.anchor && parent.Object().Get<LinearLayoutGroup>();
    const Vec2 usualSize{stacked ? Fill : Auto, Auto};
    return Arrange(Box(parent, stack.name.empty() ? "Column" : stack.name, place, usualSize), Axis::Vertical, stack);
}

SceneObject& Grid(Parent parent, Cells cells, Place place) {
    SceneObject& grid = Box(parent, std::move(cells.name), place, {AcrossColumn(parent), Auto});
    auto& group = grid.Add<GridLayoutGroup>(cells.cell, Vec2(cells.spacing), cells.columns);
    group.SetPadding(cells.padding);
    group.SetChildAlignment(TextAnchor::UpperCenter);
    return grid;
}

SceneObject& Spacer(Parent parent, float length) {
    return Box(parent, "Spacer", {.size = Stacks(parent, Axis::Horizontal) ? Vec2(length, Auto) : Vec2(Auto, length)});
}

void Resize(SceneObject& piece, Vec2 size) {
    auto& element = piece.GetOrAdd<LayoutElement>();
    RectTransform& rect = RectTransform::Of(piece);
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const float length = size[Index(axis)];
        // Skips Fill, which is negative, as well as Auto.
        if (length <= 0) continue;
        element.SetMin(axis, length);
        element.SetPreferred(axis, length);
        // A piece that its parent places gets its size from the group, which reads the element; a
        // free one has to be sized directly.
        if (!Layout::IsPlacedByParent(rect)) rect.SetSize(axis, length);
    }
}

SceneObject& Arrange(Parent piece, Axis direction, const Stack& stack) {
    auto& group = piece.Object().Add<LinearLayoutGroup>(direction, stack.spacing);
    group.SetPadding(stack.padding);
    group.SetChildAlignment(stack.align);
    return piece.Object();
}

float AcrossColumn(Parent parent) {
    return Stacks(parent, Axis::Vertical) ? Fill : Auto;
}

} // namespace Mevo::Theme
