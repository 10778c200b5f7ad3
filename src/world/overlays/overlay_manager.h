// Owns the overlays of the island's objects: keeps them over their objects, stacked as those are drawn, and out of
// the way while anything asks for the world to be left alone.
#pragma once

#include "core/components/singleton_component.h"
#include "world/overlays/overlay.h"

#include "engine/events/handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Mevo {

class Camera;
class OverlayLink;
class RectTransform;

class OverlayManager final : public SingletonComponent<OverlayManager> {
public:
    /// Makes the overlays' world canvas with the manager and the icon and pling templates. The camera view must be on
    /// `parent` or above it, for drags that start on an icon.
    static OverlayManager& Create(SceneObject& parent, int sortingLayer);
    ~OverlayManager() override;

    template <class T>
    T& CreateOverlay(SceneObject& linkTo, OverlayTemplate<T> overlayTemplate) {
        return ContainerOf(linkTo).CreateOverlay(overlayTemplate);
    }
    /// The object's overlays follow it after this frame's updates.
    void UpdateOverlay(const SceneObject& linkTo);
    /// Call it before destroying the object, so that its icons can animate out.
    void RemoveOverlay(const SceneObject& linkTo);

    /// Where the interface covers the window, in pixels: an icon that would lie beneath moves out of the way. The
    /// areas are asked for again only after something beneath `interface`, which holds all that they depend on,
    /// changed its placement.
    using ScreenAreas = std::function<std::vector<Rect>()>;
    void KeepClearOf(const RectTransform& interface, ScreenAreas areas);

    /// Each request needs its own release.
    void DisableInteractionRequest(const void* source);
    void EnableInteractionRequest(const void* source);
    bool InteractionsDisabled() const { return !_disableInteractionRequestSources.empty(); }

    Event<bool> InteractionEnabledChangedEvent;

    /// From a container when something within it changed its placement: it is measured again before the next
    /// layout.
    void ContainerMoved(OverlayParent& parent) { _movedContainers.emplace_back(parent); }
    /// How many times the icons were stacked afresh: only a change among the containers stacks them again, not a
    /// move of the view or the interface.
    std::uint64_t Stackings() const { return _stackings; }

private:
    class AreaGrid;

    void OnLateFrame() override;
    void OnDestroyed() override;

    OverlayParent& ContainerOf(SceneObject& linkTo);
    OverlayLink* GetOverlayLink(const SceneObject& linkTo) const;
    void DisableInteractions();
    void EnableInteractions();
    void UpdateInteractionsAlpha();
    /// Stacks icons that would overlap, the one behind above the one in front, and moves them out from under the
    /// interface. Only what moved is measured again, and the icons are laid out again only when any of it did; when
    /// only the view or the interface did, they keep how they stacked and only move out from under it again.
    void LayOutIcons();
    /// Measures the containers and stacks their icons afresh.
    void StackIcons();
    /// From where they stacked, moves each that the interface covers out from under it, clear of the others. Just
    /// after stacking every icon is placed; otherwise only those that it covers, or that it covered the last time.
    void MoveOutFromUnderInterface(bool stacked);
    /// The window and what covers it, in the world, as the camera sees them now. Returns whether either changed by
    /// more than a hair.
    bool MeasureWindow();
    /// A balloon rides on a car and would make every icon that it passes jump: it only comes out from under the
    /// display.
    void KeepBalloonsClear();

    /// Back to front. Each has a container, and leaves these three before it is destroyed.
    std::vector<OverlayLink*> _overlayLinks;
    std::unordered_map<const SceneObject*, OverlayLink*> _overlayLinksByObject;
    std::vector<OverlayLink*> _overlayLinksRequiringUpdate;
    std::vector<Handle<OverlayParent>> _movedContainers;
    std::vector<const void*> _disableInteractionRequestSources;
    ScreenAreas _keepClearOf;
    Handle<const RectTransform> _interface;
    /// What covers the window, in pixels, as it was when the interface last changed its placement.
    std::vector<Rect> _coveredOnScreen;
    std::uint64_t _interfacePlacement = 0;
    bool _coveredKnown = false;
    /// How the camera saw the world when the window was last measured.
    struct View {
        const Camera* camera = nullptr;
        Vec2 position{};
        float orthographicSize = 0;
        Vec2 pixels{};
        bool operator==(const View&) const = default;
    };
    View _measuredView;
    /// In the world, as last measured.
    Rect _window{Vec2(-1e9f), Vec2(1e9f)};
    std::vector<Rect> _covered;
    /// The containers were added, removed or stacked anew.
    bool _linksChanged = true;
    /// The containers with icons as they were last laid out, from the front, and where their icons stood; none
    /// before the first layout, and after a change to the containers.
    struct PlacedIcons {
        OverlayParent* parent = nullptr;
        Rect area;
    };
    std::optional<std::vector<PlacedIcons>> _placedIcons;
    /// Where each of those stood once it had climbed above those in front of it, in the same order, and the grid
    /// that holds them there; the icons moved out from under the interface, read and held between layouts.
    std::vector<Rect> _stacked;
    std::unique_ptr<AreaGrid> _grid;
    std::vector<Rect> _shown;
    /// By their places in _stacked: those that the interface covers, and those moved out from under it now and the
    /// last time.
    std::vector<std::size_t> _under;
    std::vector<std::size_t> _movedOut;
    std::vector<std::size_t> _wereOut;
    /// How many times the icons were stacked afresh.
    std::uint64_t _stackings = 0;
    /// The shown containers with balloons, as the last layout found them: whatever changes that is laid out again.
    std::vector<Handle<OverlayParent>> _balloons;
};

} // namespace Mevo
