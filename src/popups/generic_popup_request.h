// A request for the message box: a title, a body, an optional picture and up to two buttons.
#pragma once

#include "engine/events/delegate.h"
#include "localization/localized_string.h"
#include "popups/popup_request.h"

namespace Mevo {

struct Sprite;

/// Whatever is left empty is not shown.
struct GenericPopupContent {
    ILocalizedString Title{};
    ILocalizedString Bodytext{};
    const Sprite* Icon = nullptr;
    ILocalizedString Greentext{};
    /// The two buttons' actions run after the popup has closed.
    Action GreenAction{};
    ILocalizedString Redtext{};
    Action RedAction{};
    /// Runs on a tap on the close button or the background, also when that does not close the popup.
    Action CloseAction{};
    bool Dismissable = true;
};

class GenericPopupRequest : public PopupRequest, public GenericPopupContent {
public:
    explicit GenericPopupRequest(GenericPopupContent content, bool enqueue = false)
        : PopupRequest(PopupType::GenericPopup, {.enqueue = enqueue}), GenericPopupContent(std::move(content)) {}

    std::string ToString() const override;
};

class PopupManager;

/// Requests a message box and returns its request.
std::shared_ptr<GenericPopupRequest> ShowMessage(PopupManager& popups, GenericPopupContent content,
                                                 bool enqueue = false);

class NotEnoughWarehouseSpacePopupRequest final : public GenericPopupRequest {
public:
    NotEnoughWarehouseSpacePopupRequest();
};

} // namespace Mevo
