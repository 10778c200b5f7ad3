// Presents the popup stack: opens the view of the current request, and dims, locks and hides what it asks for.
#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "popups/popup_request.h"

#include <functional>
#include <map>
#include <vector>

namespace Mevo {

class Game;
class HUDRegionUpdater;
class InteractionUpdater;
class ModalBackground;
class OverlayManager;
class Popup;
class PopupManager;

struct PopupTemplate {
    PopupType type;
    /// Builds the popup on an object that covers the screen.
    std::function<Popup&(SceneObject& root)> build;
};

/// Its object is the popup layer, whose children are drawn in order.
class PopupManagerView final : public Component {
public:
    PopupManagerView(std::vector<PopupTemplate> popups, InteractionUpdater& interactionUpdater,
                     OverlayManager& overlayManager, HUDRegionUpdater& hudRegionUpdater);

    void Init(Game& game);

    /// Builds the popup on first use. Null, with an error in the log, for a type without a template.
    Popup* GetPopup(PopupType type);
    Popup* GetPopup(const PopupRequest& request) { return GetPopup(request.GetPopupType()); }

    /// The back key, over the popups: it is the close button of the popup on top, where a tap could reach that.
    /// False when no popup is shown.
    bool PressBack();
    /// The confirming key: the button of the question on top that answers it yes, where a tap could reach that.
    void PressConfirm();

    /// Opened, or refreshed with a new request.
    Event<Popup&> PopupShownEvent;
    Event<Popup&> PopupHiddenEvent;

private:
    void OnDestroyed() override;
    void OnCurrentPopupChanged(const PopupRequestPtr& request);
    void OnPopupClosed(const PopupRequestPtr& request);
    void ApplyPresentation(Popup& popup, const PopupRequest& request);
    void UndoPresentation(Popup& popup, const PopupRequest& request);
    void UpdateUnderlyingPopupsVisibility();

    std::map<PopupType, std::function<Popup&(SceneObject&)>> _templates;
    ModalBackground& _modalBackground;
    InteractionUpdater& _interactionUpdater;
    OverlayManager& _overlayManager;
    HUDRegionUpdater& _hudRegionUpdater;
    Game* _game = nullptr;
    Handle<PopupManager> _popupManager;
    std::map<PopupType, Popup*> _popups;
    std::vector<PopupRequestPtr> _openedPopupRequests;
};

} // namespace Mevo
