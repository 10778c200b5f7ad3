#include "app/support/tutorial_hand.h"

#include "engine/graphics/scene/camera.h"
#include "engine/scene/scenes.h"
#include "engine/support/player.h"
#include "ui/tutorials/guidance_views.h"
#include "world/grid/grid_view.h"

namespace Mevo {

void TapWhereTheTutorialLeads(Player& player, Vec2 goOn) {
    if (player.CanTap("ClickHandler")) {
        player.TapAt(goOn);
    } else if (const auto* pointer = Scenes::FindComponent<TutorialPointerView>();
               pointer && pointer->IsActiveAndEnabled()) {
        player.TapAt(pointer->Object().Position());
    } else if (player.Sees("TutorialBalloon")) {
        const GridPoint gap = GridArea({45, 52}, GridSize::One()).Center();
        player.TapAt(
            Camera::Main()->WorldToScreenPoint(Scenes::FindComponent<GridView>()->GridPointToWorldVector(gap)));
        player.Tap("RoadConfirmPopup/Close");
    } else {
        for (const char* button : {"PreviewBuildingInfoPopup/Build", "LevelUpPopup/Collect", "BuildingInfoPopup/Close"})
            if (player.CanTap(button)) return player.Tap(button);
    }
}

} // namespace Mevo
