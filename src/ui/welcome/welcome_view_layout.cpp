/*
 * Builds the welcome screen's objects in the two constructors and wires their clicks to the
 * handlers. Whatever depends on the player or on a storage warning is left for WelcomeView::Init
 * to fill in. The view keeps pointers to the parts that are needed later, among them the play
 * button, which Init and the click handler switch on and off, and the intro, which a click on the
 * backdrop can stop.
 */
#include "ui/welcome/welcome_view.h"

#include "core/tweening/tracks.h"
#include "game/audio/background_music_changer.h"
#include "platform/service_settings.h"
#include "ui/loading/backdrop.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr Lettering SmallPrint = Outlined.Sized(18);

/// Shown only when there is a page to lead to.
Button& LinkButton(Parent parent, std::string name, std::string key, const std::string& url) {
    auto& label =
        Label(parent, {.name = std::move(name), .text = Localization::Key(std::move(key)), .font = SmallPrint});
    // The button sits on the label's own object, so the text itself has to catch the taps.
    label.TextField().SetRaycastTarget(true);
    label.Object().SetActive(!url.empty());
    return label.Object().Add<Button>();
}

} // namespace

WelcomeMessageView::WelcomeMessageView() : _box(MessageBox::Create(Panel(*this, {.color = Dimming}).Object())) {
    _box.greenButton.ClickedEvent.Subscribe(this, &WelcomeMessageView::OnGreenButtonClicked);
    _box.redButton.ClickedEvent.Subscribe(this, &WelcomeMessageView::OnRedButtonClicked);
    // Starts out of sight, so that no empty box shows before WelcomeView::Init decides whether
    // there is anything to say.
    Hide();
}

WelcomeView::WelcomeView() {
    auto& backdrop = Backdrop::Create(*this, "welcome").Object().Add<Button>();
    backdrop.PressedShade = 1;
    backdrop.ClickedEvent.Subscribe(this, &WelcomeView::OnSkipIntro);

    SceneObject& logo = Icon(*this, {.name = "Logo", .sprite = "logo"}, {.size = {570, 250}, .anchor = Top}).Object();
    // The intro moves this slot rather than the button inside it. Its track ends at 48, the same
    // offset as here, so the two numbers have to change together.
    auto& playSlot = Box(*this, "PlaySlot", {.size = {300, 88}, .anchor = Bottom, .offset = {0, 48}});
    auto& play = GreenButton(
        playSlot, {.name = "PlayButton", .label = Localization::Key("loading_screen.play"), .icon = "glyph_play"},
        Cover());
    // Changes a copy of the format and sets it back, which leaves everything but the size as
    // GreenButton made it.
    TextFormat large = play.Label().TextField().Format();
    large.size = 42;
    play.Label().TextField().SetFormat(large);
    play.ClickedEvent.Subscribe(this, &WelcomeView::OnPlayClicked);
    _playButton = &play.Object();

    auto& facts = Column(*this, {.spacing = 0}, {.size = {440, Auto}, .anchor = BottomLeft, .offset = {18, 12}});
    _friendCodeLabel = &Label(facts, {.name = "FriendCode", .font = SmallPrint, .align = TextAnchor::MiddleLeft});
    _versionLabel = &Label(facts, {.name = "Version", .font = SmallPrint, .align = TextAnchor::MiddleLeft});

    auto& links = Row(*this, {.spacing = 24}, {.anchor = BottomRight, .offset = {-18, 12}});
    LinkButton(links, "Terms", "loading_screen.terms", ServiceSettings::Current().termsUrl)
        .ClickedEvent.Subscribe(this, &WelcomeView::OnToSClicked);
    LinkButton(links, "Privacy", "loading_screen.privacy", ServiceSettings::Current().privacyUrl)
        .ClickedEvent.Subscribe(this, &WelcomeView::OnPPClicked);

    _messageView = &Box(*this, "WelcomeMessage", Cover()).Add<WelcomeMessageView>();
    _backgroundMusicChanger = &Object().Add<BackgroundMusicChanger>();

    // The logo moves from 0.1 to 0.8 and the play slot from 0.5 to 0.95, so the two overlap by
    // 0.3. Each starts further out than it is tall: 260 against a height of 250, and 100 against
    // 88.
    _intro = &Object().Add<Tweener>(TweenerSettings{.playOnStart = true});
    _intro->AddTrack<AnchoredPositionYTweenerTrack>(
        RectTransform::Of(logo),
        {.from = 260, .to = -10, .delay = 0.1f, .duration = 0.7f, .curve = Curve::Overshoot()});
    _intro->AddTrack<AnchoredPositionYTweenerTrack>(
        RectTransform::Of(playSlot),
        {.from = -100, .to = 48, .delay = 0.5f, .duration = 0.45f, .curve = Curve::Overshoot()});
}

} // namespace Mevo
