/*
 * Shows how many unseen buildings there are, and recounts whenever the island, the player's level
 * or the tutorials change or the shop popup closes.
 */
#include "ui/hud/shop_badge_view.h"

#include "engine/scene/scene_object.h"
#include "game/buildings/unseen_buildings_tracker.h"
#include "game/island/island.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "session/game.h"
#include "tutorials/tutorial_director.h"

namespace Mevo {

void ShopBadgeView::Init(Game& game) {
    _game = &game;
    game.Island().BuildingAddedEvent.Subscribe(this, &ShopBadgeView::UpdateBadge);
    game.Island().BuildingRemovedEvent.Subscribe(this, &ShopBadgeView::UpdateBadge);
    game.TutorialDirector().CompletedAllTutorialsEvent.Subscribe(this, &ShopBadgeView::UpdateBadge);
    game.Balance().XPLevel().LevelChangedEvent.Subscribe(this, &ShopBadgeView::UpdateBadge);
    // Looking around in the shop raises none of the events above, so its closing serves as the
    // moment to recount.
    game.PopupManager().PopupClosedEvent.Subscribe(this, [this](const PopupRequestPtr& request) {
        if (request->GetPopupType() == PopupType::ShopPopup) UpdateBadge();
    });
    UpdateBadge();
}

void ShopBadgeView::UpdateBadge() {
    const int count = _game->UnseenBuildingsTracker().GetTotalUnseenBuildingsCount();
    // The badge stays hidden until all tutorials are completed, even with a count above zero.
    Object().SetActive(count > 0 && _game->TutorialDirector().CompletedAllTutorials());
    _label.SetLocalizedString(Localization::Integer(count));
}

} // namespace Mevo
