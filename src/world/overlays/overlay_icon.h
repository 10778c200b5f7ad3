// The icons that float over the island's objects. Each pops up when shown and shrinks away when hidden or removed.
#pragma once

#include "world/overlays/overlay.h"

namespace Mevo {

inline namespace Tweening {
class Tweener;
}
class Button;
class Image;
class LocalizedText;

class OverlayIcon : public Overlay {
public:
    OverlayIcon(Button* button, Tweener& tweener);

    void Init(Action clickAction, bool interactionsDisabled);
    virtual void Deinit();

    void Hide() override;
    void Show() override;
    void Remove() override;
    float AnimationTime() const override;
    /// Hides, runs OnRefresh and shows again.
    void Refresh();

    virtual bool ShowWhileTilesHidden() const { return false; }

protected:
    void OnEnabled() override { TellParent(); }
    void OnDisabled() override { TellParent(); }
    void OnDestroyed() override { Deinit(); }
    virtual void OnRefresh() {}

private:
    /// The overlay that holds it looks for its icons again.
    void TellParent();
    void Play(bool reversed);
    void OnFinishedPlaying();

    Button* _button;
    Tweener& _tweener;
    bool _isRemoving = false;
    bool _isRefreshing = false;
};

/// Stays in sight while the buildings are hidden.
class OverlayInfoIcon : public OverlayIcon {
public:
    using OverlayIcon::OverlayIcon;

    bool ShowWhileTilesHidden() const override { return true; }
};

class OverlayLevelIcon final : public OverlayInfoIcon {
public:
    OverlayLevelIcon(Button* button, Tweener& tweener, Image& levelSprite, LocalizedText& levelNumber)
        : OverlayInfoIcon(button, tweener), _levelSprite(levelSprite), _levelNumber(levelNumber) {}

    /// A level past the last shield shows the star, without a number.
    void UpdateLevelSprite(int level);

private:
    Image& _levelSprite;
    LocalizedText& _levelNumber;
};

} // namespace Mevo
