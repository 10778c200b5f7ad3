// The base of the small interface elements that float over the island's objects, and the container that holds them.
#pragma once

#include "engine/events/event.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/ui/placement_watcher.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Mevo {

class CanvasGroup;
class OverlayIcon;
class RectTransform;

/// Whether two areas in the world are the same but for a hair.
bool NearlyEqual(const Rect& one, const Rect& other);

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
class OverlayParent final : public Overlay, PlacementWatcher {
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
    /// How far its icons stand from their place over the object, so as to leave others and the interface in sight.
    Vec2 Nudge() const { return _nudge; }
    void SetNudge(Vec2 nudge);
    /// In the world: where its shown icons stand at their full size, without the nudge. Null without one. Measured
    /// again only after something within it moved.
    std::optional<Rect> IconsArea() const;
    /// It holds a road agent's balloon, which rides along with its car.
    bool HoldsBalloon() const;
    /// What the icons' layout takes it for: left out while hidden, kept clear of the interface alone while it holds a
    /// balloon, or else in, with or without icons.
    struct Standing {
        bool in = false;
        bool balloon = false;
        std::optional<Rect> icons;
        /// The same, with nothing moved by more than a hair: an icon's place, read back through its nudge, comes out
        /// a little different as the nudge changes.
        bool IsLike(const Standing& other) const;
    };
    Standing StandingNow() const;
    /// As the last layout took it, the manager's own.
    Standing laidOut;
    /// Whether something within it changed its placement since the manager last asked.
    bool TakeMoved() { return std::exchange(_moved, false); }
    /// An icon within it came or went, or was shown or hidden: they are looked for again.
    void IconsChanged() { _iconsKnown = false; }
    void UpdatePosition(const Rect& bounds);
    void UpdateSize(const Rect& bounds);
    void UpdateSorting(int sorting);
    void UpdateAlpha(float alpha);
    float CalcLongestAnimationTime() const;

private:
    void OnChildrenChanged() override { _iconsKnown = false; }
    void OnDestroyed() override;
    void OnPlacementChanged() override;
    /// Its shown icons and their rectangles, looked for only after they changed: the town's layout asks every frame.
    const std::vector<std::pair<const OverlayIcon*, const RectTransform*>>& Icons() const;
    void Adopt(Overlay& overlay);
    void ForEachOverlay(void (Overlay::*operation)());
    void OnOverlayRemoved(Overlay& overlay);
    Routine RemoveIfStillEmpty();

    RectTransform& _rectTransform;
    CanvasGroup& _canvasGroup;
    std::vector<Handle<Overlay>> _overlays;
    Vec2 _centre{};
    Vec2 _nudge{};
    mutable std::vector<std::pair<const OverlayIcon*, const RectTransform*>> _icons;
    mutable std::optional<Rect> _iconsArea;
    /// The placement of its rectangle that _iconsArea was measured in; at first none that it reaches.
    mutable std::uint64_t _iconsAreaVersion = ~std::uint64_t(0);
    mutable bool _holdsBalloon = false;
    /// Told to the manager since it last laid out the icons.
    bool _moved = false;
    mutable bool _iconsKnown = false;
};

} // namespace Mevo
