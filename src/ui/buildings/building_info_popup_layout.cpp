/*
 * Builds the dialog of the building popup and adapts it to the room. The constructor makes every
 * strip and button once, whatever the building; which of them are seen is decided when the popup
 * opens and as the figures change. FitTo runs when the dialog's room changes and switches between
 * a row and a column, scaling the picture and the buttons to match.
 */
#include "ui/buildings/building_info_popup.h"

#include "ui/shop/building_picture.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float Width = 940, ButtonWidth = 260, Spacing = 18;
// Leaves a margin around the picture of 320x286: 15 at each side, 16 above and below.
constexpr Vec2 Well{350, 318};
/// Below this a picture above the facts is smaller, to leave them room.
constexpr float TallRoom = 900;
// A factor on both sides of the well, which shrinks from 350x318 to 157.5x143.1.
constexpr float SmallPicture = 0.45f;

} // namespace

BuildingInfoPopup::BuildingInfoPopup() {
    auto& dialog = Dialog(*this, {.spacing = 18}, {.size = {Width, Auto}});
    // FitTo uses the body, the picture and the buttons, which are only set further down, so the
    // event must not fire before the constructor is done.
    dialog.RoomChangedEvent.Subscribe(this, &BuildingInfoPopup::FitTo);
    _buildingNameText = &dialog.Title();
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);

    // The facts start at the top beside the picture, rather than leave a band above them.
    auto& body = Row(dialog, {.spacing = 18, .align = TextAnchor::UpperCenter});
    _body = &body;
    _well = &Panel(body, {.sprite = "picture_well"}, {.size = Well}).Object();
    _picture = &BuildingPicture::Create(*_well, {.size = {320, 286}});

    auto& facts = Column(body, {.name = "Facts", .spacing = 6});
    // Icon and label are fixed here; the value stays empty until Fact::Show fills it. The result
    // only points into the row, which belongs to the scene.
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
    // These three share an icon and a label, since each serves another kind of building. The
    // colour sets them apart from the current figures.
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
    // Kept apart from the list below because these two are also hidden for some buildings.
    _moveButton = &move.Object();
    _upgradeButton = &upgrade.Object();
    _buttons = {&demolish.Object(), &move.Object(), &upgrade.Object()};
    dialog.SetFooter(buttons);
}

void BuildingInfoPopup::FitTo(Vec2 room) {
    const float width = DialogFrame::ContentWidth(Width, room);
    // True as soon as the room leaves the content less than its full width.
    const bool narrow = width < Width - DialogFrame::ContentPadding.Total(Axis::Horizontal);
    // The facts need the width of a narrow dialog, so the picture goes above them.
    _body->Get<LinearLayoutGroup>()->SetDirection(narrow ? Axis::Vertical : Axis::Horizontal);
    // Only a low and narrow room shrinks the picture: at a height of 800 it is scaled to 0.45, at
    // 900 it stays whole. Side by side it always has its full size.
    const float picture = narrow && room.y < TallRoom ? SmallPicture : 1;
    Resize(*_well, Well * picture);
    // Scaled rather than resized, so that everything inside the picture shrinks along with the
    // well.
    _picture->Object().SetLocalScale(picture);
    // Three buttons and two gaps share the width: 700 gives (700 - 36) / 3, about 221 each. From
    // 816 up they keep their full 260. The division is by three even when a button is hidden.
    const float buttonWidth = std::min(ButtonWidth, (width - 2 * Spacing) / 3);
    for (SceneObject* button : _buttons) Resize(*button, {buttonWidth, Auto});
}

} // namespace Mevo
