/*
 * Chooses one tap by what is on the screen: the click handler comes first, then the pointer, and
 * only without either a popup's button. With none of these there, nothing is tapped.
 */
#include "app/support/tutorial_hand.h"

#include "engine/scene/scenes.h"
#include "engine/support/player.h"
#include "ui/tutorials/guidance_views.h"

namespace Mevo {

void TapWhereTheTutorialLeads(Player& player, Vec2 goOn) {
    if (player.CanTap("ClickHandler")) {
        player.TapAt(goOn);
    } else if (const auto* pointer = Scenes::FindComponent<TutorialPointerView>();
               pointer && pointer->IsActiveAndEnabled()) {
        player.TapAt(pointer->Object().Position());
    } else {
        for (const char* button : {"LevelUpPopup/Collect", "BuildingInfoPopup/Close"})
            if (player.CanTap(button)) return player.Tap(button);
    }
}

} // namespace Mevo
