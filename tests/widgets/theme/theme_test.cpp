/*
 * Builds the theme's widgets on a screen canvas and drives them with a simulated player that taps,
 * drags, scrolls and resizes the window. The gallery puts many widgets on one page to check that
 * texts and buttons fit, while the tests after it take one kind of widget at a time and check its
 * sizes, scrolling, sprites or events. Objects are looked up by name or by the words they show, so
 * renaming a widget or changing its label can break a lookup. A step, a wait or a resize comes
 * between a change and its measurement, so that layout has a frame to settle.
 */
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/screen.h"
#include "engine/support/engine_test.h"
#include "engine/support/player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "localization/arabic/arabic_shaper.h"
#include "localization/components/localized_text.h"
#include "widgets/theme/theme.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <ranges>

namespace Mevo {
namespace {

using namespace Theme;
using testing::ElementsAre;
using testing::IsEmpty;

ILocalizedString Words(std::string words) {
    return Localization::Literal(std::move(words));
}

/// Every piece of the theme, in two dialogs and a strip above them.
class Gallery {
public:
    // The flag is set in the initialiser list because the layout calls in the body already read it
    // through Say.
    Gallery(SceneObject& screen, bool arabic) : _arabic(arabic) {
        Panel(screen, {.color = Color::Hex(0x58b6dc)});
        LayOutStrip(Row(screen, {.spacing = 26}, {.anchor = Top, .offset = {0, -8}}));
        LayOutFigures(Dialog(screen, {.title = Say("Cottage", "كوخ")},
                             {.size = {500, Auto}, .anchor = BottomLeft, .offset = {40, 0}}));
        LayOutControls(Dialog(screen, {.title = Say("Settings", "الإعدادات"), .hue = Orange},
                              {.size = {660, Auto}, .anchor = BottomRight, .offset = {-40, 0}}));
    }

private:
    // Arabic passes through the shaper before it is shown. Only the chosen branch of the
    // conditional runs, so the Latin text is moved from only when it is the one returned.
    ILocalizedString Say(std::string latin, std::string_view arabic) const {
        return Words(_arabic ? ArabicShaper::Fix(arabic) : std::move(latin));
    }

    void LayOutStrip(SceneObject& strip) const {
        Counter(strip, {.icon = "cash", .value = Say("12,450", "12450")});
        Amount(strip, {.icon = "gold", .value = Say("35", "35"), .font = Outlined});
        auto& build = SquareButton(strip, Orange, {.label = Say("Build", "بناء"), .icon = "icon_shop"});
        Badge(build).label.SetLocalizedString(Say("3", "3"));
        SquareButton(strip, Blue, {.icon = "icon_settings"});
        RoundButton(strip, Green, {.icon = "glyph_check"});
        SpriteButton(strip, {.sprite = "button_back"});
        BlueButton(strip, {.label = Say("Move", "نقل"), .icon = "icon_move"}, {.size = {170, Auto}});
        OrangeButton(strip, {.label = Say("Locked", "مغلق")}, {.size = {150, Auto}}).SetInteractable(false);
    }

    void LayOutFigures(DialogFrame& dialog) const {
        PictureWell(dialog, {.sprite = "picture_residential"}, {.size = {Fill, 140}});
        Label(dialog, {.text = Say("A snug home of <color=#BD4135>painted wood</color> for a small family.",
                                   "بيت دافئ من الخشب لعائلة صغيرة")});
        StatRow(dialog, {.icon = "icon_population", .label = Say("Residents", "السكان"), .value = Say("8", "8")});
        // The fill and the words over it are set separately, so 0.68 and 68% have to be kept in
        // step by hand.
        const BarParts bar = Bar(dialog);
        bar.fill.SetFillAmount(0.68f);
        bar.label.SetLocalizedString(Say("68%", "68%"));
        Divider(dialog);
        SceneObject& buttons = Row(dialog);
        RedButton(buttons, {.label = Say("Demolish all of it", "هدم")}, {.size = {180, Auto}});
        auto& buy = GreenButton(buttons, {.name = "Buy", .label = Say("Buy", "شراء")});
        Amount(buy, {.icon = "cash", .value = Say("250", "250"), .font = Figure.On(Green)});
    }

