// Drawing only what changed, frame after frame, looks exactly like drawing every frame whole.
#include "engine/graphics/backends/compositor.h"
#include "engine/graphics/backends/painter.h"
#include "engine/graphics/list/damage_tracker.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/mesh_renderer.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/support/build_kind.h"
#include "engine/support/drawn_frame.h"
#include "engine/support/reference_pictures.h"
#include "game/buildings/shop_requests.h"
#include "localization/localization.h"
#include "support/game_test.h"
#include "world/layers.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace Mevo {
namespace {

class Redrawing : public GameTest {
protected:
    Redrawing() { _composedTracker.SetRedrawsEdgeCuts(false); }
    ~Redrawing() override { afterFrame = nullptr; }

    /// From now on every frame is shown both ways, and the two pictures compared.
    void Watch() {
        afterFrame = [this] { CompareFrame(); };
    }

    /// A small window, since every frame is drawn four times over; under the sanitizers half as wide and high.
    static constexpr float Scale = IsOptimisedBuild ? 1.0f : 0.5f;
    static Vec2 At(float x, float y) { return Vec2(x, y) * Scale; }
    void ResizeTo(int width, int height) {
        player.Resize(static_cast<int>(float(width) * Scale), static_cast<int>(float(height) * Scale));
    }

    /// The shipped town with its traffic under way.
    void WatchTheTown() {
        Play();
        ResizeTo(800, 450);
        player.Wait(1);
        Watch();
    }

    void ExpectEveryFrameAlike() const {
        EXPECT_GT(frames, 0);
        EXPECT_EQ(different, 0) << "of " << frames << " frames";
        EXPECT_EQ(composedDifferent, 0) << "of " << frames << " frames in the engine's own drawing";
        EXPECT_EQ(notKept, 0) << "of " << frames << " frames drew otherwise than afresh, first: " << firstNotKept;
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

        // The engine's own drawing keeps the world apart while something is drawn over it, and moves it in a pan
        // without drawing again what the window's edge cut.
        const Vec2i size(Screen::Width(), Screen::Height());
        if (!_composited || _compositedSize != size) {
            _composited.emplace(size);
            _composited->WaitForPages();
            _compositedSize = size;
        }
        const FrameDamage composedDamage =
            _composedTracker.Compare(list, background, queue.WorldView(), queue.WorldOffset());
        if (composedDamage.scroll != Vec2i{}) ++composedScrolled;
        _composited->Submit(list, background, composedDamage);
        const Bitmap composed = _composited->Picture();
        const Bitmap photograph = _reference.Of(list, background, size);
        if (Differs(composed, photograph)) {
            ++composedDifferent;
            Save(composedDifferent, composed, photograph, "composed_");
        }
    }

