/*
 * Runs the building shop: it prepares a sorted list for each category once, and at each opening
 * picks the buildings on offer. The grid receives their number and asks for cards by index, which
 * are filled from that list and reused. Closing remembers the scroll position of the category,
 * releases the cards and empties the list, so the next opening starts afresh.
 */
#include "ui/shop/buildings_shop_popup.h"

#include "engine/log/log.h"
#include "game/buildings/shop_requests.h"
#include "game/buildings/unseen_buildings_tracker.h"
#include "game/economy/balance.h"
#include "game/island/island.h"
#include "game/pacing/fps_limiter.h"
#include "popups/popup_manager.h"
#include "properties/properties.h"
#include "session/game.h"
#include "tutorials/tutorial_director.h"
#include "widgets/layout/recycler_grid_layout_group.h"
#include "widgets/theme/theme.h"

#include <algorithm>

namespace Mevo {

namespace {

const char* TitleKey(ShopCategory category) {
    switch (category) {
    case ShopCategory::Residential: return "shop_houses";
    case ShopCategory::Commercial: return "shop_commercial";
    case ShopCategory::Community: return "shop_community";
    case ShopCategory::Decoration: return "shop_decorations";
    }
    // Reached only by a value outside the four categories.
    return "shop_title";
}

} // namespace

void BuildingsShopPopup::Init(Game& game) {
    // Comes first because `AddCategory` reads `_game`.
    Popup::Init(game);
    const Properties& properties = game.Props();
    AddCategory(ShopCategory::Residential, properties.ResidentialBuildingNames());
    AddCategory(ShopCategory::Commercial, properties.CommercialBuildingNames());
    AddCategory(ShopCategory::Community, properties.CommunityBuildingNames());
    AddCategory(ShopCategory::Decoration, properties.DecorationBuildingNames());
}

// Sorting by unlock level happens once, and later openings reuse the result. The scroll position
// starts at the beginning of the row.
void BuildingsShopPopup::AddCategory(ShopCategory category, std::span<const std::string> names) {
    _sortedBuildingProps[category] =
        Properties::SortBuildingByUnlockLevel(_game->Props().GetProperties<BuildingProperties>(names));
    _lastScrollPosition[category] = 0;
}

void BuildingsShopPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    // Paired with the pop in `Close`, with the popup itself as the key.
    _game->FPSLimiter().PushUnlimitedFPSRequest(this);
    const auto shopRequest = GetRequest<BuildingsShopPopupRequest>();
    _category = shopRequest->Category();
    _categoryTitle->SetLocalizedString(Localization::Key(TitleKey(_category)));
    for (auto* view : _currencyViews) view->Init(nullptr, _game->Balance(), _game->PopupManager());

    // Must come before the grid is set up, since the grid gets the list's length and its callback
    // reads the entries.
    ListBuildings();
    // The first card has the focus unless a scroll below names another.
    _focus = _shopBuildings.empty() ? nullptr : _shopBuildings.front().Props;
    _gridLayout->Init(int(_shopBuildings.size()), {this, &BuildingsShopPopup::InitBuildingShopItem});
    SetScrollingEnabled(true);
    _scrollView->SetHorizontalNormalizedPosition(_lastScrollPosition[_category]);

    const BuildingProperties* const target = shopRequest->ScrollToBuilding();
    // A missing target, or one that is not on offer in this category, keeps the remembered
    // position. Checking here also avoids the error that `ScrollTo` logs.
    if (std::ranges::count(_shopBuildings, target, &ShopBuilding::Props) > 0) ScrollTo(*target);
}

void BuildingsShopPopup::ListBuildings() {
    // Buildings above the player's level stay in the list and appear locked. Only those that no
    // level can unlock are left out: with a highest level of 50, one for level 50 is listed and
    // one for level 51 is not.
    for (const BuildingProperties* props : _sortedBuildingProps[_category]) {
        if (props->ConstructionCost().IsEmpty()) {
            Log::Error("Warning: A building in the shop list has been removed because it has no construction cost!");
        } else if (props->UnlockLevel() <= _game->Balance().XPLevel().MaxLevel()) {
            const int count = _game->Island().GetBuildingCount(*props);
            // The badge is settled once per opening, so it survives when a card marks its building
            // as seen and is later filled again.
            _shopBuildings.push_back({props, GetBadgeType(_category, *props, count, *_game), count});
        }
    }
}

