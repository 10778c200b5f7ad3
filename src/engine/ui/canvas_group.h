// Components that act on an object together with everything beneath it.
#pragma once

#include "engine/ui/rect_transform.h"

namespace Mevo {

/// A component that its object's rectangle keeps in `Slot` while it is enabled, and whose coming and going changes how
/// the subtree is drawn.
template <class Self, Self* RectTransform::AttachedParts::*Slot>
class SubtreePart : public UIComponent {
protected:
    void OnEnabled() override {
        Frame().Parts.*Slot = static_cast<Self*>(this);
        Frame().MarkDrawingChanged();
    }
    void OnDisabled() override {
        Frame().Parts.*Slot = nullptr;
        Frame().MarkDrawingChanged();
    }
};

/// Fades a subtree and switches its controls off.
class CanvasGroup final : public SubtreePart<CanvasGroup, &RectTransform::AttachedParts::group> {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) {
        if (Clamp01(alpha) != _alpha) Frame().MarkDrawingChanged();
        _alpha = Clamp01(alpha);
    }

    /// Controls in a group that is not interactable still catch taps, but do not react.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    /// Taps pass through a group that does not block them.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

/// Clips a subtree, for drawing and for taps, to the bounds of its rectangle.
class RectMask final : public SubtreePart<RectMask, &RectTransform::AttachedParts::mask> {};

} // namespace Mevo
