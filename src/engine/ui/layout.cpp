/*
 * Collects the roots of changed layouts and, when flushed, arranges each root's tree, the whole of
 * it along one axis and then along the other. Sizes are measured from the children up, and room is
 * handed out from the parent down. The components enter themselves in their rectangle's `Parts`
 * while enabled, which is where measuring and arranging find them. Their setters mark the
 * rectangle, which climbs to the outermost group concerned and queues that.
 */
#include "engine/ui/layout.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Mevo {

namespace {

/// Arranging resizes groups, which queues them again; the next pass finds nothing to change. The limit only
/// stops layouts that contradict each other from hanging the frame.
constexpr int MaxPasses = 8;

struct LayoutQueue {
    LayoutQueue() {
        Engine::Current().LayoutPhaseEvent.Subscribe([] { Layout::Flush(); });
    }

    // Handles, because a root may be gone by the time of Flush, which then skips it.
    std::vector<Handle<RectTransform>> roots;
    std::uint64_t changes = 0;
};

// Decides both which children a group lays out and whether a rectangle counts as placed by its
// parent, so the two agree.
bool TakesPart(const RectTransform& rect) {
    return rect.Object().IsActiveInHierarchy() && !(rect.Parts.element && rect.Parts.element->IgnoreLayout());
}

void ArrangeTree(RectTransform& rect, Axis axis) {
    // Fitted before the group arranges, as the group shares out the size set here. Where a parent
    // group places the rectangle, the fitter gives way, or the two would keep resizing it in turn.
    if (rect.Parts.fitter && rect.Parts.fitter->Fits(axis) && !Layout::IsPlacedByParent(rect))
        rect.SetSize(axis, Layout::Measure(rect, axis).preferred);
    if (!rect.Parts.layout) return;
    rect.Parts.layout->Arrange(axis);
    for (const auto& child : rect.Object().Children())
        if (auto* const childRect = child->Get<RectTransform>()) ArrangeTree(*childRect, axis);
}

} // namespace

LayoutSizes Layout::Measure(const RectTransform& rect, Axis axis) {
    LayoutSizes sizes;
    if (rect.Parts.layout)
        sizes = rect.Parts.layout->Measure(axis);
    else if (rect.Parts.graphic)
        sizes.preferred = rect.Parts.graphic->PreferredSize(axis);
    return rect.Parts.element ? rect.Parts.element->Override(sizes, axis) : sizes;
}

bool Layout::IsPlacedByParent(const RectTransform& rect) {
    const RectTransform* const parent = rect.ParentRect();
    return parent && parent->Parts.layout && TakesPart(rect);
}

void Layout::Queue(RectTransform& root) {
    // One entry is enough for a root until Flush clears the flag, however often it is marked.
    if (std::exchange(root._layoutQueued, true)) return;
    auto& queue = Engine::State<LayoutQueue>();
    queue.roots.emplace_back(&root);
    ++queue.changes;
}

std::uint64_t Layout::Changes() {
    return Engine::State<LayoutQueue>().changes;
}

void Layout::Flush() {
    auto& queued = Engine::State<LayoutQueue>().roots;
    // Roots still queued after the last pass stay queued, with their flags set, for the next
    // Flush.
    for (int pass = 0; pass < MaxPasses && !queued.empty(); ++pass) {
        // The list is taken out first, so roots queued while arranging go into a new one for the
        // next pass and do not disturb this loop.
        for (const Handle<RectTransform>& root : std::exchange(queued, {})) {
            if (!root) continue;
            // Cleared before arranging, or a root that is marked again by its own resizing would
            // not be queued.
            root->_layoutQueued = false;
            ArrangeTree(*root, Axis::Horizontal);
            ArrangeTree(*root, Axis::Vertical);
        }
    }
}

void LayoutElement::SetMin(Axis axis, std::optional<float> size) {
    _wishes[Index(axis)].min = size;
    Frame().MarkLayoutDirty();
}

void LayoutElement::SetPreferred(Axis axis, std::optional<float> size) {
    _wishes[Index(axis)].preferred = size;
    Frame().MarkLayoutDirty();
}

void LayoutElement::SetFlexible(Axis axis, std::optional<float> weight) {
    _wishes[Index(axis)].flexible = weight;
    Frame().MarkLayoutDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    _ignoreLayout = ignore;
    // The parent is marked, not this rectangle: once ignored, it no longer counts as placed by the
    // group, and a mark on it would not climb there.
    if (RectTransform* const parent = Frame().ParentRect()) parent->MarkLayoutDirty();
}

