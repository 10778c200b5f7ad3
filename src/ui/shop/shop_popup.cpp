/*
 * Runs the shop's main menu, where category buttons with badges lead to lists of buildings and two
 * counters lead to currency packs. Init hands the game to the buttons, which their badges need.
 * Each opening binds the counters to the current request, and badges are refreshed both then and
 * whenever the popup is enabled.
 */
#include "ui/shop/shop_popup.h"

#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "game/buildings/shop_requests.h"
#include "game/buildings/unseen_buildings_tracker.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "popups/popup_manager.h"
#include "session/game.h"
#include "tutorials/tutorial_director.h"

#include <stdexcept>

namespace Mevo {

void ShopCategoryButtonView::Init(Game& game) {
    _game = &game;
    // Relies on Residential being the first and Decoration the last of the valid categories. A
    // value outside them is only logged, and the button stays in use.
    if (_category < ShopCategory::Residential || _category > ShopCategory::Decoration)
        Log::Error("Missing category building names lookup: {}", int(_category));
}

void ShopCategoryButtonView::UpdateBadge() {
    // Enabling the popup can ask for a badge before Init has supplied the game.
    if (!_game) return;
    const auto viewType = UnseenBuildingsTrackerUtils::ShopCategoryToViewType(_category);
    const int count = _game->UnseenBuildingsTracker().GetUnseenBuildingsCount(viewType);
    // The badge needs both something unseen and finished tutorials: with 3 unseen buildings it
    // stays hidden during a tutorial, though its number is still set to 3.
    _badgeImage.Object().SetActive(count > 0 && _game->TutorialDirector().CompletedAllTutorials());
    _numberLabel.SetLocalizedString(Localization::Integer(count));
}

void ShopPopup::Init(Game& game) {
    Popup::Init(game);
    for (auto* button : _shopCategoryButtons) button->Init(game);
}

void ShopPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    // The counters take a new request on every opening, as it is the one they pass on when tapped.
    for (auto* view : _currencyViews)
        view->Init(GetRequest<ShopPopupRequest>(), _game->Balance(), _game->PopupManager());
    for (auto* button : _shopCategoryButtons) button->UpdateBadge();
}

void ShopPopup::OnEnabled() {
    Popup::OnEnabled();
    for (auto* button : _shopCategoryButtons) button->UpdateBadge();
}

void ShopPopup::OnClickedShopCategory(const ShopCategoryButtonView& button) {
    _game->PopupManager().RequestPopup<BuildingsShopPopupRequest>(button.Category());
}

void ShopPopup::OpenCurrencyPacks(IAPShopTabs tab) {
    // Passes this menu's own request along with the tab, as the counters do with theirs.
    _game->PopupManager().RequestPopup<IAPShopPopupRequest>(GetRequest<ShopPopupRequest>(), tab);
}

// Throws for a category without a button, so a caller never has to check for null.
SceneObject& ShopPopup::CategoryButton(ShopCategory category) const {
    for (const auto* button : _shopCategoryButtons)
        if (button->Category() == category) return button->Object();
    throw std::out_of_range("The shop has no such category");
}

} // namespace Mevo
