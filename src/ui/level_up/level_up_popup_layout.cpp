/*
 * Builds the fixed parts of the level-up popup once: the stage with medal and rewards, the
 * buildings section, the collect button and the confetti. The constructor only stores widgets and
 * tweeners; Open fills them, plays them and adds a card for each unlocked building through
 * CreateBuildingCard. Both the collect button and the close button lead to OnCloseClicked, so
 * either one pays.
 */
#include "ui/level_up/level_up_popup.h"

#include "core/tweening/tracks.h"
#include "engine/graphics/scene/particle_system.h"
#include "properties/objects/building_properties.h"
#include "ui/shop/building_picture.h"
#include "widgets/currency/currency_animation_source.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

// One burst of 110 pieces. The direction range spans 200 degrees, a half circle with 10 to spare
// at either end, and the negative vertical gravity pulls the pieces back down.
ParticleSettings Confetti() {
    return {.colors = {Color::Hex(0xffd23f), Color::Hex(0xf2594b), Color::Hex(0x4db5f0), Color::Hex(0x7ed04b),
                       Color::Hex(0xb069f0)},
            .burst = 110,
            .area = {60, 20},
            .lifetime = {1.6f, 2.6f},
            .speed = {300, 1000},
            .direction = {-10, 190},
            .size = {8, 15},
            .spin = {-360, 360},
            .gravity = {0, -420},
            .drag = 1.5f};
}

} // namespace

LevelUpPopup::LevelUpPopup() {
    auto& dialog = Dialog(*this, {.title = Localization::Key("level_up.title"), .hue = Orange, .spacing = 10},
                          {.size = {760, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &LevelUpPopup::OnCloseClicked);

    auto& stage = Panel(dialog, {.name = "Stage", .sprite = "picture_well"}, {.size = {Fill, 200}}).Object();
    Arrange(stage, Axis::Horizontal, {.spacing = 40});
    auto& medal = Box(stage, "Medal", {.size = {190, 190}});
    dialog.AllowLower(stage, 150, &medal);
    // Created before the star, so the rays turn behind it.
    auto& rays = Icon(medal, {.sprite = "light_rays"}, {.size = {196, 196}}).Object();
    auto& star = Icon(medal, {.sprite = "level_star"}, {.size = {156, 156}}).Object();
    // The label is a child of the star and therefore grows with it.
    _levelLabel = &Label(star, {.name = "Level", .font = Outlined.Sized(58)}, Cover({40, 46, 40, 36}));
    _particles =
        &Box(dialog, "Confetti", {.size = {1, 1}, .anchor = Top, .offset = {0, -140}}).Add<ParticleSystem>(Confetti());
    // Open plays all of these together. The rays loop, one turn in 16 seconds, and so never end by
    // themselves: Close has to stop them. The star pops in once.
    _openTweeners = {&rays.Add<Tweener>(TweenerSettings{.loop = true})
                          .AddTrack<TransformRotationZTweenerTrack>(rays, {.from = 0, .to = -360, .duration = 16}),
                     &star.Add<Tweener>().AddTrack<TransformScaleTweenerTrack>(
                         star, {.from = Vec3(0), .to = Vec3(1), .duration = 0.5f, .curve = Curve::Overshoot()})};

    // The heading sits inside the container, so a level without rewards hides both at once and
    // leaves the medal alone on the stage.
    _rewardsContainer = &Column(stage, {.name = "Rewards", .spacing = 14}, {.size = {230, Auto}});
    Label(*_rewardsContainer, {.text = Localization::Key("level_up.rewards"), .font = Heading.Colored(Navy)});
    // The string serves as the counter's name, its icon and the key for the animation type, so a
    // new currency needs one that fits all three. Open hides lines whose amount is zero.
    for (const auto& [type, icon] : {std::pair{CurrencyType::Cash, "cash"}, {CurrencyType::Gold, "gold"}}) {
        const auto line =
            Counter(*_rewardsContainer, {.name = icon, .icon = icon, .font = Heading}, {.size = {190, 44}});
        _rewardLines.push_back(
            {type, line.root, line.value, line.icon.Object().Add<CurrencyAnimationSource>(ToAnimType(icon))});
    }

    _buildingsContainer = &Column(dialog, {.name = "Buildings", .spacing = 8});
    Label(*_buildingsContainer, {.text = Localization::Key("level_up.unlocked"), .font = Figure});
    // Cards go into this inner row, apart from the heading, while Open switches the outer
    // container.
    _buildingsParent = &Row(*_buildingsContainer, {.spacing = 10});

    auto& collect = GreenButton(dialog, {"Collect", Localization::Key("collect")}, {.size = {280, 68}});
    collect.ClickedEvent.Subscribe(this, &LevelUpPopup::OnCollectClicked);
    dialog.SetFooter(collect.Object());
    // Behind all that the dialog shows, so that the rewards stay legible through the burst.
    _particles->Object().SetAsFirstSibling();
}

// The card belongs to the row, but the caller has to remember the returned object, because Close
// destroys just the cards in its list.
SceneObject& LevelUpPopup::CreateBuildingCard(const BuildingProperties& props) {
    auto& card = Card(*_buildingsParent, {.name = props.BuildingName(), .spacing = 2, .padding = {8, 10, 8, 14}},
                      {.size = {166, 184}});
    BuildingPicture::Create(card, {.size = {146, 120}}).Show(props);
    Label(card, {.text = Localization::Key(props.StringReference()), .font = Body.Sized(19)}, {.size = {Fill, 36}});
    return card.Object();
}

} // namespace Mevo
