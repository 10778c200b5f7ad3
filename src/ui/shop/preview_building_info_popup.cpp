/*
 * Presents a building before it is bought and passes it on to be placed. Opening takes the
 * building and the kind of price from the request, then turns them into a list of facts that fills
 * the rows. The same list yields the plain text version, so both agree. The build button checks
 * the balance against the same cost that the facts show.
 */
#include "ui/shop/preview_building_info_popup.h"

#include "engine/graphics/pictures/sprite.h"
#include "game/buildings/shop_requests.h"
#include "game/economy/balance.h"
#include "monetisation/popup_requests.h"
#include "popups/popup_manager.h"
#include "properties/objects/building_properties.h"
#include "session/game.h"
#include "ui/shop/building_picture.h"
#include "widgets/theme/theme.h"

namespace Mevo {

void PreviewBuildingInfoPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    const auto preview = GetRequest<PreviewBuildingInfoPopupRequest>();
    const BuildingProperties& props = preview->BuildingProps();
    // Must be set before the facts are gathered, because the cost among them depends on it.
    _buyWithGold = preview->BuyWithGold();
    _picture->Show(props);
    _buildingNameText->SetLocalizedString(Localization::Key(props.StringReference()));

    const std::vector<Fact> facts = Facts(props);
    // There are seven rows and often fewer facts. A building with five facts fills the first five
    // rows and hides the last two, which may still hold text from an earlier opening.
    for (std::size_t index = 0; index < _rows.size(); ++index) {
        _rows[index].icon->Object().Parent()->SetActive(index < facts.size());
        if (index >= facts.size()) continue;
        _rows[index].icon->SetSprite(&Sprites::Get(facts[index].icon));
        _rows[index].label->SetLocalizedString(facts[index].text);
    }
}

void PreviewBuildingInfoPopup::OnBuildClicked() {
    if (!IsOpen()) return;
    const BuildingProperties& props = GetRequest<PreviewBuildingInfoPopupRequest>()->BuildingProps();
    PopupManager& popups = _game->PopupManager();
    // With too little money the method returns early, so no confirmation is requested and the open
    // popups are not closed.
    if (!_game->Balance().CanSpendCurrencies(Cost(props), false)) {
        popups.RequestPopup<NotEnoughCurrencyPopupRequest>(Cost(props));
        return;
    }
    popups.RequestPopup<BuildConfirmPopupRequest>(props);
    popups.CloseAllOpenPopups();
}

// The price kind comes from the last opening, not from the argument. Every fact is followed by a
// line break, the last one included.
ILocalizedString PreviewBuildingInfoPopup::BuildInfoString(const BuildingProperties& props) const {
    std::vector<ILocalizedString> lines;
    for (const Fact& fact : Facts(props)) lines.insert(lines.end(), {fact.text, Localization::Literal("\n")});
    return Localization::Concat(std::move(lines));
}

// Returns a reference into the properties, so it is valid only as long as they are.
const Currency& PreviewBuildingInfoPopup::Cost(const BuildingProperties& props) const {
    return _buyWithGold ? props.ConstructionGoldCost() : props.ConstructionCost();
}

// The order of the calls below is the order of the rows. A commercial building can reach all
// seven: cost, jobs, profit, size, experience, time and limit. A further fact for it would need
// another row, as the loop in Open drops what does not fit.
std::vector<PreviewBuildingInfoPopup::Fact> PreviewBuildingInfoPopup::Facts(const BuildingProperties& props) const {
    std::vector<Fact> facts;
    const auto add = [&](std::string_view icon, const char* key, std::vector<ILocalizedString> arguments) {
        facts.push_back({icon, Localization::Format(Localization::Key(key), std::move(arguments))});
    };
    const auto number = [](std::int64_t value) { return Localization::Integer(value); };

    add(_buyWithGold ? "gold" : "cash", "shop_building_info_cost", {Localization::Currency(Cost(props))});
    // The casts give null for other kinds of building, which then skip the fact. Here and below,
    // front() takes the first entry of a list, so these lists must not be empty.
    if (const auto* pleasing = dynamic_cast<const HappinessBuildingProperties*>(&props))
        add("happiness_high", "shop_building_info_happiness", {number(pleasing->HappinessIncrease().front())});
    if (const auto* house = dynamic_cast<const ResidentialBuildingProperties*>(&props))
        add("icon_population", "shop_building_info_people", {number(house->PopulationIncrease().front())});
    if (const auto* shop = dynamic_cast<const CommercialBuildingProperties*>(&props)) {
        add("icon_employees", "shop_building_info_jobs", {number(shop->MaxEmployees().front())});
        add("icon_profit", "shop_building_info_profit",
            {Localization::Currency(shop->Profit().front(), CurrencyType::Cash),
             Localization::TimeSpan(TimeSpan::FromSeconds(double(shop->ProfitTimeSeconds())), false)});
    }
    add("icon_size", "shop_building_info_size", {number(props.BuildingSize().U), number(props.BuildingSize().V)});
    // Zero experience, like zero construction time below, leaves its line out rather than showing
    // a 0.
    if (const std::int64_t xp = props.ConstructionXP().front().Amount(); xp > 0)
        add("xp", "shop_building_info_xp", {number(xp)});
    if (const float seconds = props.ConstructionTimeSeconds(); seconds > 0)
        add("icon_time", "shop_building_info_time", {Localization::FullTimeSpan(TimeSpan::FromSeconds(seconds), true)});
    // Without a gold cost the limit changes nothing that the player pays.
    if (props.MaxFacilities() > 0 && !props.ConstructionGoldCost().IsEmpty())
        add("cash", "shop_building_info_max_buildings", {number(props.MaxFacilities())});
    return facts;
}

} // namespace Mevo