    void LayOutControls(DialogFrame& dialog) const {
        Tabs(dialog, {{.label = Say("Coins", "عملات"), .icon = "cash"}, {.label = Say("Diamonds", "ألماس")}});
        auto& list = ScrollList(dialog, {.direction = Axis::Horizontal}, {.size = {Fill, 160}});
        // Six cards of 124 take 744 units before any spacing, more than the dialog's 660, so some
        // lie out of view. The gallery test therefore excuses buttons inside a scroll area from
        // being on screen.
        for (int i = 0; i < 6; ++i) {
            auto& card = CardButton(list, {.name = fmt::format("Card{}", i)}, {.size = {124, Fill}});
            Icon(card, {.sprite = "picture_gift"}, {.size = {Fill, Fill}});
            Label(card, {.text = Say("Gift", "هدية")}, {.size = {Fill, 26}});
        }
        SceneObject& toggles = Row(dialog);
        Toggle(toggles, {.icon = "icon_music", .label = Say("Music", "موسيقى"), .onText = Say("On", "نعم")})
            .SetIsChecked(true);
        Toggle(toggles, {.label = Say("Remind me", "ذكرني"), .box = true});
        SliderBar(dialog, {.hue = Blue, .dark = false}).SetValue(0.4f);
        SceneObject& fields = Row(dialog);
        // The gallery test taps this field by its name. One field holds text and the other stays
        // empty, so typed text and a placeholder are both laid out.
        TextField(fields, {.name = "Mail"}).SetText("ada@tarn.example");
        TextField(fields, {.placeholder = Say("Gift code", "رمز الهدية")});
        SceneObject& icons = Grid(dialog, {.cell = {40, 40}});
        for (const char* icon : {"icon_road", "icon_time", "icon_profit"}) Icon(icons, {.sprite = icon});
    }

    bool _arabic;
};

class ThemeTest : public EngineTest {
protected:
    // Clipping to the screen leaves a rectangle unchanged only if it lies wholly inside. Bounds
    // from x = -10 to 90 are clipped to 0 to 90, differ from the original and so count as off
    // screen.
    static bool IsOnScreen(SceneObject& object) {
        const Rect bounds = RectTransform::Of(object).WorldRect();
        return bounds.Intersection({{0, 0}, Screen::Size()}) == bounds;
    }

