/*
 * Plays touches, wheel turns and keys through the simulated player and checks what the controls
 * report, where they end up and which pixels they light. The scrolling tests share a fixture with
 * one list of buttons, whose clicks are collected by index; the others each build their own
 * controls on the bare screen. Positions are in screen units with y rising, so a finger that moves
 * up scrolls a list towards its end. Captured pictures count their rows from the top instead.
 */
#include "engine/graphics/scene/screen.h"
#include "engine/input/clipboard.h"
#include "engine/support/ui_test.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A view from y = 200 to 500 onto ten buttons, each 100 high.
class ScrollTest : public UITest {
protected:
    // Item 0 is the topmost: bottoms run from 900 down to 0 within the content. Before any
    // scrolling, items 0, 1 and 2 fill the view, with item 2 from y = 200 to 300.
    ScrollTest() {
        viewport.Add<RectMask>();
        for (int i = 0; i < 10; ++i) {
            const float bottom = 900 - 100 * static_cast<float>(i);
            auto& button = Area(content, "item" + std::to_string(i), {0, bottom}, {200, 100}).Add<Button>();
            button.ClickedEvent.Subscribe([this, i] { clicks.push_back(i); });
        }
    }

    // How far the content has moved up from its top. The range is its 1000 less the view's 300; a
    // pull past the top gives a negative number.
    float Scrolled() const { return (1 - list.VerticalNormalizedPosition()) * 700; }

    SceneObject& viewport = Area(screen, "list", {0, 200}, {200, 300});
    // Starts at its top: 200 - 700 + 1000 = 500, the upper edge of the view.
    SceneObject& content = Area(viewport, "content", {0, -700}, {200, 1000});
    ScrollRect& list = viewport.Add<ScrollRect>(RectTransform::Of(content), Axis::Vertical);
    std::vector<int> clicks;
};

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
    // The finger goes down and comes up on item 2, which moves along with it to 380-480, so only
    // the drag's having become a scroll withholds the click.
    player.Drag({100, 250}, {100, 430});
    EXPECT_THAT(clicks, IsEmpty());
    // All the way that the finger went, the threshold's worth too.
    EXPECT_NEAR(Scrolled(), 180, 1);
    EXPECT_FALSE(list.IsMoving());

    player.TapAt({100, 450});
    // Item 1 now lies from 480 to 580, so this point is on it but above the view's edge at 500,
    // where the mask keeps taps out.
    player.TapAt({100, 550});
    EXPECT_THAT(clicks, ElementsAre(2));
}

TEST_F(ScrollTest, AFlingGlidesOnAndEitherEndSpringsBack) {
    player.Fling({100, 250}, {100, 350});
    player.WaitUntil([&] { return !list.IsMoving(); }, 3);
    // The finger itself went 100; the rest is the glide.
    EXPECT_GT(Scrolled(), 250);

    player.Fling({100, 220}, {100, 700});
    player.WaitUntil([&] { return !list.IsMoving(); }, 3);
    EXPECT_NEAR(Scrolled(), 700, 0.1f);

    list.SetVerticalNormalizedPosition(1);
    player.Press({100, 480});
    player.MoveTo({100, 180});
    // Pulled 300 down from the top, the content follows by only a part of that, and returns once
    // released.
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-50), testing::Gt(-150)));
    player.Release();
    player.WaitUntil([&] { return !list.IsMoving(); }, 3);
    EXPECT_NEAR(Scrolled(), 0, 0.1f);
}

