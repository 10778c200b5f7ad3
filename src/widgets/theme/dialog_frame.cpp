/*
 * Fits a dialog into its screen's room late in the frame. OnLateFrame compares the layout's change
 * count, the room and the panel's size with those of the last fit; if they differ, it sets the
 * width, lowers the pieces given to AllowLower, and lets the content scroll if it is still too
 * high. The width comes first because the heights are measured at it. While the content scrolls,
 * the footer is a child of the panel, and NaturalHeight adds it back so that both states measure
 * alike.
 */
#include "widgets/theme/dialog_frame.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "widgets/theme/place.h"

#include <algorithm>

namespace Mevo {

namespace {

/// While the content scrolls, it is clipped below the title bar and above the panel's lower rim; at rest it lies
/// where it would lie unclipped.
constexpr Insets ScrollingView{0, 46, 0, 16};

Insets Less(Insets outer, Insets inner) {
    return {outer.left - inner.left, outer.top - inner.top, outer.right - inner.right, outer.bottom - inner.bottom};
}

} // namespace

SceneObject& DialogFrame::Content() const {
    return _parts.body.Content().Object();
}

void DialogFrame::SetWidth(float width) {
    _width = width;
    _fitted.reset();
}

// The full height is measured now, so the piece must already hold its content. Capping `lowest` at
// that height keeps the slack in LowerPieces from going negative.
void DialogFrame::AllowLower(SceneObject& piece, float lowest, SceneObject* scaled) {
    const float height = Layout::Measure(RectTransform::Of(piece), Axis::Vertical).preferred;
    _lowerable.push_back({piece, height, std::min(lowest, height), scaled});
    _fitted.reset();
}

void DialogFrame::SetFooter(SceneObject& footer) {
    _footer = footer;
    _fitted.reset();
}

void DialogFrame::OnLateFrame() {
    if (!_canvas) _canvas = Canvas::RootOf(Object());
    const Canvas* const canvas = _canvas->Get();
    if (!canvas) return;
    if (_width == 0) _width = Frame().Size().x;
    if (const Vec2 room = RectTransform::Of(canvas->Object()).Size(); room != _room) {
        _room = room;
        // Raised with _room already set, and before Layout::Changes() is read, so that what
        // listeners rearrange belongs to this frame's fit.
        RoomChangedEvent.Raise(room);
    }
    // What the fit itself changes is fitted again in the next frame, until nothing more changes.
    const Fitted fitting{Layout::Changes(), _room, Frame().Size()};
    if (std::exchange(_fitted, fitting) == fitting) return;

    const float width = std::min(_width, _room.x - Clearance.x);
    if (Frame().Size().x != width) Frame().SetSize(Axis::Horizontal, width);
    Layout::Flush();
    const float available = _room.y - Clearance.y;
    LowerPieces(available);
    const float natural = NaturalHeight();
    const float height = std::min(natural, available);
    // Half a unit of tolerance: 600.3 in a room for 600 stays still, 601 scrolls.
    SetScrolls(natural > height + 0.5f);
    if (Frame().Size().y != height) {
        Frame().SetSize(Axis::Vertical, height);
        if (auto* const element = Object().Get<LayoutElement>()) {
            element->SetMin(Axis::Vertical, height);
            element->SetPreferred(Axis::Vertical, height);
        }
    }
}

float DialogFrame::NaturalHeight() const {
    // Swaps the present padding for the resting one. It is 12 + 28 = 40 while scrolling and 58 +
    // 44 = 102 at rest; without the swap, the change of state would alter the height that decides
    // it.
    const Insets padding = _parts.body.Content().Parts.layout->Padding();
    return Layout::Measure(_parts.body.Content(), Axis::Vertical).preferred - padding.Total(Axis::Vertical) +
           ContentPadding.Total(Axis::Vertical) + (_footerOut ? FooterShare() : 0);
}

float DialogFrame::FooterShare() const {
    const SceneObject* const footer = _footer.Get();
    if (!footer || !footer->IsActiveInHierarchy()) return 0;
    const float spacing = Content().Get<LinearLayoutGroup>()->Spacing();
    return Layout::Measure(RectTransform::Of(*_footer), Axis::Vertical).preferred + spacing;
}

void DialogFrame::LowerPieces(float height) {
    std::erase_if(_lowerable, [](const Lowerable& each) { return !each.piece; });
    float lowered = 0, slack = 0;
    for (const Lowerable& each : _lowerable) {
        if (!each.piece->IsActiveInHierarchy()) continue;
        lowered += each.height - Layout::Measure(RectTransform::Of(*each.piece), Axis::Vertical).preferred;
        slack += each.height - each.lowest;
    }
    if (slack <= 0) return;
    // Pieces of 200 and 100 that may go down to 100 and 50 have a slack of 150; if 60 is too much,
    // the share is 0.4 and they become 160 and 80. Adding `lowered` counts from full heights, so
    // they grow again when there is room.
    const float share = std::clamp(NaturalHeight() + lowered - height, 0.0f, slack) / slack;
    for (const Lowerable& each : _lowerable) {
        if (!each.piece->IsActiveInHierarchy()) continue;
        const float lowest = each.height - (each.height - each.lowest) * share;
        Theme::Resize(*each.piece, {0, lowest});
        if (SceneObject* const scaled = each.scaled.Get(); scaled && scaled->LocalScale().y != lowest / each.height)
            scaled->SetLocalScale(lowest / each.height);
    }
    Layout::Flush();
}

void DialogFrame::SetScrolls(bool scrolls) {
    if (std::exchange(_scrolls, scrolls) == scrolls) return;
    Insets view = scrolls ? ScrollingView : Insets();
    SceneObject* const footer = _footer.Get();
    if (scrolls && footer && footer->IsActiveInHierarchy()) {
        // Out of the content and onto the panel, where it lies as it lay at the foot of the content.
        RectTransform& rect = RectTransform::Of(*footer);
        const float height = Layout::Measure(rect, Axis::Vertical).preferred;
        const bool across = Layout::Measure(rect, Axis::Horizontal).flexible > 0;
        // Negative because the anchors lie at both sides: the panel's width less 32 + 32.
        const float width = across ? -ContentPadding.Total(Axis::Horizontal) : rect.Size().x;
        footer->SetParent(&Object());
        rect.SetAnchors({across ? 0.0f : 0.5f, 0}, {across ? 1.0f : 0.5f, 0});
        rect.SetSizeDelta({width, height});
        rect.SetAnchoredPosition(
            {(rect.Pivot().x - 0.5f) * rect.Size().x, ContentPadding.bottom + height * rect.Pivot().y});
        view.bottom = ContentPadding.bottom + height;
        _footerOut = true;
    } else if (!scrolls && footer && _footerOut) {
        footer->SetParent(&Content());
        footer->SetAsLastSibling();
        _footerOut = false;
    }
    _parts.mask.SetEnabled(scrolls);
    RectTransform::Of(_parts.mask.Object()).Stretch(view);
    // The viewport's inset comes off the padding, so the first piece still begins 46 + 12 = 58
    // below the panel's top.
    _parts.body.Content().Parts.layout->SetPadding(scrolls ? Less(ContentPadding, ScrollingView) : ContentPadding);
    if (!scrolls) _parts.body.SetVerticalNormalizedPosition(1);
}

} // namespace Mevo
