// A message that names a building the player lacks, and leads to its card in the shop.
#pragma once

#include "popups/generic_popup_request.h"

namespace Mevo {

class BuildingProperties;
class XPLevel;

class MissingBuildingPopupRequest final : public GenericPopupRequest {
public:
    MissingBuildingPopupRequest(const BuildingProperties& buildingProps, const XPLevel& xpLevel,
                                PopupManager& popupManager);
};

} // namespace Mevo
