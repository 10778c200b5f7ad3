#include "engine/time/frame_demand.h"

#include "engine/support/engine_test.h"
#include "engine/time/frame_clock.h"

namespace Mevo {
namespace {

class FrameDemandTest : public EngineTest {};

// At the game's 30 frames a second, a frame wanted at the display's rate comes in place of one at the game's while it
// is due no later than the game's rate would bring that one; the next frame is then wanted at the display's rate.
TEST_F(FrameDemandTest, AFrameAtTheDisplaysRateComesInPlaceOfTheGamesOnlyWhenItIsDueNoLater) {
    FrameClock::SetTargetFrameRate(30);
    constexpr double Never = FrameDemand::Never;
    struct Case {
        const char* what;
        double game, display;
        bool atTheDisplaysRate;
        double dueIn;
    };
    for (const auto& [what, game, display, atTheDisplaysRate, dueIn] :
         {Case{"nothing", Never, Never, false, Never},
          {"the game's next", 0, Never, false, 0},
          {"an animation's next", Never, 0, true, 0},
          {"both next", 0, 0, true, 0},
          {"the game's next and an animation's two display frames on", 0, 1.0 / 30, true, 1.0 / 30},
          {"the game's next and an animation's three display frames on", 0, 0.05, false, 0},
          {"the game's after an animation's", 0.1, 0.05, true, 0.05},
          {"an animation's just after the game's", 0.05, 0.0501, false, 0.05},
          {"an animation's alone, later", Never, 0.2, true, 0.2}}) {
        Step();
        ASSERT_EQ(FrameDemand::SecondsToNextFrame(), Never) << "nothing else asks";
        if (game < Never) FrameDemand::RequestFrameIn(game);
        if (display < Never) FrameDemand::RequestSmoothFrameIn(display);
        EXPECT_EQ(FrameDemand::WantsDisplayRate(), atTheDisplaysRate) << what;
        EXPECT_EQ(FrameDemand::SecondsToNextFrame(), dueIn) << what;
    }
}

} // namespace
} // namespace Mevo
