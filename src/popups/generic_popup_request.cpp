/*
 * Builds message-box requests and describes them as text. ShowMessage hands the content to the
 * popup manager, which makes the request and places it; ToString adds the box's fields to the base
 * class's description, with the Describe overloads printing an empty action or text as "null".
 */
#include "popups/generic_popup_request.h"

#include "localization/localization.h"
#include "popups/popup_manager.h"

#include <fmt/core.h>

namespace Mevo {

namespace {

std::string Describe(const Action& action) {
    return action ? fmt::format("[Method=unknown,Target={}]", action.Name()) : "null";
}

std::string Describe(const ILocalizedString& text) {
    return text ? text.ToString() : "null";
}

} // namespace

std::string GenericPopupRequest::ToString() const {
    // The body, the icon and Dismissable are not part of the description.
    return fmt::format("{},GreenAction={},RedAction={},CloseAction={},Title={},GreenText={},RedText={}",
                       PopupRequest::ToString(), Describe(GreenAction), Describe(RedAction), Describe(CloseAction),
                       Describe(Title), Describe(Greentext), Describe(Redtext));
}

std::shared_ptr<GenericPopupRequest> ShowMessage(PopupManager& popups, GenericPopupContent content, bool enqueue) {
    return popups.RequestPopup<GenericPopupRequest>(std::move(content), enqueue);
}

// With no red text there is a single button. The enqueue flag keeps its default of false, so the
// box opens on top of whatever is showing.
NotEnoughWarehouseSpacePopupRequest::NotEnoughWarehouseSpacePopupRequest()
    : GenericPopupRequest({.Title = Localization::Key("insufficient_space"),
                           .Bodytext = Localization::Key("insufficient_space_message"),
                           .Greentext = Localization::Key("ALERT_GENERIC_OK")}) {}

} // namespace Mevo
