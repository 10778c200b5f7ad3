/*
 * Copies the type and presentation of one request onto another and describes a request as text.
 */
#include "popups/popup_request.h"

#include "engine/debug/stack_trace.h"

#include <fmt/core.h>

namespace Mevo {

void PopupRequest::Override(const PopupRequest& newRequest) {
    _type = newRequest._type;
    _presentation = newRequest._presentation;
}

std::string PopupRequest::ToString() const {
    // typeid sees the class of the actual object, so derived requests print their own name:
    // "Mevo::GenericPopupRequest" is cut to "GenericPopupRequest". Without a colon, rfind gives
    // npos, which plus 1 wraps to 0 and keeps the whole name.
    const std::string className = Demangle(typeid(*this).name());
    return fmt::format("RequestType={},PopupType=Mevo.{}", className.substr(className.rfind(':') + 1),
                       Mevo::ToString(_type));
}

} // namespace Mevo
