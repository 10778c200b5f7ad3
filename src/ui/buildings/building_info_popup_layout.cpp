#include "ui/buildings/building_info_popup.h"

#include "ui/shop/building_picture.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float Width = 940, ButtonWidth = 260, Spacing = 18;

} // namespace

BuildingInfoPopup::BuildingInfoPopup() {
    auto& dialog = Dialog(*this, {.spacing = 18}, {.size = {Width, Auto}});
    dialog.RoomChangedEvent.Subscribe(this, &BuildingInfoPopup::FitTo);
    _buildingNameText = &dialog.Title();
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);

    auto& body = Row(dialog, {.spacing = 18});
    _body = &body;
    Image& well = Panel(body, {.sprite = "picture_well"}, {.size = {350, 318}});
    _picture = &BuildingPicture::Create(well, {.size = {320, 286}});
    dialog.AllowLower(well.Object(), 190, &_picture->Object());

    auto& facts = Column(body, {.name = "Facts", .spacing = 6});
    const auto fact = [&](std::string name, std::string_view icon, std::string key, Color color = Brown) {
        const auto row = StatRow(facts, {.name = std::move(name),
                                         .icon = icon,
                                         .label = Localization::Key(std::move(key)),
                                         .font = Body.Colored(color)});
        return Fact{&row.root, &row.value};
    };
    _happiness = fact("Happiness", "happiness_high", "building_info.happiness");
    _population = fact("Residents", "icon_population", "building_info.residents");
    _employees = fact("Employees", "icon_employees", "building_info.employees");
    _profit = fact("Profit", "icon_profit", "building_info.profit");
    _timeUntilProfit = fact("NextProfit", "icon_time", "building_info.next_profit");
    _upgrades = fact("Upgrades", "icon_levels", "building_info.upgrades");
    _upgradeCost = fact("UpgradeCost", "cash", "building_info.upgrade_cost");
    _upgradeCommunity = fact("HappinessGain", "icon_upgrade", "building_info.upgrade_gain", Good);
    _upgradeResidential = fact("ResidentsGain", "icon_upgrade", "building_info.upgrade_gain", Good);
    _upgradeCommercial = fact("BusinessGain", "icon_upgrade", "building_info.upgrade_gain", Good);

    auto& buttons = Row(dialog, {.spacing = Spacing});
    const Place wide{.size = {ButtonWidth, 68}};
    auto& demolish = RedButton(buttons, {"Demolish", Localization::Key("demolish"), "icon_demolish"}, wide);
    auto& move = BlueButton(buttons, {"Move", Localization::Key("building_info.move"), "icon_move"}, wide);
    auto& upgrade = GreenButton(buttons, {"Upgrade", Localization::Key("building_info.upgrade"), "icon_levels"}, wide);
    demolish.ClickedEvent.Subscribe(this, &BuildingInfoPopup::OnDemolishClicked);
    move.ClickedEvent.Subscribe(this, &BuildingInfoPopup::OnMoveClicked);
    upgrade.ClickedEvent.Subscribe(this, &BuildingInfoPopup::OnUpgradeClicked);
    _moveButton = &move.Object();
    _upgradeButton = &upgrade.Object();
    _buttons = {&demolish.Object(), &move.Object(), &upgrade.Object()};
    dialog.SetFooter(buttons);
}

void BuildingInfoPopup::FitTo(Vec2 room) {
    const float width = DialogFrame::ContentWidth(Width, room);
    const bool sideBySide = width >= Width - DialogFrame::ContentPadding.Total(Axis::Horizontal);
    _body->Get<LinearLayoutGroup>()->SetDirection(sideBySide ? Axis::Horizontal : Axis::Vertical);
    const float buttonWidth = std::min(ButtonWidth, (width - 2 * Spacing) / 3);
    for (SceneObject* button : _buttons) Resize(*button, {buttonWidth, Auto});
}

} // namespace Mevo
