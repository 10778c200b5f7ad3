// What popups do to the rest of the screen. Each effect lasts while any popup wants it; a popup that shows two
// stacked requests counts twice.
#pragma once

#include "engine/scene/component.h"
#include "values/hud_region.h"

#include <cstdint>
#include <vector>

namespace Mevo {

class CanvasGroup;
class OverlayManager;
class Physics2DRaycaster;
class Popup;

/// Dims the screen. A tap on it acts as the close button of the latest popup that wants it.
class ModalBackground final : public Component {
public:
    static ModalBackground& Create(SceneObject& popupLayer);

    void Show(Popup& popup);
    void Hide(Popup& popup);
    void OnBackgroundClicked();

private:
    std::vector<Popup*> _popups;
};

/// Locks the heads-up display, the overlays and the island's objects.
class InteractionUpdater final : public Component {
public:
    /// `lockedLayers` are those of the grid objects and the expansions.
    InteractionUpdater(Physics2DRaycaster& islandRaycaster, std::uint32_t lockedLayers, OverlayManager& overlayManager,
                       CanvasGroup& hudCanvasGroup)
        : _islandRaycaster(islandRaycaster),
          _lockedLayers(lockedLayers),
          _overlayManager(overlayManager),
          _hudCanvasGroup(hudCanvasGroup) {}

    void DisableInteraction(Popup& popup);
    void EnableInteraction(Popup& popup);

private:
    Physics2DRaycaster& _islandRaycaster;
    std::uint32_t _lockedLayers;
    OverlayManager& _overlayManager;
    CanvasGroup& _hudCanvasGroup;
    std::vector<Popup*> _popups;
};

class HUDRegionView final : public Component {
public:
    explicit HUDRegionView(HUDRegion hudRegion) : _hudRegion(hudRegion) {}

    HUDRegion HudRegion() const { return _hudRegion; }
    void Hide(Popup& popup);
    void Show(Popup& popup);

private:
    HUDRegion _hudRegion;
    std::vector<Popup*> _popups;
};

class HUDRegionUpdater final : public Component {
public:
    explicit HUDRegionUpdater(std::vector<HUDRegionView*> hudRegions) : _hudRegions(std::move(hudRegions)) {}

    void Hide(Popup& popup, HUDRegion regions);
    void Show(Popup& popup, HUDRegion regions);

private:
    std::vector<HUDRegionView*> _hudRegions;
};

} // namespace Mevo