    static void Save(int count, const Bitmap& redrawn, const Bitmap& whole, const std::string& prefix) {
        if (count == 1 && std::getenv("TARNHOLM_SCREENSHOTS") != nullptr) {
            const std::string folder = std::getenv("TARNHOLM_SCREENSHOTS");
            std::filesystem::create_directories(folder);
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
    int composedDifferent = 0;
    int unchanged = 0;
    int partial = 0;
    int scrolled = 0;
    int composedScrolled = 0;

private:
    DamageTracker _tracker;
    DamageTracker _composedTracker;
    std::optional<Compositor> _composited;
    Vec2i _compositedSize{};
    MemoryScreen _kept;
    MemoryScreen _whole;
    ReferencePictures _reference;
};

TEST_F(Redrawing, ATownLooksTheSameThroughTraffic) {
    WatchTheTown();
    player.Wait(Watched(1));
    // Between the traffic's ticks a frame may change nothing; those that change something change a little of it.
    EXPECT_GT(partial, (frames - unchanged) / 2) << "the traffic should change only a little of the screen";
    EXPECT_GT(partial, 0);
    ExpectEveryFrameAlike();
}

TEST_F(Redrawing, ATownLooksTheSameThroughAPopup) {
    WatchTheTown();
    Popups().RequestPopup(std::make_shared<ShopPopupRequest>());
    player.Wait(Watched(1));
    Popups().CloseCurrentPopup();
    player.Wait(Watched(0.5f));
    ExpectEveryFrameAlike();
}

TEST_F(Redrawing, ATownLooksTheSameThroughAPanAndAZoom) {
    WatchTheTown();
    player.Drag(At(500, 200), At(300, 300), 0.5f);
    player.Wait(Watched(0.5f));
    EXPECT_GT(scrolled, 0) << "a pan should move the kept picture";
    player.Wheel(At(400, 225), 2);
    player.Wait(Watched(0.5f));
    ExpectEveryFrameAlike();
}

TEST_F(Redrawing, ATownLooksTheSameThroughAResizeAndALanguage) {
    WatchTheTown();
    ResizeTo(640, 400);
    player.Wait(Watched(0.3f));
    const auto& cultures = Localization::AvailableCultures();
    Localization::SetCurrentCulture(&cultures.front() == Localization::CurrentCulture() ? cultures.back()
                                                                                        : cultures.front());
    player.Wait(Watched(0.5f));
    ExpectEveryFrameAlike();
}

/// Squares cut from the grass's page over the middle of the view, above everything else of the world.
class RedrawingAMesh : public Redrawing {
protected:
    void SetUp() override {
        Play();
        ResizeTo(800, 450);
        player.Wait(0.5f);
        grass = &Sprites::Get("ground_grass_0");
        const Rect view = Camera::Main()->VisibleArea();
        square = view.Size() / 24.0f;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 12; ++column) {
                const auto corner = [&](int right, int up) {
                    const Vec2 at = view.min + view.Size() / 4.0f + square * Vec2(column + right, row + up);
                    return Vertex{at, grass->UvAt(grass->size * Vec2(column + right, row + up) / 12.0f), {1, 1, 1, 1}};
                };
                const auto first = int(vertices.size());
                vertices.insert(vertices.end(), {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
                indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            }
        patchwork = &SceneObject::Create("Patchwork").Add<MeshRenderer>(Mesh(vertices, indices), grass);
        patchwork->SetSortingLayer(SortingLayers::Overlays);
        Watch();
        player.Wait(Watched(0.3f));
    }

    /// With as many corners as before.
    void Change(std::size_t corner, const std::function<void(Vertex&)>& how) {
        how(vertices[corner]);
        patchwork->SetMesh(Mesh(vertices, indices));
        player.Wait(Watched(0.2f));
    }

    const Sprite* grass = nullptr;
    Vec2 square;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    MeshRenderer* patchwork = nullptr;
};

TEST_F(RedrawingAMesh, LooksTheSameWhenACornerIsRecolouredOrCutFromElsewhere) {
    Change(5 * 4, [](Vertex& vertex) { vertex.color = {1, 0.6f, 0.6f, 1}; });
    Change(17 * 4 + 2, [&](Vertex& vertex) { vertex.uv = grass->UvAt(grass->size * 0.9f); });
    Change(41 * 4 + 3, [](Vertex& vertex) { vertex.color.a = 0.5f; });
    ExpectEveryFrameAlike();
    EXPECT_GT(partial, 0);
}

TEST_F(RedrawingAMesh, LooksTheSameWhenACornerIsMovedAndAfterAPan) {
    Change(30 * 4 + 1, [&](Vertex& vertex) { vertex.position += square / 3.0f; });
    player.Drag(At(400, 200), At(300, 260), 0.3f);
    player.Wait(Watched(0.3f));
    Change(60 * 4, [](Vertex& vertex) { vertex.color = {0.6f, 0.6f, 1, 1}; });
    ExpectEveryFrameAlike();
    EXPECT_GT(partial, 0);
    EXPECT_GT(composedScrolled, 0) << "a pan should move the engine's kept picture";
    // Drawing that puts other pixels where the window's edge cuts draws again all that the edge cuts, which in the
    // window half as wide and high of the sanitizers is about three fifths of it in every pan frame: past the share
    // beyond which a frame is drawn whole, or just short of it, as the merge of its areas falls.
    if (IsOptimisedBuild) EXPECT_GT(scrolled, 0) << "a pan should move the kept picture";
}

TEST_F(Redrawing, TheTutorialsMaskLooksTheSame) {
    withTutorials = true;
    Play();
    ResizeTo(800, 450);
    // The advisor's greeting, then the hand that leads to the shop, over a mask with a hole for the button; under the
    // sanitizers only the mask.
    if (IsOptimisedBuild) Watch();
    for (int taps = 0; taps < 10 && !player.Sees("TutorialMask"); ++taps) {
        player.Wait(1);
        if (player.CanTap("ClickHandler")) player.TapAt(At(300, 200));
    }
    ASSERT_TRUE(player.Sees("TutorialMask"));
    Watch();
    player.Wait(Watched(1));
    ExpectEveryFrameAlike();
    EXPECT_GT(partial + unchanged, 0);
}

} // namespace
} // namespace Mevo
