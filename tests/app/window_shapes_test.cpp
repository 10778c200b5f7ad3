#include "app/support/game_test.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/settings/settings.h"
#include "localization/localization.h"
#include "session/forever.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

struct Shape {
    int width, height;
};

class WindowShapes : public GameTest, public WithParamInterface<Shape> {
protected:
    /// The interface of the screen: its texts' sizes and its buttons' boxes, in pixels.
    struct Measure {
        float smallestText = 1e9f;
        std::string smallestTextName;
        float smallestButton = 1e9f;
        std::string smallestButtonName;
    };

    static Measure MeasureBeneath(std::string_view rootName) {
        Measure measure;
        for (SceneObject* root : Scenes::AllRoots()) {
            SceneObject* const under = root->Name() == rootName ? root : root->Find(rootName);
            if (!under || !under->IsActiveInHierarchy()) continue;
            for (const Text* text : under->GetAllInChildren<Text>()) {
                if (text->GetText().empty() || !text->IsActiveAndEnabled()) continue;
                const float pixels = text->Lines().FontSize() * glm::length(text->Object().LocalToWorld().y);
                if (pixels < measure.smallestText) {
                    measure.smallestText = pixels;
                    measure.smallestTextName = text->Object().Path() + " \"" + text->GetText() + "\"";
                }
            }
            for (const Button* button : under->GetAllInChildren<Button>()) {
                if (!button->IsActiveAndEnabled()) continue;
                const Vec2 size = glm::abs(button->Object().Get<RectTransform>()->WorldRect().Size());
                if (const float side = std::min(size.x, size.y); side < measure.smallestButton) {
                    measure.smallestButton = side;
                    measure.smallestButtonName = button->Object().Path();
                }
            }
        }
        return measure;
    }
};

TEST_P(WindowShapes, TheHeadsUpDisplayIsLegibleAndTappable) {
    Play();
    const auto [width, height] = GetParam();
    player.Resize(width, height);
    RunFor(1);
    player.Screenshot(fmt::format("hud-{}x{}", width, height));
    const Measure hud = MeasureBeneath("HUD");
    EXPECT_GE(hud.smallestText, 16) << hud.smallestTextName;
    EXPECT_GE(hud.smallestButton, 44) << hud.smallestButtonName;
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
}

// The bars along the bottom while a tool is in use: the player must read their hints and reach every button, also
// where the words are longest.
TEST_P(WindowShapes, TheToolBarsAreLegibleAndEveryButtonIsInReach) {
    const auto [width, height] = GetParam();
    const Rect screen{Vec2(0), Vec2(float(width), float(height))};
    const auto check = [&](const std::string& locale, const std::string& bar,
                           std::initializer_list<std::string_view> buttons) {
        player.WaitFor(bar);
        player.Wait(1);
        player.Screenshot(fmt::format("{}-{}x{}-{}", bar, width, height, locale));
        const Measure measure = MeasureBeneath(bar);
        EXPECT_GE(measure.smallestText, 16) << locale << ": " << measure.smallestTextName;
        EXPECT_GE(measure.smallestButton, 44) << locale << ": " << measure.smallestButtonName;
        EXPECT_THAT(player.SpillingTexts(), IsEmpty()) << locale << ": " << bar;
        const Rect shown = player.Find(bar + "/Bar").Get<RectTransform>()->WorldRect();
        EXPECT_TRUE(screen.Contains(shown.min) && screen.Contains(shown.max))
            << locale << ": " << bar << " lies at " << shown.min.x << ", " << shown.min.y << " to " << shown.max.x
            << ", " << shown.max.y;
        for (const std::string_view button : buttons)
            EXPECT_TRUE(player.CanTap(bar + "/" + std::string(button))) << locale << ": " << bar << "/" << button;
    };

    Play();
    for (const char* language : {"en", "de"}) {
        for (const auto& culture : Localization::AvailableCultures())
            if (culture.Info().TwoLetterISOLanguageName() == language)
                TheDravona().Forever().Settings().SwitchLanguage(culture);
        QuitAndPlayAgain();
        player.Resize(width, height);
        const std::string locale = language;
        player.Tap("RoadButton");
        check(locale, "RoadConfirmPopup", {"Road", "Path", "Remove", "Close"});
        player.Tap("RoadConfirmPopup/Close");
        player.Tap("DemolishButton");
        check(locale, "DemolishConfirmPopup", {"Close", "Confirm"});
        player.Tap("DemolishConfirmPopup/Close");
        player.Tap("ShopButton");
        player.Tap("ShopPopup/Residential");
        player.Tap("BuildingsShopPopup/cottage");
        player.Tap("PreviewBuildingInfoPopup/Build");
        check(locale, "BuildConfirmPopup", {"Close", "Flip", "Confirm"});
    }
}

INSTANTIATE_TEST_SUITE_P(, WindowShapes,
                         Values(Shape{640, 480}, Shape{720, 1280}, Shape{1024, 768}, Shape{1280, 720},
                                Shape{1920, 1080}),
                         [](const auto& shape) { return fmt::format("{}x{}", shape.param.width, shape.param.height); });

} // namespace
} // namespace Mevo
