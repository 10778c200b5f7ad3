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
}

void DialogFrame::AllowLower(SceneObject& piece, float lowest) {
    const float height = Layout::Measure(RectTransform::Of(piece), Axis::Vertical).preferred;
    _lowerable.push_back({&piece, height, std::min(lowest, height)});
}

void DialogFrame::OnLateFrame() {
    const Canvas* const canvas = Canvas::RootOf(Object());
    if (!canvas) return;
    if (_width == 0) _width = Frame().Size().x;
    if (const Vec2 room = RectTransform::Of(canvas->Object()).Size(); room != _room) {
        _room = room;
        RoomChangedEvent.Raise(room);
    }

    const float width = std::min(_width, _room.x - Clearance.x);
    if (Frame().Size().x != width) Frame().SetSize(Axis::Horizontal, width);
    Layout::Flush();
    const float available = _room.y - Clearance.y;
    LowerPieces(available);
    const float natural = NaturalHeight();
    const float height = std::min(natural, available);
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
    const Insets padding = _parts.body.Content().Parts.layout->Padding();
    return Layout::Measure(_parts.body.Content(), Axis::Vertical).preferred - padding.Total(Axis::Vertical) +
           ContentPadding.Total(Axis::Vertical);
}

void DialogFrame::LowerPieces(float height) {
    float lowered = 0, slack = 0;
    for (const Lowerable& each : _lowerable) {
        if (!each.piece->IsActiveInHierarchy()) continue;
        lowered += each.height - Layout::Measure(RectTransform::Of(*each.piece), Axis::Vertical).preferred;
        slack += each.height - each.lowest;
    }
    if (slack <= 0) return;
    const float share = std::clamp(NaturalHeight() + lowered - height, 0.0f, slack) / slack;
    for (const Lowerable& each : _lowerable)
        if (each.piece->IsActiveInHierarchy())
            Theme::Resize(*each.piece, {0, each.height - (each.height - each.lowest) * share});
    Layout::Flush();
}

void DialogFrame::SetScrolls(bool scrolls) {
    if (std::exchange(_scrolls, scrolls) == scrolls) return;
    _parts.mask.SetEnabled(scrolls);
    RectTransform::Of(_parts.mask.Object()).Stretch(scrolls ? ScrollingView : Insets());
    _parts.body.Content().Parts.layout->SetPadding(scrolls ? Less(ContentPadding, ScrollingView) : ContentPadding);
    if (!scrolls) _parts.body.SetVerticalNormalizedPosition(1);
}

} // namespace Mevo
