// Components that act on an object together with everything beneath it.
#pragma once

#include "engine/ui/rect_transform.h"

namespace Mevo {

/// Fades a subtree and switches its controls off.
class CanvasGroup final : public UIComponent {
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

protected:
    void OnEnabled() override {
        Frame().Parts.group = this;
        Frame().MarkDrawingChanged();
    }
    void OnDisabled() override {
        Frame().Parts.group = nullptr;
        Frame().MarkDrawingChanged();
    }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

/// Clips a subtree, for drawing and for taps, to the bounds of its rectangle.
class RectMask final : public UIComponent {
protected:
    void OnEnabled() override {
        Frame().Parts.mask = this;
        Frame().MarkDrawingChanged();
    }
    void OnDisabled() override {
        Frame().Parts.mask = nullptr;
        Frame().MarkDrawingChanged();
    }
};

} // namespace Mevo
