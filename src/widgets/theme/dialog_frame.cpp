#include "widgets/theme/dialog_frame.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

#include <algorithm>

namespace Mevo {

namespace {

/// For the title bar and the close button, which stick out, and a little air.
constexpr Vec2 Clearance{32, 60};

} // namespace

void DialogFrame::OnLateFrame() {
    const Canvas* const canvas = Canvas::RootOf(Object());
    if (!canvas) return;
    Layout::Flush();
    const Vec2 room = RectTransform::Of(canvas->Object()).Size() / (Frame().Size() + Clearance);
    const float scale = std::min({1.0f, room.x, room.y});
    if (scale == _fittingScale) return;
    _fittingScale = scale;
    Object().SetLocalScale(Vec2(scale));
}

} // namespace Mevo
