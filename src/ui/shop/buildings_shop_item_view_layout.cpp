/*
 * Builds a shop card from top to bottom: name, picture, benefits and footer, and can later squeeze
 * it into less height. `Create` makes the card button before adding the view, because the
 * constructor takes the button from the same object. A lower card shrinks its texts and spacing by
 * fixed steps, and the picture gives up the rest.
 */
#include "ui/shop/buildings_shop_item_view.h"

#include "ui/shop/building_picture.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

SceneObject& BuildingsShopItemView::Create(SceneObject& parent) {
    SceneObject& card = CardButton(parent, {.spacing = 6}, {.size = Size}).Object();
    card.Add<BuildingsShopItemView>();
    return card;
}

BuildingsShopItemView::BuildingsShopItemView() : _shopItemButton(Object().Get<Button>()) {
    _shopItemButton->ClickedEvent.Subscribe(this, &BuildingsShopItemView::OnButtonClicked);
    _buildingLabel = &Label(*this, {.name = "Name", .font = Figure}, {.size = {Fill, 34}});
    auto& well = Panel(*this, {.sprite = "picture_well"}, {.size = {Fill, 198}});
    _well = &well.Object();
    _picture = &BuildingPicture::Create(well, {.size = {184, 182}});
    _badgeImage = &Icon(well, {.name = "New", .sprite = "BannerNew"}, {.anchor = TopRight, .offset = {10, 8}});

    auto& benefits = Row(*this, {.name = "Benefits", .spacing = 14}, {.size = {Fill, 38}});
    _benefits = &benefits;
    // The calls below set the order in the row. The returned pointers let a benefit hide its group
    // and change its number.
    const auto addBenefit = [&](std::string name, std::string_view icon) {
        const auto parts = Amount(benefits, {.name = std::move(name), .icon = icon, .font = Body});
        return Benefit{&parts.root, &parts.value};
    };
    _population = addBenefit("Population", "icon_population");
    _happiness = addBenefit("Happiness", "happiness_high");
    _xp = addBenefit("XP", "xp");

    // The price and the lock share this size and the same place in the card; only one of them is
    // active at a time.
    const Place footer{.size = {Fill, 54}};
    _priceGroup = &Card(*this, {.name = "Price", .sprite = "button_green", .padding = {8, 2, 8, 8}}, footer);
    const auto price = Amount(*_priceGroup, {.icon = "cash", .font = Outlined.Sized(25)});
    _priceIcon = &price.icon;
    _priceLabel = &price.value;

    auto& locked = Card(*this, {.name = "Locked", .sprite = "panel_dark", .padding = {8, 2}}, footer);
    _lockedGroup = &locked.Object();
    _unlockLevelLabel = &Amount(locked, {.icon = "icon_lock", .font = Figure.Colored(White)}).value;
}

void BuildingsShopItemView::FitHeight(float height) {
    height = std::min(height, Size.y);
    // `_height` starts at the full size that the constructor lays out, so a card that needs no
    // change returns at once.
    if (std::exchange(_height, height) == height) return;
    // Everything but the picture keeps the height that its text needs.
    const bool low = height < Size.y;
    const float name = low ? 30 : 34, benefits = low ? 32 : 38, footer = low ? 48 : 54, spacing = low ? 3 : 6;
    const Insets padding = low ? Insets(14, 8, 14, 10) : Insets(14, 12, 14, 18);
    // At a height of 300, padding takes 18, the three other parts 110 and spacing 12, which leaves
    // 160 for the well and 148 for the picture. No lower limit is applied here, so the caller must
    // respect `LowestHeight`.
    const float well = low ? height - padding.Total(Axis::Vertical) - name - benefits - footer - 4 * spacing : 198;
    auto& stack = *Object().Get<LinearLayoutGroup>();
    stack.SetPadding(padding);
    stack.SetSpacing(spacing);
    Resize(_buildingLabel->Object(), {Auto, name});
    Resize(*_well, {Auto, well});
    Resize(*_benefits, {Auto, benefits});
    Resize(_priceGroup->Object(), {Auto, footer});
    Resize(*_lockedGroup, {Auto, footer});
    _picture->SetRoom({184, low ? well - 12 : 182});
    // The new room counts only at the next `Show`. An empty card is drawn later by `Init`.
    if (_props) _picture->Show(*_props);
}

} // namespace Mevo
