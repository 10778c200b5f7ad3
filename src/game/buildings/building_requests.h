// What a tap on a building asks for: its information, or a speed-up of the work on it.
#pragma once

#include "game/clock/upspeedable_process.h"
#include "popups/popup_request.h"
#include "values/element_type.h"

#include <memory>

namespace Mevo {

class Building;
struct Sprite;

// Shares ownership of the building, because the request is queued and the building may be
// demolished before its popup opens.
class BuildingInfoPopupRequest final : public PopupRequest {
public:
    BuildingInfoPopupRequest(std::shared_ptr<Mevo::Building> building, const Sprite* buildingSprite)
        : PopupRequest(PopupType::BuildingInfoPopup, {.enqueue = true}),
          _building(std::move(building)),
          _buildingSprite(buildingSprite) {}

    // A reference to the request's own pointer; copy it to keep the building longer than the
    // request.
    const std::shared_ptr<Mevo::Building>& Building() const { return _building; }
    const Sprite* BuildingSprite() const { return _buildingSprite; }

private:
    // Mevo:: is needed, as the accessor Building() hides the class name in here.
    std::shared_ptr<Mevo::Building> _building;
    // Not owned: the sprite must outlive the request.
    const Sprite* _buildingSprite;
};

class SpeedupPopupRequest final : public PopupRequest {
public:
    SpeedupPopupRequest(std::shared_ptr<UpspeedableProcess> upspeedable, Mevo::ElementType elementType,
                        const Sprite* icon)
        : PopupRequest(PopupType::SpeedupPopup, {}),
          _upspeedable(std::move(upspeedable)),
          _elementType(elementType),
          _icon(icon) {}

    const std::shared_ptr<UpspeedableProcess>& Upspeedable() const { return _upspeedable; }
    Mevo::ElementType ElementType() const { return _elementType; }
    const Sprite* Icon() const { return _icon; }

    // Asks the process each time, so a request made with 5 seconds left turns invalid once they
    // have run out. The process must not be null.
    bool IsValid() const override { return _upspeedable->HasRemainingTime(); }

private:
    std::shared_ptr<UpspeedableProcess> _upspeedable;
    Mevo::ElementType _elementType;
    const Sprite* _icon;
};

} // namespace Mevo
