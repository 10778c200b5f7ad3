// A scroll bar that shows itself while its list moves and fades away afterwards.
#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace Mevo {

class CanvasGroup;
class Scrollbar;
class ScrollRect;
inline namespace Tweening {
class Tweener;
}

class ScrollbarTweener final : public Component {
public:
    struct Parts {
        ScrollRect& scrollRect;
        Scrollbar& scrollBar;
        /// Fades the group out.
        Tweener& tweener;
        CanvasGroup& canvasGroup;
        float minHandleSize = 0;
        float maxHandleSize = 1;
    };

    explicit ScrollbarTweener(const Parts& parts) : _parts(parts) {}

    /// Ties a bar to a list with the game's usual fade.
    static ScrollbarTweener& AddTo(Scrollbar& scrollBar, ScrollRect& scrollRect);

private:
    void OnStart() override;
    void OnScrollRectValueChanged(Vec2 scrollPosition);
    void OnScrollBarValueChanged(float value);

    Parts _parts;
};

} // namespace Mevo
