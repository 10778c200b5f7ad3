// The base of the small interface elements that float over the island's objects, and the container that holds them.
#pragma once

#include "engine/events/event.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

#include <vector>

namespace Mevo {

class CanvasGroup;
class RectTransform;

/// Builds an overlay on a new child of the given object.
template <class T>
using OverlayTemplate = T& (*)(SceneObject& parent);

class Overlay : public Component {
public:
    virtual void Hide();
    virtual void Show();
    virtual void Remove();
    /// How long hiding takes.
    virtual float AnimationTime() const { return 0; }

    Event<Overlay&> RemovedEvent;

protected:
    void FireRemovedEvent() { RemovedEvent.Raise(*this); }
};

/// Covers one object and holds its overlays. It goes at the end of the frame in which the last of them went.
class OverlayParent final : public Overlay {
public:
    OverlayParent();

    template <class T>
    T& CreateOverlay(OverlayTemplate<T> overlayTemplate) {
        T& overlay = overlayTemplate(Object());
        Adopt(overlay);
        return overlay;
    }

    void Hide() override;
    void Show() override;
    void Remove() override;

    void UpdateBounds(const Rect& bounds);
    void UpdatePosition(const Rect& bounds);
    void UpdateSize(const Rect& bounds);
    void UpdateSorting(int sorting);
    void UpdateAlpha(float alpha);
    float CalcLongestAnimationTime() const;

private:
    void Adopt(Overlay& overlay);
    void ForEachOverlay(void (Overlay::*operation)());
    void OnOverlayRemoved(Overlay& overlay);
    Routine RemoveIfStillEmpty();

    RectTransform& _rectTransform;
    CanvasGroup& _canvasGroup;
    std::vector<Handle<Overlay>> _overlays;
};

} // namespace Mevo
