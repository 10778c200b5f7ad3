/*
 * Ties a scroll bar and a list together in both directions. When the list moves, the bar appears,
 * takes over position and visible share, and starts its fade anew; when the bar moves, the list
 * follows. The bar accepts input only from a scroll until the fade has finished.
 */
#include "widgets/controls/scrollbar_tweener.h"

#include "core/tweening/tracks.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"

#include <algorithm>

namespace Mevo {

ScrollbarTweener& ScrollbarTweener::AddTo(Scrollbar& scrollBar, ScrollRect& scrollRect) {
    SceneObject& object = scrollBar.Object();
    auto& group = object.GetOrAdd<CanvasGroup>();
    auto& fade = object.Add<Tweener>();
    // The bar stays for 1.5 s after the last movement, then fades over 0.4 s.
    fade.AddTrack<CanvasGroupAlphaTweenerTrack>(group, {.from = 1, .to = 0, .delay = 1.5f, .duration = 0.4f});
    return object.Add<ScrollbarTweener>(Parts{scrollRect, scrollBar, fade, group, 0.1f});
}

void ScrollbarTweener::OnStart() {
    _parts.scrollRect.ValueChangedEvent.Subscribe(this, &ScrollbarTweener::OnScrollRectValueChanged);
    _parts.scrollBar.ValueChangedEvent.Subscribe(this, &ScrollbarTweener::OnScrollBarValueChanged);
    _parts.tweener.FinishedPlaying.Subscribe(this, [this] { _parts.canvasGroup.SetInteractable(false); });
    _parts.canvasGroup.SetAlpha(0);
    _parts.canvasGroup.SetInteractable(false);
}

void ScrollbarTweener::OnScrollRectValueChanged(Vec2 scrollPosition) {
    if (_parts.tweener.IsPlaying()) _parts.tweener.Stop();
    _parts.tweener.Reset();
    _parts.canvasGroup.SetInteractable(true);

    const int axis = Index(_parts.scrollBar.SlideAxis());
    const float content = _parts.scrollRect.Content().Size()[axis];
    // A 400 high view of 1600 high content gives 0.25; empty content counts as wholly visible.
    const float visibleShare = content > 0 ? _parts.scrollRect.Viewport().Size()[axis] / content : 1;
    // Without notice, or the bar would send the position straight back to the list.
    _parts.scrollBar.SetValueWithoutNotify(scrollPosition[axis]);
    _parts.scrollBar.SetSize(std::clamp(visibleShare, _parts.minHandleSize, _parts.maxHandleSize));
    _parts.tweener.Play();
}

void ScrollbarTweener::OnScrollBarValueChanged(float value) {
    _parts.scrollRect.SetNormalizedPosition(_parts.scrollBar.SlideAxis(), value);
}

} // namespace Mevo
