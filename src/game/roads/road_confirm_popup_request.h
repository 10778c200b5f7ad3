// Asks for the bar under which taps on the island lay and remove roads.
#pragma once

#include "popups/popup_request.h"

namespace Mevo {

class RoadBuilder;

class RoadConfirmPopupRequest final : public PopupRequest {
public:
    explicit RoadConfirmPopupRequest(RoadBuilder& builder)
        : PopupRequest(PopupType::RoadConfirmPopup, {.enqueue = true,
                                                     .useModalBackground = false,
                                                     .disableGridObjectInteractions = true,
                                                     .hiddenHudRegion = HUDRegion::All,
                                                     .hideChildPopups = true}),
          _builder(builder) {}

    RoadBuilder& Builder() const { return _builder; }

private:
    RoadBuilder& _builder;
};

} // namespace Mevo