TEST_F(ScrollTest, TheWheelAndTheScrollbarKeepInStep) {
    SceneObject& track = Area(screen, "track", {200, 200}, {20, 300});
    RectTransform& handle = RectTransform::Of(track.CreateChild("handle"));
    handle.Stretch();
    auto& bar = track.Add<Scrollbar>(handle, Scrollbar::Direction::BottomToTop);
    list.SetScrollbar(bar);
    int reports = 0;
    list.ValueChangedEvent.Subscribe([&](Vec2) { ++reports; });

    player.Wheel({100, 300}, -50);
    player.Wait(0.5f);
    EXPECT_NEAR(Scrolled(), 700, 0.1f);
    // The handle is 300/1000 of the track, 90 high, and at the end of the list it rests on the
    // bottom: 200 to 290.
    EXPECT_NEAR(handle.WorldRect().max.y, 290, 0.1f);

    // The handle can travel 300 - 90 = 210, so 105 up is half of the range, 350.
    player.Drag({210, 220}, {210, 325});
    EXPECT_NEAR(Scrolled(), 350, 0.1f);
    // Sets the count back to zero, so that the next check sees just the reports of a list and bar
    // at rest. Were the two to keep answering each other, they would show here.
    EXPECT_GT(std::exchange(reports, 0), 0);
    player.Step(5);
    EXPECT_EQ(reports, 0);

    // Content shorter than the view leaves nothing to scroll: the bar goes out of sight and the
    // content stays against the top edge.
    RectTransform::Of(content).SetSize({200, 100});
    player.Wait(1);
    EXPECT_FALSE(player.Sees("track"));
    EXPECT_NEAR(RectTransform::Of(content).WorldRect().max.y, 500, 0.1f);
}

TEST_F(ScrollTest, ThePlayerScrollsToWhatIsOutOfView) {
    EXPECT_FALSE(player.Sees("item8"));
    player.Tap("item8");
    // Item 1 went out of view on the way to item 8, so this scrolls back. The path leaves out
    // "content", which lies between the two names.
    player.Tap("list/item1");
    EXPECT_THAT(clicks, ElementsAre(8, 1));
    EXPECT_THROW(player.Tap("item10"), std::runtime_error);
}

using ControlsTest = UITest;

TEST_F(ControlsTest, AButtonClicksOnlyWhileInteractableAndWhenReleasedOnIt) {
    auto& group = screen.Add<CanvasGroup>();
    auto& button = Area(screen, "button", {0, 0}, {100, 100}).Add<Button>();
    int clicks = 0;
    button.ClickedEvent.Subscribe([&] { ++clicks; });

    // Released 50 to the right of the button, so no click. The two taps after it meet first a
    // group and then a button that is not interactable.
    player.Drag({50, 50}, {150, 50});
    group.SetInteractable(false);
    player.Tap("button");
    EXPECT_FALSE(player.CanTap("button"));
    group.SetInteractable(true);
    button.SetInteractable(false);
    player.Tap("button");
    EXPECT_EQ(clicks, 0);

    button.SetInteractable(true);
    // Moving 60 within the button still clicks, as there is no scroll list here to take the drag
    // over.
    player.Drag({20, 50}, {80, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsTrack) {
    SceneObject& track = Area(screen, "track", {100, 0}, {200, 30});
    RectTransform& fill = RectTransform::Of(track.CreateChild("fill"));
    fill.Stretch();
    auto& slider = track.Add<Slider>(fill);
    // The track runs from x = 100 to 300, so 150 is a quarter of the way, and the fill a quarter
    // of 200.
    player.TapAt({150, 10});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill.Size().x, 50);
    // The slider keeps the finger after it leaves the track, and the value stops at 1.
    player.Drag({150, 10}, {900, 300});
    EXPECT_EQ(slider.Value(), 1);
}

TEST_F(ControlsTest, ATextFieldEditsWholeCharactersAndKeepsItsCaretInView) {
    SceneObject& box = Area(screen, "field", {100, 100}, {200, 50});
    auto& label = box.CreateChild("label").Add<Text>();
    label.Frame().Stretch();
    auto& caret = label.Object().CreateChild("caret").Add<Image>();
    auto& field = box.Add<InputField>(label, caret);

    player.Tap("field");
    // Characters of one, two, three and two bytes, so that an edit by bytes would leave a broken
    // one.
    player.Type("aé€ب");
    // Left and Backspace take out the €; Backspace at the start does nothing; Right and Delete
    // take out the é. That leaves "aب" with the caret after the a.
    for (const KeyCode key :
         {KeyCode::Left, KeyCode::Backspace, KeyCode::Home, KeyCode::Backspace, KeyCode::Right, KeyCode::Delete})
        player.PressKey(key);
    // The line break and the byte that is not valid UTF-8 are dropped, and "xy" goes in at the
    // caret.
    Clipboard::SetText("x\r\n\xffy");
    player.PressKey(KeyCode::Paste);
    EXPECT_EQ(field.GetText(), "axyب");

    player.Type(std::string(1000, 'w'));
    EXPECT_EQ(field.GetText().size(), InputField::MaxBytes);
    EXPECT_THAT(caret.Object().Position().x, testing::AllOf(testing::Gt(100), testing::Lt(300)));

    field.SetText("kept");
    // A tap outside takes the focus away, so the key that follows must not reach the field.
    player.TapAt({900, 600});
    player.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field.GetText(), "kept");
}

