#include "ui/hud/hud_view.h"

#include "ui/hud/gauge_views.h"
#include "ui/hud/hud_currency_view.h"
#include "ui/hud/offer_buttons.h"
#include "ui/hud/shop_badge_view.h"
#include "ui/hud/xp_level_view.h"
#include "ui/popups/popup_effects.h"
#include "ui/rewards/rewards_view.h"
#include "widgets/controls/graphic_raycast_target.h"
#include "widgets/theme/theme.h"

#include <algorithm>

namespace Mevo {

using namespace Theme;

namespace {

constexpr float Margin = 14;
/// The middle of the top row, below the screen's edge.
constexpr float TopLine = 40;
/// From the top of the gauges' line to the top of a gauge's hint.
constexpr float GaugeHintBelow = -2 * TopLine - 4;
constexpr float GaugeHintWidth = 520;
constexpr Vec2 OfferSize{76, 80};
constexpr float DealHeight = 104, OfferSpacing = 20;
/// The packs, the two deals and the video, with the timer that hangs from the last deal.
constexpr float OneColumnOfOffers = 2 * OfferSize.y + 2 * DealHeight + 3 * OfferSpacing + 12;
/// From the bottom of the window to the top of the shop's badge.
constexpr float ShopReach = 150;
/// Where the window is low, the packs and the video stand below the switches, about as wide as they are.
constexpr Vec2 LowOfferSize{58, 62};

constexpr Place InTopRow(Vec2 anchor, float x) {
    return {.size = {Auto, 2 * TopLine}, .anchor = anchor, .offset = {x, 0}};
}

struct GaugeParts : BarParts {
    Image& icon;
};

GaugeParts Gauge(Parent row, std::string name, const Hue& hue, std::string_view icon) {
    const BarParts bar = Bar(row, {.name = std::move(name), .hue = hue}, {.size = {136, 32}});
    bar.fill.Frame().Stretch({10, 2, 2, 2}); // so that a small share is not hidden by the icon
    bar.label.TextField().Frame().Stretch({18, 0, 8, 0});
    return {bar, Icon(bar.root, {.sprite = icon}, {.size = {48, 48}, .anchor = Left, .offset = {-30, 1}})};
}

HUDCurrencyView& CurrencyCounter(Parent row, std::string name, CurrencyType type, IAPShopTabs tab, float width) {
    const std::string icon = EnumExtentions::ToCurrencyName(type);
    const FigureParts counter = Counter(row, {.name = std::move(name), .icon = icon}, {.size = {width, 46}});
    counter.value.TextField().Frame().Stretch({40, 2, 42, 2});
    Icon(counter.root, {.sprite = "button_plus"}, {.anchor = Right, .offset = {-3, -1}});
    // It pops about its middle, which is also where flights end.
    counter.icon.Frame().SetPivot(Centre);
    counter.icon.Frame().SetAnchoredPosition({12, 0});
    auto& view = counter.root.Add<HUDCurrencyView>(type, tab, counter.icon.Frame(), counter.value);
    counter.root.Add<Button>().ClickedEvent.Subscribe(&view, &HUDCurrencyView::OnClicked);
    return view;
}

/// Returns the lamp that shows whether it is on.
Image& Switch(Parent column, ButtonSpec spec, Action onClicked) {
    auto& button = RoundButton(column, Cream, std::move(spec), {.size = {54, 58}});
    button.ClickedEvent.Subscribe([onClicked] { onClicked(); });
    return Icon(button, {.name = "Lamp", .sprite = "lamp_off"}, {.size = {20, 20}, .anchor = BottomRight});
}

} // namespace

HUDView::HUDView() {
    LayOutLevel(AddRegion("TopLeft", HUDRegion::TopLeft));
    LayOutGauges(AddRegion("TopCenter", HUDRegion::TopCenter));
    LayOutCounters(AddRegion("TopRight", HUDRegion::TopRight));
    LayOutMenu(AddRegion("BottomLeft", HUDRegion::BottomLeft));
    LayOutTools(AddRegion("BottomRight", HUDRegion::BottomRight));
    // Drawn last, so that a gauge's hint lies over the offers and the menus it may reach.
    _gaugeHint->Parent()->SetAsLastSibling();
}

SceneObject& HUDView::AddRegion(std::string name, HUDRegion region) {
    SceneObject& object = Box(*this, std::move(name), Cover());
    _regions.push_back(&object.Add<HUDRegionView>(region));
    return object;
}

void HUDView::LayOutLevel(SceneObject& region) {
    auto& level = Box(region, "XPLevel", {.size = {226, 2 * TopLine}, .anchor = TopLeft, .offset = {Margin - 6, 0}});
    const BarParts bar = Bar(level, {.name = "XPBar", .hue = Blue}, {.size = {172, 32}, .anchor = Right});
    Image& star = Icon(Box(level, "StarSlot", {.size = {78, 78}, .anchor = Left}), {.sprite = "level_star"}, Cover());
    auto& number = Label(star, {.name = "LevelNumber", .font = Outlined.Sized(28)}, Cover({16, 22, 16, 16}));
    _xpLevelView = &level.Add<XPLevelView>(star.Frame(), number, bar.fill);

    auto& switches = Column(region, {.spacing = 6, .align = TextAnchor::UpperCenter},
                            {.anchor = TopLeft, .offset = {Margin + 6, -2 * TopLine - 10}});
    _switchColumn = &switches;
    _upgradeLevelsButtonActiveIcon = &Switch(switches, {.name = "LevelsButton", .icon = "icon_levels"},
                                             {this, &HUDView::OnShowLevelBalloonsClicked});
    _hideBuildingsButtonActiveIcon = &Switch(switches, {.name = "HideBuildingsButton", .icon = "icon_hide_buildings"},
                                             {this, &HUDView::OnHideBuildingSpritesClicked});
    _rewardsView = &RewardsView::Create(region, {.anchor = TopLeft, .offset = {Margin + 5, -246}});
    _rewardStrip = &_rewardsView->Object();
}

void HUDView::LayOutGauges(SceneObject& region) {
    auto& row = Row(region, {.spacing = 44}, InTopRow(Top, -76));
    _gaugeRow = &row;
    const GaugeParts happiness = Gauge(row, "Happiness", Green, "happiness_high");
    const GaugeParts population = Gauge(row, "Population", Orange, "icon_population");
    const GaugeParts employees = Gauge(row, "Employees", Purple, "icon_employees");
    _gaugeViews = {&happiness.root.Add<HappinessView>(happiness.fill, happiness.label, happiness.icon),
                   &population.root.Add<PopulationView>(population.fill, population.label),
                   &employees.root.Add<EmployeesView>(employees.fill, employees.label)};
    // Taller than the bar, and taking in the icon, so that a finger finds it.
    for (std::size_t gauge = 0; gauge < _gaugeViews.size(); ++gauge) {
        SceneObject& area = Box(_gaugeViews[gauge]->Object(), "TapArea", {.size = {172, 48}, .offset = {-15, 0}});
        area.Get<LayoutElement>()->SetIgnoreLayout(true);
        area.Add<GraphicRaycastTarget>();
        area.Add<Button>().ClickedEvent.Subscribe(this, [this, gauge] { ToggleGaugeHint(gauge); });
    }

    Image& hint = Card(region, {.name = "GaugeHint", .padding = {20, 14, 20, 16}},
                       {.size = {GaugeHintWidth, Auto}, .anchor = Top, .offset = {-76, GaugeHintBelow}});
    _gaugeHintText = &Label(hint, {.name = "Hint", .font = Body.Sized(20)});
    _gaugeHint = &hint.Object();
    _gaugeHint->SetActive(false);
}

void HUDView::LayOutCounters(SceneObject& region) {
    auto& row = Row(region, {.spacing = 28}, InTopRow(TopRight, -Margin));
    _cashView = &CurrencyCounter(row, "HudCash", CurrencyType::Cash, IAPShopTabs::Cash, 200);
    _goldView = &CurrencyCounter(row, "HudGold", CurrencyType::Gold, IAPShopTabs::Gold, 156);
    LayOutOffers(region);
}

void HUDView::LayOutOffers(SceneObject& region) {
    auto& column = Column(region, {.spacing = OfferSpacing, .align = TextAnchor::UpperCenter},
                          {.size = {88, Auto}, .anchor = TopRight, .offset = {-Margin, -2 * TopLine}});
    _offerColumn = &column;
    auto& packs = SquareButton(column, Cream, {.name = "PacksButton"}, {.size = OfferSize});
    _iapButtonView = &packs.Object().Add<IAPButtonView>(packs);
    for (const auto deal : {StarterDealType::GoldWithSurprise, StarterDealType::CashWithSurprise})
        _starterDealViews.push_back(&StarterDealView::Create(column, deal));
    // The view stays with the column, which stays active while it hides the button.
    auto& video = SquareButton(column, Green, {.name = "VideoButton", .icon = "icon_video"}, {.size = OfferSize});
    _videoButton = &video.Object();
    _videoButtonView = &column.Add<VideoButtonView>(video);
}

void HUDView::LayOutMenu(SceneObject& region) {
    auto& row = Row(region, {.spacing = 8}, {.anchor = BottomLeft, .offset = {Margin, Margin}});
    const auto button = [&](std::string name, std::string_view icon) -> ThemedButton& {
        ThemedButton& made = SquareButton(row, Blue, {.name = std::move(name), .icon = icon}, {.size = {72, 76}});
        _menuButtons.push_back(&made.Object());
        return made;
    };
    button("SettingsButton", "icon_settings").ClickedEvent.Subscribe(this, &HUDView::OnSettingsButtonClicked);
    button("SocialButton", "icon_social").ClickedEvent.Subscribe(this, &HUDView::OnSocialButtonClicked);
    button("AdvisorButton", "icon_advisor").ClickedEvent.Subscribe(this, &HUDView::OnAdvisorButtonClicked);
    button("RewardsButton", "icon_rewards").ClickedEvent.Subscribe(this, &HUDView::OnRewardsButtonClicked);
    button("TimewarpButton", "icon_timewarp").ClickedEvent.Subscribe(this, &HUDView::OnTimewarpButtonClicked);
}

void HUDView::LayOutTools(SceneObject& region) {
    auto& row = Row(region, {.spacing = 8, .align = TextAnchor::LowerRight},
                    {.anchor = BottomRight, .offset = {-Margin, Margin}});
    const Place tool{.size = {92, 94}};
    auto& demolish = SquareButton(
        row, Blue, {.name = "DemolishButton", .label = Localization::Key("hud.demolish"), .icon = "icon_demolish"},
        tool);
    demolish.ClickedEvent.Subscribe(this, &HUDView::OnDemolishButtonClicked);
    auto& roads = SquareButton(
        row, Blue, {.name = "RoadButton", .label = Localization::Key("hud.roads"), .icon = "icon_road"}, tool);
    roads.ClickedEvent.Subscribe(this, &HUDView::OnRoadButtonClicked);

    auto& shop =
        SquareButton(row, Orange, {.name = "ShopButton", .label = Localization::Key("hud.shop"), .icon = "icon_shop"},
                     {.size = {116, 118}});
    shop.ClickedEvent.Subscribe(this, &HUDView::OnShopButtonClicked);
    const BadgeParts badge = Badge(shop, {.name = "ShopBadge"});
    _shopBadgeView = &badge.plate.Object().Add<ShopBadgeView>(badge.label);
}

void HUDView::FitTo(Vec2 room) {
    const bool narrow = room.x < 1180, cramped = room.x < 760;
    // Below the gauges' line, where they take one; the packs' banner sticks up into it.
    const float offersBelow = narrow ? 3 * TopLine + 16 : 2 * TopLine;
    // Too low for the rewards below the switches, or for every offer in one column above the shop and its badge.
    const bool low = room.y < 640 || room.y < offersBelow + OneColumnOfOffers + ShopReach;
    // Beside the two switches rather than below them, where the bottom row would cover it, and clear of what hangs
    // from the packs on sale there: its banner sticks out to the left, its timer to both sides.
    const float switchesLeft = low ? Margin + 14 : Margin + 6;
    RectTransform::Of(*_switchColumn).SetAnchoredPosition({switchesLeft, -2 * TopLine - 10});
    const float rewardsLeft = low ? Margin + 96 : Margin + 5;
    RectTransform::Of(*_rewardStrip)
        .SetAnchoredPosition(low ? Vec2(rewardsLeft, -2 * TopLine - 10) : Vec2(rewardsLeft, -246));

    // On a line of their own, between the columns at the sides; the icons stick out 30 to the left.
    const float gaugeWidth = cramped ? 94 : 136, spacing = 36;
    const float left = (low ? rewardsLeft + 60 : Margin + 66) + 30, right = room.x - Margin - 8;
    const float middle = narrow ? (left + right) / 2 - room.x / 2 + 15 : -76;
    const float gaugesTop = narrow ? -2 * TopLine + 22 : 0;
    RectTransform::Of(*_gaugeRow).SetAnchoredPosition({middle, gaugesTop});
    _gaugeRow->Get<LinearLayoutGroup>()->SetSpacing(narrow ? spacing : 44);
    const auto resize = [](SceneObject& box, Axis axis, float length) {
        LayoutElement& element = *box.Get<LayoutElement>();
        element.SetMin(axis, length);
        element.SetPreferred(axis, length);
    };
    for (GaugeView* gauge : _gaugeViews) resize(gauge->Object(), Axis::Horizontal, gaugeWidth);
    // The offers then start below the gauges, clear of where a finger taps them, the packs' banner too. Where the
    // window is too low for all of them in one column, the deals keep it and the packs and the video stand below the
    // switches: two columns at one side would hide a third of the town.
    RectTransform::Of(*_offerColumn).SetAnchoredPosition({-Margin, narrow && low ? -3 * TopLine - 4 : -offersBelow});
    SceneObject& packs = _iapButtonView->Object();
    SceneObject& video = *_videoButton;
    for (SceneObject* offer : {&packs, &video}) {
        offer->SetParent(low ? _switchColumn : _offerColumn);
        resize(*offer, Axis::Horizontal, low ? LowOfferSize.x : OfferSize.x);
        resize(*offer, Axis::Vertical, low ? LowOfferSize.y : OfferSize.y);
    }
    packs.SetSiblingIndex(low ? 2 : 0);
    video.SetAsLastSibling();
    _switchColumn->Get<LinearLayoutGroup>()->SetSpacing(low ? 16 : 6);
    // Each deal's timer hangs below it: the gap leaves it room, and the shop's badge stays in sight.
    _offerColumn->Get<LinearLayoutGroup>()->SetSpacing(low ? 14 : OfferSpacing);
    for (StarterDealView* deal : _starterDealViews) resize(deal->Object(), Axis::Vertical, low ? 96 : DealHeight);
    // A hint opens just below the gauges, wherever their line stands, and within the window.
    const float hintReach = std::max(0.0f, room.x / 2 - Margin - GaugeHintWidth / 2);
    RectTransform::Of(*_gaugeHint)
        .SetAnchoredPosition({std::clamp(middle, -hintReach, hintReach), gaugesTop + GaugeHintBelow});

    // The menu gives way to the tools, whose labels need their width.
    for (SceneObject* button : _menuButtons) {
        resize(*button, Axis::Horizontal, cramped ? 58 : 72);
        resize(*button, Axis::Vertical, cramped ? 62 : 76);
    }
    _menuButtons.front()->Parent()->Get<LinearLayoutGroup>()->SetSpacing(cramped ? 4 : 8);
}

} // namespace Mevo
