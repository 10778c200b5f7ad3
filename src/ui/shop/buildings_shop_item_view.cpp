/*
 * Fills a shop card for one building and keeps its price colour in step with the balance. `Init`
 * stores the building and game, chooses between the normal and the gold price, and sets the look
 * for a locked or unlocked card. `Deinit` ends the balance subscription and clears both pointers,
 * so the same card can serve another building. The chosen price is shared by the label, the colour
 * and the balance check.
 */
#include "ui/shop/buildings_shop_item_view.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/log/log.h"
#include "game/buildings/shop_requests.h"
#include "game/buildings/unseen_buildings_tracker.h"
#include "game/economy/balance.h"
#include "popups/popup_manager.h"
#include "properties/objects/building_properties.h"
#include "session/game.h"
#include "ui/shop/building_picture.h"
#include "values/parse_utils.h"
#include "widgets/text/text_style.h"
#include "widgets/theme/theme.h"

namespace Mevo {

void BuildingsShopItemView::Benefit::Show(std::int64_t gain) const {
    group->SetActive(gain > 0);
    label->SetLocalizedString(Localization::Format(Localization::Key("plus"), {Localization::Integer(gain)}));
}

// A card already in use needs `Deinit` first, or its earlier balance subscription remains.
void BuildingsShopItemView::Init(const BuildingProperties& props, BadgeType badge, int buildingCount, Game& game) {
    _props = &props;
    _game = &game;
    // With a maximum of 3, the building costs gold once 3 stand, provided it has a gold price.
    // Otherwise the normal cost remains.
    _buyWithGold = buildingCount >= props.MaxFacilities() && !props.ConstructionGoldCost().IsEmpty();

    Object().SetName(props.BuildingName());
    _picture->Show(props);
    _buildingLabel->SetLocalizedString(Localization::Key(props.StringReference()));
    _badgeImage->Object().SetActive(badge == BadgeType::BadgeNew);
    ShowPrice();
    ApplyLook(IsUnlocked());
    UpdatePriceColor();
    game.Balance().BalanceChangedEvent.Subscribe(this, &BuildingsShopItemView::OnBalanceChanged);
}

void BuildingsShopItemView::Deinit() {
    // The check lets this run on a card that was never filled, or twice in a row.
    if (_game) _game->Balance().BalanceChangedEvent.UnsubscribeAll(this);
    _props = nullptr;
    _game = nullptr;
}

bool BuildingsShopItemView::IsUnlocked() const {
    // Without a game the answer is false before `_props` is read; the two pointers are set and
    // cleared together.
    return _game && _game->Balance().XPLevel().Level() >= _props->UnlockLevel();
}

void BuildingsShopItemView::OnButtonClicked() {
    if (!IsUnlocked()) return;
    _game->PopupManager().RequestPopup<PreviewBuildingInfoPopupRequest>(*_props, _buyWithGold);
}

const Currency& BuildingsShopItemView::Cost() const {
    return _buyWithGold ? _props->ConstructionGoldCost() : _props->ConstructionCost();
}

void BuildingsShopItemView::ShowPrice() {
    // An earlier building may have switched the icon off.
    _priceIcon->SetEnabled(true);
    CurrencyType type{};
    if (_props->ConstructionCost().IsEmpty() || !ParseUtils::ParseCurrencyType(Cost(), type)) return;
    _priceLabel->SetLocalizedString(LocalizedCurrency(Cost()));
    if (type == CurrencyType::Cash || type == CurrencyType::Gold)
        return _priceIcon->SetSprite(&Sprites::Get(type == CurrencyType::Cash ? "cash" : "gold"));
    // A currency other than cash and gold keeps its text but shows no icon.
    _priceIcon->SetEnabled(false);
    Log::Error("Building {} ConstructionCost contains currency {} which cannot be displayed correctly.",
               _props->BuildingName(), type);
}

void BuildingsShopItemView::ApplyLook(bool unlocked) {
    _shopItemButton->SetEnabled(unlocked);
    Object().Get<Image>()->SetSprite(&Sprites::Get(unlocked ? "card" : "card_locked"));
    _picture->SetLocked(!unlocked);
    _priceGroup->Object().SetActive(unlocked);
    _lockedGroup->SetActive(!unlocked);
    // The loop copies the benefits, but a copy holds the same pointers, so the real groups are
    // hidden. This clears what an earlier building showed.
    for (const Benefit& benefit : {_xp, _population, _happiness}) benefit.group->SetActive(false);
    if (unlocked) return ShowBenefitsAndMarkSeen();

    _unlockLevelLabel->SetLocalizedString(Localization::ToUpper(
        Localization::Format(Localization::Key("level_number"), {Localization::Integer(_props->UnlockLevel())})));
}

void BuildingsShopItemView::ShowBenefitsAndMarkSeen() {
    using enum UnseenBuildingsTracker::TypeToView;
    auto viewType = Commercial;
    // Buildings that bring happiness show that instead of experience. Decorations are one kind of
    // them, and the rest count as community.
    if (const auto* pleasing = dynamic_cast<const HappinessBuildingProperties*>(_props)) {
        viewType = dynamic_cast<const DecorationBuildingProperties*>(_props) ? Decoration : Community;
        _happiness.Show(pleasing->HappinessIncrease().front());
    } else {
        _xp.Show(_props->ConstructionXP().front().Amount());
    }
    // Tested apart from the choice above, so a house shows its population next to its experience
    // and replaces the commercial default.
    if (const auto* house = dynamic_cast<const ResidentialBuildingProperties*>(_props)) {
        viewType = Residential;
        _population.Show(house->PopulationIncrease().front());
    }
    // The badge was passed to `Init` beforehand, so a new building still shows it on this card.
    _game->UnseenBuildingsTracker().RemoveUnseenBuilding(viewType, *_props);
}

void BuildingsShopItemView::UpdatePriceColor() {
    const bool affordable = _game->Balance().CanSpendCurrencies(Cost(), false);
    const TextStyle& style = affordable ? TextStyle::CurrencyWhite : TextStyle::CurrencyShortageRed;
    style.ApplyTo(&_priceLabel->TextField(), _priceLabel->Object().Get<Outline>());
    _priceGroup->SetSprite(&Sprites::Get(affordable ? "button_green" : "button_cream"));
}

void BuildingsShopItemView::OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance,
                                             const EarnSource&) {
    // Changes in other currencies cannot affect whether this price can be paid, so they are
    // skipped. The lock is not checked again here; it is read in `Init`.
    if (_game && oldBalance.HasChanged(newBalance, CurrencyId(Cost()))) UpdatePriceColor();
}

} // namespace Mevo
