#include "ui/shop/shop_room.h"

#include "engine/ui/layout.h"
#include "widgets/theme/theme.h"

#include <algorithm>

namespace Mevo::ShopRoom {

namespace {

/// The close button sticks out 10 beyond the panel's side, and a little air besides.
constexpr float SideClearance = 40;
constexpr float Padding = 32;
constexpr float TopPadding = 58;
constexpr float BottomPadding = 44, LowBottomPadding = 26;

} // namespace

Vec2 Of(const UIComponent& popup) {
    return RectTransform::Of(popup.Object()).Size();
}

float Fit(DialogFrame& dialog, float usualWidth, Vec2 room) {
    const float width = std::min(usualWidth, room.x - SideClearance);
    RectTransform& panel = RectTransform::Of(dialog.Object());
    panel.SetSizeDelta({width, panel.SizeDelta().y});
    // As wide as the theme makes it for a dialog of this width.
    RectTransform& bar = RectTransform::Of(*dialog.Title().Object().Parent());
    bar.SetSizeDelta({std::clamp(width * 0.64f, 240.0f, 480.0f), bar.SizeDelta().y});
    dialog.Object().Get<LinearLayoutGroup>()->SetPadding(
        {Padding, TopPadding, Padding, IsLow(room) ? LowBottomPadding : BottomPadding});
    return width - 2 * Padding;
}

void Resize(SceneObject& piece, Vec2 size) {
    auto& element = *piece.Get<LayoutElement>();
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const float length = size[Index(axis)];
        if (length == Theme::Auto) continue;
        element.SetMin(axis, length);
        element.SetPreferred(axis, length);
    }
}

} // namespace Mevo::ShopRoom