LayoutSizes LayoutElement::Override(LayoutSizes sizes, Axis axis) const {
    const Wishes& wishes = _wishes[Index(axis)];
    // Keeps the minimum at or below the preferred size, which Arrange relies on. A preferred wish
    // of 30 over measured sizes of 50 and 80 gives 30 and 30; a minimum wish of 100 gives 100 and
    // 100. A minimum that was wished for wins over a smaller preferred wish.
    const float min = wishes.min.value_or(std::min(sizes.min, wishes.preferred.value_or(sizes.min)));
    return {min, std::max(min, wishes.preferred.value_or(sizes.preferred)), wishes.flexible.value_or(sizes.flexible)};
}

void LayoutElement::OnEnabled() {
    Frame().Parts.element = this;
    Frame().MarkLayoutDirty();
}

void LayoutElement::OnDisabled() {
    Frame().Parts.element = nullptr;
    Frame().MarkLayoutDirty();
}

void ContentSizeFitter::OnEnabled() {
    Frame().Parts.fitter = this;
    Frame().MarkLayoutDirty();
}

void ContentSizeFitter::OnDisabled() {
    // Nothing is queued, so the object keeps the size it was last fitted to.
    Frame().Parts.fitter = nullptr;
}

void LayoutGroup::SetPadding(Insets padding) {
    _padding = padding;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    _childAlignment = alignment;
    MarkDirty();
}

void LayoutGroup::OnEnabled() {
    Frame().Parts.layout = this;
    MarkDirty();
}

void LayoutGroup::OnDisabled() {
    Frame().Parts.layout = nullptr;
    MarkDirty();
}

void LayoutGroup::MarkDirty() {
    Frame().MarkLayoutDirty();
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    for (const auto& child : Object().Children()) {
        auto* const rect = child->Get<RectTransform>();
        if (rect && TakesPart(*rect)) children.push_back(rect);
    }
    return children;
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpace) const {
    const int anchor = static_cast<int>(_childAlignment);
    // The anchor counts row by row, three to a row, so 5 gives 1 across and 0.5 down. With a size
    // of 200, padding of 10 on both sides and content of 100, the surplus is 80, and centred
    // content starts at 10 + 40 = 50. Content too long for the room makes the surplus negative,
    // and centring lets it stick out equally at both ends.
    const float alignment = static_cast<float>(axis == Axis::Horizontal ? anchor % 3 : anchor / 3) / 2;
    const float surplus = Frame().Size()[Index(axis)] - _padding.Total(axis) - requiredSpace;
    return _padding.Leading(axis) + surplus * alignment;
}

void LayoutGroup::PlaceChild(RectTransform& child, Axis axis, float offset, float size) {
    constexpr Vec2 TopLeft{0, 1};
    // Before the size, which is worked out from the anchors. Only the position along `axis` is
    // changed below; the other axis has its own pass.
    if (child.AnchorMin() != TopLeft || child.AnchorMax() != TopLeft) child.SetAnchors(TopLeft);
    if (child.Size()[Index(axis)] != size) child.SetSize(axis, size);
    Vec2 position = child.AnchoredPosition();
    if (axis == Axis::Horizontal)
        position.x = offset + size * child.Pivot().x;
    else
        position.y = -offset - size * (1 - child.Pivot().y);
    child.SetAnchoredPosition(position);
}

void LinearLayoutGroup::SetDirection(Axis direction) {
    if (direction == _direction) return;
    _direction = direction;
    MarkDirty();
}

void LinearLayoutGroup::SetSpacing(float spacing) {
    if (spacing == _spacing) return;
    _spacing = spacing;
    MarkDirty();
}

LayoutSizes LinearLayoutGroup::Measure(Axis axis) const {
    const std::vector<RectTransform*> children = LaidOutChildren();
    LayoutSizes total;
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = Layout::Measure(*child, axis);
        if (axis == _direction) {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
        } else {
            total.min = std::max(total.min, sizes.min);
            total.preferred = std::max(total.preferred, sizes.preferred);
        }
    }
    float fixed = Padding().Total(axis);
    // Without children there are no gaps, and the unsigned count less one would wrap round.
    if (axis == _direction && !children.empty()) fixed += _spacing * static_cast<float>(children.size() - 1);
    // The flexible weight stays 0: a group does not pass on its children's, and needs a
    // `LayoutElement` to grow itself.
    return {total.min + fixed, total.preferred + fixed};
}

