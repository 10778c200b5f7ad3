// The engine's own drawing, where there is no graphics card, beside OpenGL's for the same frames of the game. With
// TARNHOLM_SCREENSHOTS set, it leaves both pictures of every scene.
#include "app/support/game_test.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/support/build_kind.h"
#include "engine/support/opengl_picture.h"
#include "engine/support/reference_pictures.h"
#include "game/buildings/shop_requests.h"

#include <filesystem>
#include <numeric>

namespace Mevo {
namespace {

class DrawingPaths : public GameTest {
protected:
    DrawingPaths() { withTutorials = true; }

    /// Both drawings of the frame as it is now.
    void Compare(std::string_view scene) {
        SCOPED_TRACE(scene);
        auto& queue = Engine::State<RenderQueue>();
        queue.BuildFrame(); // text is crisp from its second frame at a size
        const DrawList& list = queue.BuildFrame();
        const Bitmap ours = _ours.Of(list, RenderQueue::Background(), {Screen::Width(), Screen::Height()});
        const std::optional<Bitmap> theirs =
            _theirs.Of(list, RenderQueue::Background(), Screen::Width(), Screen::Height());
        if (!theirs) {
            if (OpenGlIsRequired()) FAIL() << "there is no OpenGL here";
            GTEST_SKIP() << "there is no OpenGL here";
        }
        if (const char* folder = std::getenv("TARNHOLM_SCREENSHOTS")) {
            std::filesystem::create_directories(folder);
            ours.SavePng(fmt::format("{}/{}_processor.png", folder, scene));
            theirs->SavePng(fmt::format("{}/{}_opengl.png", folder, scene));
        }
        // Rounding apart, both filter, blend and place the edges alike.
        const auto shares = ChannelDifferences(ours, *theirs);
        const auto most =
            std::distance(shares.begin(),
                          std::find_if(shares.rbegin(), shares.rend(), [](double share) { return share > 0; }).base()) -
            1;
        EXPECT_LE(most, 6) << "levels apart in some channel";
        EXPECT_LT(std::accumulate(shares.begin() + 4, shares.end(), 0.0), 0.001) << "of the pixels more than 3 apart";
    }

private:
    ReferencePictures _ours;
    OpenGlPictures _theirs;
};

TEST_F(DrawingPaths, TheGameLooksTheSame) {
    Launch();
    Compare("welcome");
    player.Tap("PlayButton");
    WaitForScene();
    player.Wait(2);
    Compare("town_with_traffic");
    if (!IsOptimisedBuild) return; // the rest in the optimised build
    for (int taps = 0; taps < 10 && !player.Sees("TutorialMask"); ++taps) {
        player.TapAt({300, 200});
        player.Wait(1.2f);
    }
    Compare("tutorial_mask");
    player.Tap("QuitTutorial");
    player.Tap("Yes");
    player.Wait(1);
    Popups().RequestPopup<BuildingsShopPopupRequest>(ShopCategory::Residential);
    player.Step(4);
    Compare("popup_opening");
    while (Popups().IsShowingPopup()) Popups().CloseCurrentPopup();
    player.Wait(1);
    player.Drag({900, 500}, {500, 400});
    Compare("pan");
    player.Wheel({640, 360}, 3);
    player.Step(3);
    Compare("zoom");
    player.Resize(1000, 800);
    player.Step(2);
    Compare("resized");
    player.Tap("SettingsButton");
    player.Tap("SettingsPopup/Language");
    player.Tap("Deutsch");
    player.Tap("OK");
    WaitForScene();
    player.Wait(1);
    Compare("in_german");
}

} // namespace
} // namespace Mevo
