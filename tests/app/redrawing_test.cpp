// Drawing only what changed, frame after frame, looks exactly like drawing every frame whole.
#include "engine/graphics/compositor.h"
#include "engine/graphics/damage_tracker.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/render_queue.h"
#include "engine/graphics/screen.h"
#include "engine/support/drawn_frame.h"
#include "game/buildings/shop_requests.h"
#include "localization/localization.h"
#include "support/game_test.h"

#include <cstdlib>

namespace Mevo {
namespace {

class Redrawing : public GameTest {
protected:
    /// The engine's own drawing reads every row from the same column whatever cuts it, but an upright picture's row
    /// near its page's edge may still be mixed in another order where an area ends within it.
    static constexpr int MostLevelsApart = 1;

    Redrawing() { _composedTracker.SetRedrawsEdgeCuts(false); }
    ~Redrawing() override { afterFrame = nullptr; }

    /// From now on every frame is shown both ways, and the two pictures compared.
    void Watch() {
        afterFrame = [this] { CompareFrame(); };
    }

    void CompareFrame() {
        auto& queue = Engine::State<RenderQueue>();
        // What is handed out again from earlier frames must be what this one draws when all is worked out anew.
        const DrawnFrame handedOut(queue.BuildFrame());
        const DrawList& list = queue.BuildFrameAgain();
        if (const std::string difference = handedOut.DifferenceFrom(list); !difference.empty() && notKept++ == 0)
            firstNotKept = difference;
        const Color background = RenderQueue::Background();
        const FrameDamage damage = _tracker.Compare(list, background, queue.WorldView(), queue.WorldOffset());
        const Bitmap kept = _kept.Show(list, background, damage);
        const Bitmap whole = _whole.Show(list, background, FrameDamage{});
        ++frames;
        if (damage.IsEmpty()) ++unchanged;
        if (!damage.full && !damage.areas.empty()) ++partial;
        if (damage.scroll != Vec2i{}) ++scrolled;
        if (Differs(kept, whole)) {
            ++different;
            Save(different, kept, whole, "");
        }

        // The engine's own drawing keeps the world apart while something is drawn over it. It steps along each row
        // from where an area cuts it, so that the last bit of a texel's place may come out otherwise there: a level
        // each way of filtering.
        const Vec2i size(Screen::Width(), Screen::Height());
        if (!_composited || _compositedSize != size) {
            _composited.emplace(size);
            _composited->WaitForPages();
            _compositedSize = size;
        }
        const FrameDamage composedDamage =
            _composedTracker.Compare(list, background, queue.WorldView(), queue.WorldOffset());
        _composited->Submit(list, background, composedDamage);
        const Bitmap composed = _composited->Picture();
        const Bitmap photograph = Compositor::Photograph(list, background, size.x, size.y);
        const int apart = LevelsApart(composed, photograph);
        if (apart > MostLevelsApart && composedApart <= MostLevelsApart) Save(1, composed, photograph, "composed_");
        composedApart = std::max(composedApart, apart);
    }

    /// The most that any channel of any pixel differs by.
    static int LevelsApart(const Bitmap& a, const Bitmap& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return 255;
        int most = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) {
                const Pixel one = a.At(x, y), other = b.At(x, y);
                most =
                    std::max({most, std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)});
            }
        return most;
    }

    static void Save(int count, const Bitmap& redrawn, const Bitmap& whole, const std::string& prefix) {
        if (count == 1 && std::getenv("TARNHOLM_SCREENSHOTS") != nullptr) {
            const std::string folder = std::getenv("TARNHOLM_SCREENSHOTS");
            redrawn.SavePng(folder + "/" + prefix + "redrawn.png");
            whole.SavePng(folder + "/" + prefix + "whole.png");
        }
    }

    static bool Differs(const Bitmap& a, const Bitmap& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return true;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (!(a.At(x, y) == b.At(x, y))) return true;
        return false;
    }

    int frames = 0;
    int notKept = 0;
    std::string firstNotKept;
    int different = 0;
    int composedApart = 0;
    int unchanged = 0;
    int partial = 0;
    int scrolled = 0;

private:
    DamageTracker _tracker;
    DamageTracker _composedTracker;
    std::optional<Compositor> _composited;
    Vec2i _compositedSize{};
    MemoryScreen _kept;
    MemoryScreen _whole;
};

TEST_F(Redrawing, ATownLooksTheSameThroughTrafficAPopupAPanAZoomAResizeAndALanguage) {
    Play();
    // Small, since every frame is drawn three times over.
    player.Resize(800, 450);
    player.Wait(1);
    Watch();

    player.Wait(1);
    const int trafficFrames = frames;
    EXPECT_GT(partial, trafficFrames / 2) << "the traffic should change only a little of the screen";

    Popups().RequestPopup(std::make_shared<ShopPopupRequest>());
    player.Wait(1);
    Popups().CloseCurrentPopup();
    player.Wait(0.5f);

    player.Drag({500, 200}, {300, 300}, 0.5f);
    player.Wait(0.5f);
    EXPECT_GT(scrolled, 0) << "a pan should move the kept picture";

    player.Wheel({400, 225}, 2);
    player.Wait(0.5f);
    player.Resize(640, 400);
    player.Wait(0.3f);

    const auto& cultures = Localization::AvailableCultures();
    Localization::SetCurrentCulture(&cultures.front() == Localization::CurrentCulture() ? cultures.back()
                                                                                        : cultures.front());
    player.Wait(0.5f);

    EXPECT_EQ(different, 0) << "of " << frames << " frames";
    EXPECT_EQ(notKept, 0) << "of " << frames << " frames drew otherwise than afresh, first: " << firstNotKept;
    EXPECT_LE(composedApart, MostLevelsApart) << "levels apart in the engine's own drawing";
    EXPECT_GT(partial, 0);
}

TEST_F(Redrawing, TheTutorialsMaskLooksTheSame) {
    withTutorials = true;
    Play();
    player.Resize(800, 450);
    // The advisor's greeting, then the hand that leads to the shop, over a mask with a hole for the button.
    Watch();
    for (int taps = 0; taps < 10 && !player.Sees("TutorialMask"); ++taps) {
        player.Wait(1);
        if (player.CanTap("ClickHandler")) player.TapAt({300, 200});
    }
    ASSERT_TRUE(player.Sees("TutorialMask"));
    player.Wait(1);
    EXPECT_EQ(different, 0) << "of " << frames << " frames";
    EXPECT_EQ(notKept, 0) << "of " << frames << " frames drew otherwise than afresh, first: " << firstNotKept;
    EXPECT_LE(composedApart, MostLevelsApart) << "levels apart in the engine's own drawing";
    EXPECT_GT(partial + unchanged, 0);
}

} // namespace
} // namespace Mevo