void BuildingsShopPopup::Close() {
    _game->FPSLimiter().PopUnlimitedFPSRequest(this);
    // The list can be dragged past its ends, so a position of 1.08 is stored as 1. It is read
    // while the cards are still in place.
    _lastScrollPosition[_category] = std::clamp(_scrollView->HorizontalNormalizedPosition(), 0.0f, 1.0f);
    // Cards end their balance subscriptions before they go back to the grid.
    for (auto* card : Cards()) card->Deinit();
    _gridLayout->PushInstances();
    // `ListBuildings` appends, so entries left here would appear twice at the next opening.
    _shopBuildings.clear();
    Popup::Close();
}

// Goes by the type of the properties object. An unknown type is logged and still gets a usable
// category, the residential one.
ShopCategory BuildingsShopPopup::GetShopCategory(const BuildingProperties& props) {
    if (dynamic_cast<const CommercialBuildingProperties*>(&props)) return ShopCategory::Commercial;
    if (dynamic_cast<const CommunityBuildingProperties*>(&props)) return ShopCategory::Community;
    if (dynamic_cast<const DecorationBuildingProperties*>(&props)) return ShopCategory::Decoration;
    if (!dynamic_cast<const ResidentialBuildingProperties*>(&props))
        Log::Warning("Couldn't find the category associated with building '{}'.", props.BuildingName());
    return ShopCategory::Residential;
}

BadgeType BuildingsShopPopup::GetBadgeType(ShopCategory category, const BuildingProperties& props,
                                           int /*buildingCount*/, Game& game) {
    // No building is marked as new before the tutorials are finished.
    if (!game.TutorialDirector().CompletedAllTutorials()) return BadgeType::None;
    const auto viewType = UnseenBuildingsTrackerUtils::ShopCategoryToViewType(category);
    return game.UnseenBuildingsTracker().IsUnseenBuilding(viewType, props) ? BadgeType::BadgeNew : BadgeType::None;
}

bool BuildingsShopPopup::InitBuildingShopItem(SceneObject& instance, int index) {
    // Tells the grid that there is no building for this index.
    if (index < 0 || index >= std::ssize(_shopBuildings)) return false;
    const ShopBuilding& building = _shopBuildings[index];
    auto& card = *instance.Get<BuildingsShopItemView>();
    // The card may still hold another building. Clearing it first ends its subscription and keeps
    // `FitHeight` from drawing the old picture, and `Init` then draws the new one at the right
    // size.
    card.Deinit();
    card.FitHeight(_cardHeight);
    card.Init(*building.Props, building.BadgeType, building.BuildingCount, *_game);
    return true;
}

void BuildingsShopPopup::ScrollTo(const BuildingProperties& props) {
    // Compares addresses, so the properties must be the very object in the list, not an equal
    // copy.
    const auto found = std::ranges::find(_shopBuildings, &props, &ShopBuilding::Props);
    if (found == _shopBuildings.end()) return Log::Error("Cannot scroll to '{}'", props.BuildingName());
    _focus = &props;
    // The distance from the start is the index: the third building gives 2.
    _gridLayout->ScrollToElement(int(found - _shopBuildings.begin()));
    // The last cards cannot come first in the row, and a list that is held still would not spring back.
    _scrollView->SetHorizontalNormalizedPosition(std::min(_scrollView->HorizontalNormalizedPosition(), 1.0f));
}

void BuildingsShopPopup::ScrollTo(int index) {
    // An index outside the list is ignored without a log entry.
    if (index >= 0 && index < std::ssize(_shopBuildings)) ScrollTo(*_shopBuildings[index].Props);
}

void BuildingsShopPopup::SetScrollingEnabled(bool enabled) {
    _scrollView->SetEnabled(enabled);
    // The scrollbar must be stopped too, or it could still move a list that is meant to stand
    // still.
    Object().GetInChildren<Scrollbar>(true)->SetInteractable(enabled);
}

SceneObject* BuildingsShopPopup::FocusedCard() const {
    // Returns null if the focused building has no card at the moment, as the grid reuses its
    // cards. Testing `_focus` matters because an emptied card has null properties and would match
    // a null focus.
    for (auto* card : Cards())
        if (_focus && card->Props() == _focus) return &card->Object();
    return nullptr;
}

// Collected afresh at each call, so no stored list can fall behind the grid.
std::vector<BuildingsShopItemView*> BuildingsShopPopup::Cards() const {
    return _gridLayout->Object().GetAllInChildren<BuildingsShopItemView>(true);
}

void BuildingsShopPopup::OnCloseAllClicked() {
    _game->PopupManager().CloseAllOpenPopups();
}

} // namespace Mevo