TEST_F(ControlsTest, ALongLineStillShowsTheLettersAroundTheCaret) {
    player.Resize(400, 200);
    SceneObject& box = Area(screen, "field", {50, 50}, {300, 60});
    box.Add<RectMask>();
    auto& label = box.CreateChild("label").Add<Text>();
    label.Frame().Stretch();
    auto& caret = label.Object().CreateChild("caret").Add<Image>();
    auto& field = box.Add<InputField>(label, caret);
    // Lit pixels in the field, counted from the top left; the caret alone lights fewer.
    const auto litPixels = [] {
        // The field spans y = 50 to 110 on a screen 200 high, which is rows 90 to 150 of the
        // picture.
        const Bitmap picture = Screen::Capture();
        int lit = 0;
        for (int x = 50; x < 350; ++x)
            for (int y = 90; y < 150; ++y) lit += picture.At(x, y).r > 128;
        return lit;
    };

    player.Tap("field");
    for (const std::size_t length : {10, 45, 100, 300}) {
        // Types just what is missing, so each length is the field's total.
        player.Type(std::string(length - field.GetText().size(), 'W'));
        EXPECT_GT(litPixels(), 200) << length << " letters";
    }
    player.PressKey(KeyCode::Home);
    EXPECT_GT(litPixels(), 200) << "from the start";
}

TEST_F(ControlsTest, ACanvasDrawsInOrderClippedFadedAndFilled) {
    const auto patch = [](SceneObject& parent, Vec2 corner, Color color) -> Image& {
        auto& image = parent.CreateChild("patch").Add<Image>(nullptr, ImageType::Filled);
        image.Frame().SetAnchors({0, 0});
        // With both anchors at the parent's lower left corner, the offsets are plain positions
        // within it.
        image.Frame().SetOffsets(corner, corner + 100.0f);
        image.SetColor(color);
        return image;
    };
    player.Resize(300, 100);
    SceneObject& red = patch(screen, {0, 0}, {1, 0, 0, 1}).Object();
    red.Add<RectMask>();
    // Reaches from x = 50 to 150, but the red parent's mask cuts it at 100. Where it shows, half
    // green over red gives about 127 of each.
    patch(red, {50, 0}, {0, 1, 0, 1}).Object().Add<CanvasGroup>().SetAlpha(0.5f);
    patch(screen, {200, 0}, {0, 0, 1, 1}).SetFillAmount(0.5f);

    const Bitmap picture = Screen::Capture();
    EXPECT_EQ(picture.At(25, 50).r, 255);
    EXPECT_NEAR(picture.At(75, 50).r, 127, 2);
    EXPECT_NEAR(picture.At(75, 50).g, 127, 2);
    EXPECT_EQ(picture.At(125, 50).g, 0);
    // The blue patch starts at 200 and is half filled, so it ends at 250, between these two
    // points.
    EXPECT_EQ(picture.At(245, 50).b, 255);
    EXPECT_EQ(picture.At(255, 50).b, 0);
}

} // namespace
} // namespace Mevo
