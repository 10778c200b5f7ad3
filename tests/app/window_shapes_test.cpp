/*
 * Resizes the running game to each window shape in Shapes and measures the interface there, once
 * during play and once from the welcome screen into the first tutorial. Text must measure at least
 * 16 and buttons at least 44, and a failure prints the name of the smallest one. Both tests call
 * RunFor(1) between resizing and measuring.
 */
#include "app/support/legibility.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/graphics/scene/screen.h"
#include "engine/support/player.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

class WindowShapes : public LegibilityTest, public WithParamInterface<Shape> {};

TEST_P(WindowShapes, TheHeadsUpDisplayIsLegibleAndTappable) {
    Play();
    const auto [width, height] = GetParam();
    player.Resize(width, height);
    RunFor(1);
    player.Screenshot(fmt::format("hud-{}x{}", width, height));
    // Drawn on purpose, so that the whole interface is drawn under the sanitizers at every shape.
    const Bitmap frame = Screen::Capture();
    EXPECT_EQ(frame.Width(), width);
    EXPECT_EQ(frame.Height(), height);
    const Measure hud = MeasureBeneath("HUD");
    EXPECT_GE(hud.smallestText, 16) << hud.smallestTextName;
    EXPECT_GE(hud.smallestButton, 44) << hud.smallestButtonName;
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
}

TEST_P(WindowShapes, TheWelcomeScreenAndTheFirstTutorialAreLegibleAndWithinReach) {
    withTutorials = true;
    Launch();
    player.Resize(GetParam().width, GetParam().height);
    RunFor(1);
    player.Screenshot(fmt::format("welcome-{}", Named(GetParam())));
    const Measure welcome = MeasureBeneath("WelcomeView");
    EXPECT_GE(welcome.smallestText, 16) << welcome.smallestTextName;
    EXPECT_GE(welcome.smallestButton, 44) << welcome.smallestButtonName;
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
    // The picture behind, a button that skips the intro, covers the window and may reach past it.
    EXPECT_THAT(OutOfReach("WelcomeView"), Each(EndsWith("/Backdrop"))) << Named(GetParam());

    player.Tap("PlayButton");
    // The tap leads to another scene, so the tutorial is measured only once that scene and its
    // quit button are there.
    WaitForScene();
    player.WaitFor("QuitTutorial");
    RunFor(1);
    player.Screenshot(fmt::format("tutorial-{}", Named(GetParam())));
    ExpectLegible("Tutorials", GetParam());
}

// GoogleTest accepts only unique names of letters, digits and underscores here, so Named() has to
// give each shape such a name.
INSTANTIATE_TEST_SUITE_P(, WindowShapes, ValuesIn(Shapes), [](const auto& shape) { return Named(shape.param); });

} // namespace
} // namespace Mevo