void LinearLayoutGroup::Arrange(Axis axis) {
    const std::vector<RectTransform*> children = LaidOutChildren();
    const float room = Frame().Size()[Index(axis)] - Padding().Total(axis);
    if (axis != _direction) {
        for (RectTransform* child : children) {
            const LayoutSizes wish = Layout::Measure(*child, axis);
            // The minimum wins even over the room: in a room of 100, a preferred 150 is cut to
            // 100, but with a minimum of 120 the child gets 120 and sticks out.
            const float size = std::max(wish.min, wish.flexible > 0 ? room : std::min(wish.preferred, room));
            PlaceChild(*child, axis, StartOffset(axis, size), size);
        }
        return;
    }

    std::vector<LayoutSizes> wishes;
    LayoutSizes total;
    for (const RectTransform* child : children) {
        const LayoutSizes& wish = wishes.emplace_back(Layout::Measure(*child, axis));
        total = {total.min + wish.min, total.preferred + wish.preferred, total.flexible + wish.flexible};
    }
    const float gaps = _spacing * (static_cast<float>(children.size()) - 1);
    const float give = total.preferred - total.min;
    // The share of the way from minimum to preferred that every child gets. Minimums of 20 and 40,
    // preferred sizes of 60 and 80 and a room of 100 without gaps give (100 - 60) / 80 = 0.5, so
    // sizes of 40 and 60. Below the minimums it stays 0 and the children overflow.
    const float granted = give > 0 ? std::clamp((room - gaps - total.min) / give, 0.0f, 1.0f) : 1;
    const float surplus = total.flexible > 0 ? std::max(0.0f, room - gaps - total.preferred) : 0;

    float offset = StartOffset(axis, total.min + give * granted + surplus + gaps);
    for (size_t i = 0; i < children.size(); ++i) {
        float size = std::lerp(wishes[i].min, wishes[i].preferred, granted);
        // A surplus above 0 implies a total weight above 0, so the division holds. Weights of 1
        // and 3 split 80 into 20 and 60.
        if (surplus > 0) size += surplus * wishes[i].flexible / total.flexible;
        PlaceChild(*children[i], axis, offset, size);
        offset += size + _spacing;
    }
}

int GridLayoutGroup::Columns(int childCount) const {
    // One spacing is added because the last column has none after it: cells of 100 with gaps of 10
    // fit three times in 320, as 330 / 110. The small addition below keeps rounding from losing a
    // column that fits exactly.
    const float room = Frame().Size().x - Padding().Total(Axis::Horizontal) + _spacing.x;
    const int columns = _columns > 0 ? _columns : static_cast<int>(room / (_cellSize.x + _spacing.x) + 0.001f);
    // At least 1, since the callers divide by it.
    return std::max(1, std::min(columns, childCount));
}

float GridLayoutGroup::RequiredSpace(Axis axis, int childCount) const {
    const int columns = Columns(childCount);
    // Rows are rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3.
    const int cells = axis == Axis::Horizontal ? columns : (childCount + columns - 1) / columns;
    const float step = (_cellSize + _spacing)[Index(axis)];
    return std::max(0.0f, static_cast<float>(cells) * step - _spacing[Index(axis)]);
}

LayoutSizes GridLayoutGroup::Measure(Axis axis) const {
    const float padding = Padding().Total(axis);
    // The number of columns follows from the width granted, so the grid asks for one cell and, by
    // its weight, for spare room. Its height is then counted from the width it has, which must be
    // settled by that time.
    if (axis == Axis::Horizontal && _columns == 0) return {_cellSize.x + padding, _cellSize.x + padding, 1};
    const float size = RequiredSpace(axis, static_cast<int>(LaidOutChildren().size())) + padding;
    return {size, size};
}

void GridLayoutGroup::Arrange(Axis axis) {
    const std::vector<RectTransform*> children = LaidOutChildren();
    const int count = static_cast<int>(children.size());
    const int columns = Columns(count);
    const float start = StartOffset(axis, RequiredSpace(axis, count));
    const float step = (_cellSize + _spacing)[Index(axis)];
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 goes to column 1 of row 1, both counted from 0.
        const int cell = axis == Axis::Horizontal ? i % columns : i / columns;
        PlaceChild(*children[i], axis, start + static_cast<float>(cell) * step, _cellSize[Index(axis)]);
    }
}

} // namespace Mevo
