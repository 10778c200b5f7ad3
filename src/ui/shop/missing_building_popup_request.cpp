/*
 * Builds a message about a building the player lacks, with a button that leads to the shop. The
 * text and icon are fixed when the request is constructed, from the building's properties and the
 * player's level at that moment. Tapping the green button asks the popup manager for the shop
 * category that holds the building.
 */
#include "ui/shop/missing_building_popup_request.h"

#include "engine/graphics/pictures/sprite.h"
#include "game/buildings/shop_requests.h"
#include "game/economy/xp_level.h"
#include "localization/localization.h"
#include "popups/popup_manager.h"
#include "properties/objects/building_properties.h"
#include "ui/shop/buildings_shop_popup.h"

namespace Mevo {

namespace {

// The unlock level itself counts as unlocked: for a building of level 5, a player at level 4 reads
// when it unlocks, and one at level 5 reads that it is available.
ILocalizedString Describe(const BuildingProperties& props, const XPLevel& xpLevel) {
    const ILocalizedString availability = xpLevel.Level() < props.UnlockLevel()
                                              ? Localization::Format(Localization::Key("will_be_unlocked_at"),
                                                                     {Localization::Integer(props.UnlockLevel())})
                                              : Localization::Key("available_in_shop_menu");
    return Localization::Concat(
        {Localization::Key(props.StringReference()), Localization::Literal("\n"), availability});
}

} // namespace

MissingBuildingPopupRequest::MissingBuildingPopupRequest(const BuildingProperties& buildingProps,
                                                         const XPLevel& xpLevel, PopupManager& popupManager)
    : GenericPopupRequest({.Title = Localization::Key("missing_building"),
                           .Bodytext = Describe(buildingProps, xpLevel),
                           .Icon = Sprites::Find(buildingProps.BuildingName()),
                           .Greentext = Localization::Key("gotoshop")}) {
    // Bound to the stack, since the action runs after this request has closed and may have been freed.
    GreenAction = Action(&popupManager, [&popupManager, &buildingProps] {
        // The lambda holds references, so the building's properties must outlive the message.
        // Passing them along with the category tells the shop which building is wanted.
        popupManager.RequestPopup<BuildingsShopPopupRequest>(BuildingsShopPopup::GetShopCategory(buildingProps),
                                                             &buildingProps);
    });
}

} // namespace Mevo
