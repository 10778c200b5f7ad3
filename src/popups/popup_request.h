// One showing of a popup: which view shows it and how. Derived classes add what the view needs.
#pragma once

#include "engine/events/handle.h"
#include "popups/popup_type.h"
#include "values/hud_region.h"

#include <memory>
#include <string>

namespace Mevo {

struct PopupPresentation {
    /// Waits its turn when another popup is showing.
    bool enqueue = false;
    /// Dims the screen beneath; a tap there closes the popup.
    bool useModalBackground = true;
    bool disableGridObjectInteractions = false;
    HUDRegion hiddenHudRegion = HUDRegion::None;
    /// Hides the popups that were opened before it.
    bool hideChildPopups = false;
};

/// Requests are compared by identity, never by content.
class PopupRequest : public Receiver {
public:
    PopupRequest(PopupType type, const PopupPresentation& presentation) : _type(type), _presentation(presentation) {}
    virtual ~PopupRequest() = default;

    PopupType GetPopupType() const { return _type; }
    bool Enqueue() const { return _presentation.enqueue; }
    bool UseModalBackground() const { return _presentation.useModalBackground; }
    bool DisableGridObjectInteractions() const { return _presentation.disableGridObjectInteractions; }
    HUDRegion HiddenHudRegion() const { return _presentation.hiddenHudRegion; }
    bool HideChildPopups() const { return _presentation.hideChildPopups; }

    /// Takes the other request's popup type and presentation; the class and its payload stay.
    void Override(const PopupRequest& newRequest);

    /// A request that is no longer valid when its turn comes is dropped.
    virtual bool IsValid() const { return true; }
    virtual std::string ToString() const;

private:
    PopupType _type;
    PopupPresentation _presentation;
};

using PopupRequestPtr = std::shared_ptr<PopupRequest>;

} // namespace Mevo
