/*
 * Builds the widgets of the reward strip, its buttons, the reward card and the two reward popups.
 * The Create functions add a view component to a widget and hand it the parts it will update; the
 * popup constructors do the same for their own fields. Nothing here knows a particular reward:
 * pictures and amounts are placeholders until a card is given its progress.
 */
#include "core/components/object_pool.h"
#include "core/tweening/tracks.h"
#include "ui/rewards/reward_display.h"
#include "ui/rewards/reward_popups.h"
#include "ui/rewards/rewards_view.h"
#include "widgets/layout/recycler_grid_layout_group.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

RewardsView& RewardsView::Create(Parent parent, Place place) {
    return Column(parent, {.name = "RewardStrip", .spacing = 4}, place).Add<RewardsView>();
}

RewardButton& RewardButton::Create(SceneObject& strip) {
    auto& button = RoundButton(strip, Cream, {.icon = "reward_default_small"}, {.size = {56, 60}});
    button.Icon().Frame().SetSizeDelta({46, 46});
    // The view sits on the button's own object and keeps pointers to its icons, so it can change
    // them later without a search.
    auto& view = button.Object().Add<RewardButton>();
    view._rewardIcon = &button.Icon();
    view._claimableIcon =
        &Icon(button, {"Claimable", "BannerNew"}, {.size = {30, 30}, .anchor = TopRight, .offset = {8, 4}}).Object();
    button.ClickedEvent.Subscribe(&view, &RewardButton::OnRewardButtonClick);
    return view;
}

RewardDisplay& RewardDisplay::Create(Parent parent, Place place) {
    auto& card = Card(parent, {.spacing = 4}, place);
    auto& view = card.Object().Add<RewardDisplay>();
    view._background = &card;
    view._rewardIcon = &Icon(card, {.name = "Icon"}, {.size = {Fill, Fill}});
    // The height of the place decides the font: the reward popup's card, 310 high, gets size 26,
    // and the list's cards, 236 high, get 20.
    view._descriptionLabel =
        &Label(card, {.name = "Description", .font = Body.Sized(place.size.y > 300 ? 26 : 20)}, {.size = {Fill, 50}});
    const auto bar = Bar(card, {.name = "Progress"});
    view._progressBar = &bar.fill;
    view._progressLabel = &bar.label;

    auto& pay = Row(card, {.name = "Pay", .spacing = 18}, {.size = {Fill, 38}});
    for (int index = 0; index < DisplayItemsCount; ++index) {
        const auto item = Amount(pay, {.name = fmt::format("Item{}", index), .icon = "gold", .font = Body});
        // The order of these entries is the order in which UpdateLevel fills them, from left to
        // right.
        view._rewardDisplayItems.push_back({item.root, item.icon, item.value});
    }
    // Shares the row with the pay items: UpdateLevel shows it for a finished reward, which has no
    // pay to show.
    view._finishedMark = &Amount(pay, {.name = "Finished",
                                       .icon = "icon_check",
                                       .value = Localization::Key("rewards.finished"),
                                       .font = Body.Colored(Good)})
                              .root;
    return view;
}

RewardPopup::RewardPopup() {
    auto& dialog =
        Dialog(*this, {.title = Localization::Key("rewards.one_title"), .hue = Purple}, {.size = {500, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);
    _rewardItem = &RewardDisplay::Create(dialog, {.size = {Fill, 310}});

    auto& ok =
        Icon(*_rewardItem, {"Reached", "icon_check"}, {.size = {76, 76}, .anchor = Top, .offset = {84, -84}}).Object();
    // Grows the tick from nothing to full size in 0.4 seconds, going a little beyond on the way.
    // RewardPopup::Open plays it when the reward can be claimed.
    _okIcon = &ok.Add<Tweener>().AddTrack<TransformScaleTweenerTrack>(
        ok, {.from = Vec3(0), .to = Vec3(1), .duration = 0.4f, .curve = Curve::Overshoot()});

    auto& claim = GreenButton(dialog, {"Claim", Localization::Key("rewards.claim")}, {.size = {280, 68}});
    claim.ClickedEvent.Subscribe(this, &RewardPopup::OnClaimClicked);
    dialog.SetFooter(claim.Object());
    dialog.AllowLower(_rewardItem->Object(), 230);
    // The whole button object is kept, because Open switches it off for a reward that cannot be
    // claimed yet.
    _claimButtonObject = &claim.Object();
}

RewardListPopup::RewardListPopup() {
    // Static, so that buildCard can use it without a capture.
    static constexpr Vec2 CardSize{232, 236};
    constexpr int Rows = 2;
    // Six columns of two. A column takes 232 and a gap of 10, so a dialog 1140 wide can show parts
    // of six columns at most, and these 12 cards can serve a list of any length.
    constexpr int Cards = 6 * Rows;

    auto& dialog = Dialog(*this, {.title = Localization::Key("rewards.title"), .hue = Purple}, {.size = {1140, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);
    // Two rows of 236 with a gap of 8 take 480 of the 514.
    _scrollView = &ScrollList(dialog, {.direction = Axis::Horizontal, .stacked = false}, {.size = {Fill, 514}});

    const auto buildCard = [](SceneObject& parent) -> SceneObject& {
        auto& card = RewardDisplay::Create(parent, {.size = CardSize});
        auto& button = card.Object().Add<Button>();
        // Subscribed once, when the card is built. The handler reads the progress the card has at
        // that moment, so a recycled card opens its present reward.
        button.ClickedEvent.Subscribe(&card, &RewardDisplay::OpenRewardPopup);
        // InitRewardItem looks for the RewardDisplay on the instance itself, so this has to be the
        // card's own object.
        return card.Object();
    };
    // Made before the grid, which takes its cards from it. The pool and the grid are given the
    // same number of cards.
    auto& pool = Object().CreateChild("Cards").Add<ObjectPool>(buildCard, Cards);
    const RecyclerGridLayoutGroup::Settings grid{.startAxis = Axis::Vertical,
                                                 .cellSize = CardSize,
                                                 .spacing = {10, 8},
                                                 .constraint =
                                                     RecyclerGridLayoutGroup::RecyclerConstraint::FixedRowCount,
                                                 .constraintCount = Rows,
                                                 .recyclerChildCount = Cards};
    _gridLayout = &_scrollView->Content().Object().Add<RecyclerGridLayoutGroup>(grid, &pool);
    _gridLayout->SetPadding({8, 0});
}

} // namespace Mevo