    SceneObject& screen = ScreenCanvas(SceneObject::Create("Scene"), "Canvas").Object();
    Player player{*this};
};

TEST_F(ThemeTest, TheGalleryFitsEveryWindowInLatinAndArabic) {
    for (const bool arabic : {false, true}) {
        // Each language gets a page of its own, which covers the canvas and is the root to destroy
        // at the end of the round.
        SceneObject& page = Box(screen, "Page", Cover());
        const Gallery gallery(page, arabic);
        player.Tap("Mail");
        // Two windows are 16:9 and the last is 4:3, the narrowest in proportion, where the two
        // dialogs have the least room side by side.
        for (const Vec2i size : {Vec2i(1280, 720), Vec2i(2560, 1440), Vec2i(1024, 768)}) {
            player.Resize(size.x, size.y);
            EXPECT_THAT(player.SpillingTexts(), IsEmpty());
            for (Button* button : page.GetAllInChildren<Button>())
                EXPECT_TRUE(button->Object().GetInParents<ScrollRect>() || IsOnScreen(button->Object()));
            player.Screenshot(fmt::format("gallery_{}_{}x{}", arabic ? "arabic" : "latin", size.x, size.y));
        }
        // The old page is destroyed and a frame run before the next round builds another with the
        // same names, such as the field that is tapped.
        page.Destroy();
        player.Step();
    }
}

TEST_F(ThemeTest, ADialogIsAsHighAsItsContentAndScrollsItWhenItIsTooHighForTheScreen) {
    auto& dialog = Dialog(screen, {.title = Words("Figures")});
    StatRow(dialog, {.name = "First"});
    const FigureParts second = StatRow(dialog, {});
    player.Step();
    const float height = dialog.Frame().Size().y;
    // Hiding one row must take away its height of 48 and the gap of 14 beside it, 62 in all. The
    // height measured before is the base, so the test does not depend on the size of the title or
    // the padding.
    second.root.SetActive(false);
    player.Step();
    EXPECT_EQ(dialog.Frame().Size().y, height - 48 - 14);
    EXPECT_FALSE(dialog.Scrolls());

    std::vector<SceneObject*> rows;
    // Fourteen more rows ask for 14 * (48 + 14) = 868 units on top of the one still shown. The
    // pointers are kept so the same rows can be hidden again below.
    for (int i = 0; i < 14; ++i) rows.push_back(&StatRow(dialog, {.name = fmt::format("Row{}", i)}).root);
    player.Step();
    EXPECT_TRUE(dialog.Scrolls());
    // The dialog has to cope by scrolling, not by shrinking: its scale stays 1 while its frame and
    // close button remain on screen.
    EXPECT_EQ(dialog.Object().LocalScale(), Vec2(1));
    EXPECT_TRUE(IsOnScreen(dialog.Object()));
    EXPECT_TRUE(IsOnScreen(player.Find("Close")));
    // The last row comes into view, within the panel, and the first goes out of it.
    EXPECT_TRUE(dialog.Frame().WorldRect().Contains(player.Reach("Row13")));
    EXPECT_FALSE(player.Sees("First"));
    EXPECT_TRUE(IsOnScreen(player.Find("Close")));

    // With the extra rows hidden, the height must return to that of a single row and the scroll
    // position must let the first row be seen again, though the list was last scrolled to its end.
    for (SceneObject* row : rows) row->SetActive(false);
    player.Step();
    EXPECT_FALSE(dialog.Scrolls());
    EXPECT_EQ(dialog.Frame().Size().y, height - 48 - 14);
    EXPECT_TRUE(player.Sees("First"));
}

TEST_F(ThemeTest, ADialogLearnsItsRoomAndNarrowsToFitIt) {
    SceneObject& legible = ScreenCanvas(SceneObject::Create("Legible"), "Canvas", 1, true).Object();
    auto& dialog = Dialog(legible, {}, {.size = {940, Auto}});
    std::vector<Vec2> rooms;
    // Subscribed before the first resize, so the room for 1280x720 is the first entry in the list.
    dialog.RoomChangedEvent.Subscribe([&rooms](Vec2 room) { rooms.push_back(room); });
    player.Resize(1280, 720);
    EXPECT_EQ(dialog.Frame().Size().x, 940);
    player.Resize(640, 480);
    // At 640x480 the canvas scale is 640 / 660, which makes the room 660 wide and 480 * 660 / 640
    // = 495 high. The dialog asked for 940 and gets 628, which is the room less 32. Widening the
    // window again restores the full 940, so the requested width must not be overwritten by the
    // narrowed one.
    EXPECT_EQ(dialog.Frame().Size().x, 628);
    player.Resize(1280, 720);
    EXPECT_EQ(dialog.Frame().Size().x, 940);
    EXPECT_THAT(rooms, ElementsAre(Vec2(1280, 720), Vec2(660, 495), Vec2(1280, 720)));
}

TEST_F(ThemeTest, ADialogInALowRoomLowersItsPictureThenScrollsWithItsButtonsInSight) {
    SceneObject& legible = ScreenCanvas(SceneObject::Create("Legible"), "Canvas", 1, true).Object();
    auto& dialog = Dialog(legible, {.title = Words("Gift")});
    Image& picture = PictureWell(dialog, {.sprite = "picture_gift"});
    // The well hands back the image inside it; the height that gives way is that of the image's
    // parent, so this measures one level up.
    const auto pictureHeight = [&] { return picture.Object().Parent()->Get<RectTransform>()->Size().y; };
    std::vector<SceneObject*> rows;
    rows.push_back(&StatRow(dialog, {.name = "Row0"}).root);
    auto& buttons = Row(dialog);
    GreenButton(buttons, {.name = "Redeem", .label = Words("Redeem")});
    dialog.SetFooter(buttons);

    player.Resize(1280, 720);
    EXPECT_EQ(pictureHeight(), 200);
    EXPECT_FALSE(dialog.Scrolls());
    // Remembered while all the content fits, to be compared at the end with the place the button
    // returns to.
    const Vec2 redeem = player.Reach("Redeem");

    // A row still fits beside a lower picture.
    player.Resize(640, 480);
    EXPECT_FALSE(dialog.Scrolls());
    EXPECT_LT(pictureHeight(), 200);
    EXPECT_GE(pictureHeight(), 100);

    // Six do not: the picture is as low as it goes, the rows scroll and the button stays where it can be tapped.
    for (int i = 1; i < 6; ++i) rows.push_back(&StatRow(dialog, {.name = fmt::format("Row{}", i)}).root);
    player.Step();
    EXPECT_TRUE(dialog.Scrolls());
    EXPECT_EQ(pictureHeight(), 100);
    EXPECT_TRUE(IsOnScreen(player.Find("Redeem")));
    EXPECT_TRUE(player.CanTap("Redeem"));
    // Reaching the last row scrolls the list to it. The footer must not travel with the rows, so
    // the button is checked again afterwards.
    player.Reach("Row5");
    EXPECT_TRUE(IsOnScreen(player.Find("Redeem")));
    EXPECT_TRUE(player.CanTap("Redeem"));

    // In a large window the button is the last of the content again, where it was.
    for (SceneObject* row : rows | std::views::drop(1)) row->SetActive(false);
    // Only the first row is left showing, the same content as at the first measurement, so the
    // picture's height and the button's position can be compared exactly.
    player.Resize(1280, 720);
    EXPECT_FALSE(dialog.Scrolls());
    EXPECT_EQ(pictureHeight(), 200);
    // Being in the right place is not enough: the footer row must again be a child of the content,
    // and its last one. Sibling indices count from zero, hence the minus one.
    EXPECT_EQ(buttons.Parent(), &dialog.Content());
    EXPECT_EQ(buttons.SiblingIndex(), int(dialog.Content().Children().size()) - 1);
    EXPECT_EQ(player.Reach("Redeem"), redeem);
}

TEST_F(ThemeTest, APressedButtonSinksAndComesBackAsItWas) {
    auto& button = GreenButton(screen, {.label = Words("Go")}, {.anchor = BottomLeft, .offset = {20, 20}});
    // The button was given no name, so the player finds it by its label.
    const Vec2 point = player.Reach("Go");
    const Rect label = RectTransform::Of(button.Label().Object()).WorldRect();
    player.Press(point);
    EXPECT_EQ(button.Background().Sprite()->name, "button_green_pressed");
    // The waits give the press and the release time to play out. The label's rectangle is compared
    // exactly, so any offset left over from sinking would show.
    player.Wait(0.2f);
    player.Release();
    player.Wait(0.5f);
    EXPECT_EQ(button.Background().Sprite()->name, "button_green");
    // Anchored at the bottom left with an offset of 20, a button of 220 by 62 spans from (20, 20)
    // to (240, 82).
    EXPECT_EQ(button.Frame().WorldRect(), Rect::FromSize({20, 20}, {220, 62}));
    EXPECT_EQ(RectTransform::Of(button.Label().Object()).WorldRect(), label);
}

TEST_F(ThemeTest, ControlsInAListAnswerToTheirWords) {
    auto& list = ScrollList(Dialog(screen, {}));
    std::vector<int> toggled;
    for (int i = 0; i < 12; ++i)
        Toggle(list, {.label = Words(fmt::format("Option {}", i))}).CheckboxEvent.Subscribe(this, [&toggled, i] {
            toggled.push_back(i);
        });
    // The last option is tapped before the first, so the player has to go down the list and back
    // up. The exact match also proves that each tap toggles one control once, with the index its
    // handler captured by value.
    player.Tap("Option 11");
    player.Tap("Option 0");
    EXPECT_THAT(toggled, ElementsAre(11, 0));
}

TEST_F(ThemeTest, AListShowsItsBarWhileItMovesAndTheBarCanBeDraggedUntilItHasFaded) {
    auto& list = ScrollList(Dialog(screen, {}));
    for (int i = 0; i < 12; ++i) StatRow(list, {});
    SceneObject& bar = *screen.Find("Scrollbar");
    // Drags from the middle of the track to its lower edge; y grows upwards, so that edge is the
    // minimum. The track is measured anew at each call.
    const auto dragBarDown = [&] {
        const Rect track = RectTransform::Of(bar).WorldRect();
        player.Drag(track.Centre(), {track.Centre().x, track.min.y});
    };
    player.Wait(3);
    EXPECT_EQ(bar.Get<CanvasGroup>()->Alpha(), 0);
    dragBarDown();
    // A position of 1 is the top of the list and 0 its end. The faded bar must ignore the drag, so
    // the list stays at 1.
    EXPECT_NEAR(list.NormalizedPosition().y, 1, 1e-3f);

    // Moving the list with the wheel brings the bar back. The same drag, made while it is opaque,
    // now takes the list to its end.
    player.Wheel(list.Viewport().WorldRect().Centre(), -1);
    player.Wait(0.5f);
    EXPECT_EQ(bar.Get<CanvasGroup>()->Alpha(), 1);
    dragBarDown();
    EXPECT_NEAR(list.NormalizedPosition().y, 0, 1e-3f);
}

TEST_F(ThemeTest, TabsReportEveryChoiceAndRefuseAnIndexTheyDoNotHave) {
    TabView& tabs = Tabs(Dialog(screen, {}), {{.name = "Coins"}, {.name = "Diamonds"}});
    std::vector<std::pair<int, int>> changes;
    tabs.TabIndexChangedEvent.Subscribe([&](int from, int to) { changes.emplace_back(from, to); });
    player.Tap("Diamonds");
    // Choosing the tab that is already active is still reported, as the pair (1, 1). Index 2 is
    // past the last of two tabs: it raises no event, leaves the active tab alone and logs a
    // warning, which is compared letter by letter.
    tabs.SetActiveTabIndex(1);
    tabs.SetActiveTabIndex(2);

    EXPECT_THAT(changes, ElementsAre(std::pair(0, 1), std::pair(1, 1)));
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre("Cannot change ActiveTabIndex to 2 because it it our of bounds[0~1]"));
    EXPECT_FALSE(player.Find("Coins").Get<TabButtonView>()->IsActive());
    EXPECT_TRUE(player.Find("Diamonds").Get<TabButtonView>()->IsActive());
}

// A long name shrinks its tab's lettering and its neighbours' with it; a shorter one lets them all grow back.
TEST_F(ThemeTest, TabsLetterTheirNamesInOneSize) {
    // Two tabs in a dialog 420 wide have at most 210 each, too little for the long name at the
    // full size of 24.
    Tabs(Dialog(screen, {}, {.size = {420, Auto}}),
         {{.name = "Short", .label = Words("Coins")}, {.name = "Long", .label = Words("Öffentliche Gebäude")}});
    player.Step();
    const auto size = [&](std::string_view name) {
        return player.Find(fmt::format("{}/Label", name)).Get<Text>()->Lines().FontSize();
    };
    EXPECT_LT(size("Long"), 24);
    EXPECT_EQ(size("Short"), size("Long"));
    // The words are changed through the localized text, not the text it feeds. Two frames are
    // allowed for both tabs to grow back.
    player.Find("Long/Label").Get<LocalizedText>()->SetLocalizedString(Words("Gems"));
    player.Step();
    player.Step();
    EXPECT_EQ(size("Short"), 24);
    EXPECT_EQ(size("Long"), 24);
}

} // namespace
} // namespace Mevo
