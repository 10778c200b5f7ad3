/*
 * Draws small scenes and checks the resulting pixels, vertices or batches against values worked
 * out by hand or against a second drawing of the same list. Most tests share a fixture that holds
 * a camera at one pixel per unit, adds sprites to the scene and reads the captured screen or the
 * render queue's frame. Others submit a draw list to a painter over an SDL software renderer, to a
 * compositor or straight to a blitter, and compare the result with a photograph or a plainer way
 * to draw. Pages are read in the background, so tests of late pages submit the same frame
 * repeatedly until its pixels change. Tests of kept frames depend on the order of submissions,
 * since each starts from what the one before left.
 */
#include "engine/graphics/backends/compositor.h"
#include "engine/graphics/backends/painter.h"
#include "engine/graphics/list/damage_tracker.h"
#include "engine/graphics/pictures/sdl.h"
#include "engine/graphics/pictures/sprite_library.h"
#include "engine/graphics/pictures/texture.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/mesh_renderer.h"
#include "engine/graphics/scene/particle_system.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/graphics/scene/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/support/drawn_frame.h"
#include "engine/support/engine_test.h"

#include <fstream>
#include <thread>

namespace Mevo {
namespace {

// The test colours sit at the ends of the channels, so that a single channel is enough to tell
// them apart: the loops that wait for a page look at blue alone.
constexpr Pixel Red{255, 0, 0, 255};
constexpr Pixel Green{0, 255, 0, 255};
constexpr Pixel Blue{0, 0, 255, 255};
constexpr Pixel Black{0, 0, 0, 255};

// Adds up the differences of the three colour channels and allows 9 in total, enough for rounding
// in blends and scaling. Alpha is not compared, so expected pixels may leave it out.
MATCHER_P(Looks, expected, "") {
    *result_listener << fmt::format("which is ({}, {}, {})", arg.r, arg.g, arg.b);
    // The channels are promoted to int before they are subtracted, so a difference below zero does
    // not wrap around.
    return std::abs(arg.r - expected.r) + std::abs(arg.g - expected.g) + std::abs(arg.b - expected.b) <= 9;
}

/// Stands in for a canvas: draws whatever the test asks for, in screen space.
class Sketch : public Renderer {
public:
    // Screen space makes the coordinates given to the list pixels from the bottom left corner,
    // whatever the camera does.
    explicit Sketch(std::function<void(DrawList&)> draw) : _draw(std::move(draw)) { SetSpace(RenderSpace::Screen); }
    // Empty bounds, although the callback may draw anywhere; the tests rely on a sketch in screen
    // space being drawn all the same.
    Rect Bounds() const override { return {}; }
    void Draw(DrawList& list) override { _draw(list); }
    // Claims the renderers of child objects, which the queue then leaves out of its own drawing,
    // as it does for a canvas.
    bool DrawsDescendants() const override { return true; }

private:
    std::function<void(DrawList&)> _draw;
};

/// A screen of 100 by 100 pixels, one for each world unit, with the origin in its middle.
class Drawing : public EngineTest {
protected:
    // The camera member is built before this body runs, so it exists already when the screen gets
    // its size. Half a height of 50 units on 100 pixels gives one pixel a unit.
    Drawing() { Screen::SetSize(100, 100); }

    // Makes a new object for each call, so that sprites shown with the same layer and order are
    // stacked in the order of the calls. The sprite is passed by pointer and has to outlive its
    // use by the renderer.
    SpriteRenderer& Show(const Sprite* sprite, Vec2 position = {}, int layer = 0, int order = 0) {
        auto& object = SceneObject::Create("Sprite");
        object.SetLocalPosition(position);
        return object.Add<SpriteRenderer>(sprite, layer, order);
    }

    // The fixture shares ownership, so the returned pointer stays good for the whole test: when
    // the vector grows it moves the shared pointers, not the sprites. At one pixel a unit the
    // square covers 10 units each way from its object.
    const Sprite* Square(Pixel color) { return _sprites.emplace_back(Sprite::FromBitmap({20, 20, color})).get(); }

    /// The sprite "flag" is red on the left and green on the right; its half-size page gives itself away in blue.
    SpriteLibrary WriteAtlas() {
        // The sprite's rectangle starts at column 4 and is 40 wide, so the colour change at column
        // 24 falls exactly in its middle: 20 columns of red, then 20 of green.
        Bitmap page(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) page.At(x, y) = x < 24 ? Red : Green;
        page.SavePng(setup.dataFolder / "page.png");
        // Blue occurs nowhere on the full page, so a blue pixel proves which of the two sizes was
        // drawn.
        Bitmap(32, 16, Blue).SavePng(setup.dataFolder / "half.png");
        // The 40 by 20 texels on the page are what is left of a 60 by 40 picture after trimming,
        // and the offset says where they lay in it. Two pixels make a unit, so lengths in the file
        // are halved on loading.
        std::ofstream(setup.dataFolder / "test.json") << R"({"pixelsPerUnit": 2,
            "pages": [{"image": "page.png", "half": "half.png"}],
            "sprites": {"flag": {"page": 0, "rect": [4, 2, 40, 20], "size": [60, 40], "offset": [10, 20],
                                 "pivot": [10, 0], "border": [2, 4, 6, 8], "outline": [[0, 20], [40, 40]]}}})";
        return SpriteLibrary(setup.dataFolder);
    }

    // Turns world units around the screen's middle, with y up, into a bitmap position with rows
    // counted down: (0, 0) reads column 50, row 49, and (10, 30) reads column 60, row 19. Each
    // call captures the screen afresh, so a change made just before is seen.
    static Pixel At(int x, int y) { return Screen::Capture().At(50 + x, 49 - y); }
    static const DrawList& Frame() { return Engine::State<RenderQueue>().BuildFrame(); }
    // Counts by four vertices a quad, so it is exact only for frames made up of quads.
    static std::size_t Quads() { return Frame().Vertices().size() / 4; }

    // As a member it is ready before the test body runs, and tests move, zoom and mask it
    // directly.
    Camera& camera = SceneObject::Create("Camera").Add<Camera>(50.0f);

private:
    std::vector<std::shared_ptr<const Sprite>> _sprites;
};

TEST_F(Drawing, AtlasSpritesHonourTrimPivotAndMirroring) {
    const SpriteLibrary atlas = WriteAtlas();
    const Sprite* flag = atlas.Find("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(atlas.Find("banner"), nullptr);
    // The offset (10, 20) less the pivot (10, 0) is (0, 20), which at two pixels a unit is (0,
    // 10). The trimmed size of 40 by 20 adds (20, 10) to reach the far corner.
    EXPECT_EQ(flag->Bounds(), (Rect{{0, 10}, {20, 20}}));
    EXPECT_EQ(flag->border, (SpriteBorder{1, 2, 3, 4}));
    // Outline points are scaled but not moved by the pivot: (0, 20) becomes (0, 10) and (40, 40)
    // becomes (20, 20).
    EXPECT_EQ(flag->outline, (std::vector<Vec2>{{0, 10}, {20, 20}}));

    SceneObject& object = Show(flag).Object();
    // At twice the size the flag covers 0 to 40 across and 20 to 40 up, one texel a pixel, so the
    // full page is wanted. The point (10, 10) lies in the part that was trimmed away and stays
    // background.
    object.SetLocalScale(2);
    EXPECT_THAT(At(10, 30), Looks(Red));
    EXPECT_THAT(At(30, 30), Looks(Green));
    EXPECT_THAT(At(10, 10), Looks(Black));
    // Mirroring turns the picture about its pivot, not about its middle, so it now covers -40 to 0
    // and its red half still lies next to the pivot.
    object.SetLocalScale({-2, 2});
    EXPECT_THAT(At(-10, 30), Looks(Red));
    EXPECT_THAT(At(-30, 30), Looks(Green));
    // Now 40 texels fall on 20 pixels, which the half-size page can serve texel for pixel.
    object.SetLocalScale(1);
    EXPECT_THAT(At(5, 15), Looks(Blue)) << "shown small, it comes from the half-size page";
}

TEST_F(Drawing, APageIsReadOnlyWhenItIsSeenAndItsLossIsReported) {
    const SpriteLibrary atlas = WriteAtlas();
    // Removed after the library has loaded, so the loss can come to light only when the page
    // itself is read.
    std::filesystem::remove(setup.dataFolder / "half.png");
    SceneObject& object = Show(atlas.Find("flag"), {500, 0}).Object();
    // The flag is far outside the view here, so a capture must neither read its page nor report
    // anything.
    Screen::Capture();
    EXPECT_THAT(TakeProblems(), testing::IsEmpty());

    object.SetLocalPosition({0, 0});
    // The missing page leaves a hole in the frame rather than stopping it, and the report names
    // the file once although the sprite stays in view.
    EXPECT_THAT(At(5, 15), Looks(Black));
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("half.png")));
}

TEST_F(Drawing, AFrameWaitsOnlyForOpaquePagesAndTheOtherSizeStandsIn) {
    const SpriteLibrary atlas = WriteAtlas();
    // A copy, since the library hands out constant sprites and this test changes the opaque flag
    // later.
    Sprite flag = *atlas.Find("flag");
    SpriteRenderer& shown = Show(&flag);
    SceneObject& object = shown.Object();
    // The software renderer draws into this bitmap's own pixels through the surface. The order of
    // declaration matters: painter, renderer and surface are destroyed before the bitmap they
    // write to.
    Bitmap screen(100, 100);
    const auto surface = Sdl::SurfaceOver(screen);
    const Sdl::Owned<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    Painter painter(*renderer);
    const auto paint = [&](int x, int y) {
        painter.Submit(Frame(), {0, 0, 0, 1});
        // SDL gathers drawing commands in batches; without the flush the bitmap could still hold
        // the previous frame when the pixel is read.
        SDL_RenderFlush(renderer.get());
        return screen.At(50 + x, 49 - y);
    };

    // The sprite is not marked opaque, so the first frame goes out without its page instead of
    // waiting for it. The loop after it paints the same scene until the half-size page has
    // arrived.
    EXPECT_THAT(paint(5, 15), Looks(Black));
    while (paint(5, 15).b == 0) std::this_thread::yield();
    // Asks for the full page while only the half-size one is there. The frame is drawn from that
    // one, blue, until the full page arrives and turns it red.
    object.SetLocalScale(2);
    EXPECT_THAT(paint(10, 30), Looks(Blue));
    while (paint(10, 30).b != 0) std::this_thread::yield();
    EXPECT_THAT(paint(10, 30), Looks(Red));

    // Drops the pages that were read, so the next paint starts with neither size at hand. With the
    // sprite marked opaque a single paint must come out red: the painter has to wait for the page,
    // as no loop polls for it here.
    painter.Forget();
    flag.opaque = true;
    // A sprite that changes in place is set again, as its renderer is not asked while nothing marks it changed.
    shown.SetSprite(&flag);
    EXPECT_THAT(paint(10, 30), Looks(Red));
}

TEST_F(Drawing, TheEnginesOwnDrawingDrawsAFrameAnewWhenAPageComesLate) {
    const SpriteLibrary atlas = WriteAtlas();
    Sprite flag = *atlas.Find("flag");
    SpriteRenderer& shown = Show(&flag);
    SceneObject& object = shown.Object();
    Compositor compositor({100, 100});
    // After the first frame, nothing is said to change on the screen.
    FrameDamage damage;
    // Holds what the latest submission returned, whether it drew anything, so the checks must come
    // before the next call to paint.
    bool drew = false;
    const auto paint = [&](int x, int y) {
        // The exchange hands over the pending damage once and leaves an undamaged frame behind.
        // After that, a redraw can only come from the compositor noticing a page by itself.
        drew = compositor.Submit(Frame(), {0, 0, 0, 1}, std::exchange(damage, {.full = false}));
        return compositor.Picture().At(50 + x, 49 - y);
    };

    EXPECT_THAT(paint(5, 15), Looks(Black));
    // The condition paints and the body judges that same paint: as long as the pixel is black,
    // nothing may have been drawn. The paint that ends the loop is the one that must report
    // drawing.
    while (paint(5, 15).b == 0) {
        EXPECT_FALSE(drew) << "nothing came, nothing changed";
        std::this_thread::yield();
    }
    EXPECT_TRUE(drew) << "a frame drawn for the page that came is not held back";
    // Painted once more with the page in place and no damage, to show that a late page causes one
    // redraw and not one for each later frame.
    paint(5, 15);
    EXPECT_FALSE(drew);
    object.SetLocalScale(2);
    // The change of scale has to be announced as damage, since this test passes damage by hand
    // instead of comparing lists. It is used up by the next paint, so the switch to red later must
    // again come from the page's arrival.
    damage = {};
    EXPECT_THAT(paint(10, 30), Looks(Blue)) << "the other size stands in";
    while (paint(10, 30).b != 0) std::this_thread::yield();
    EXPECT_THAT(paint(10, 30), Looks(Red));

    // With the pages dropped and the sprite opaque, one submission has to give the finished
    // picture, even though the damage still says that nothing changed.
    compositor.Forget();
    flag.opaque = true;
    // A sprite that changes in place is set again, as its renderer is not asked while nothing marks it changed.
    shown.SetSprite(&flag);
    EXPECT_THAT(paint(10, 30), Looks(Red)) << "a frame that would have a hole waits";
}

TEST_F(Drawing, TheEnginesOwnDrawingShowsASketchOfAPageThatMadeWayWhileItIsReadAgain) {
    // Together more than the compositor keeps; each has a corner of red and blue texels in turn.
    std::vector<std::unique_ptr<Texture>> pages;
    // At four bytes a texel each page takes 2048 x 2048 x 4 bytes, 16 MiB, so the three need 48
    // MiB together.
    for (const Pixel color : {Red, Green, Blue}) {
        Bitmap page(2048, 2048, color);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) page.At(x, y) = (x + y) % 2 == 0 ? Red : Blue;
        const std::string path = (setup.dataFolder / fmt::format("page{}.png", pages.size())).string();
        page.SavePng(path);
        pages.push_back(std::make_unique<Texture>(path));
    }
    // The corner of each page shown texel for pixel, 16 pixels a side.
    const auto frame = [&](std::initializer_list<std::size_t> shown) {
        DrawList list;
        list.Reset({100, 100});
        for (const std::size_t page : shown) {
            // The squares start at columns 10, 40 and 70, which leaves gaps between them, so a
            // sampled pixel belongs to one page.
            const float left = 10 + 30 * static_cast<float>(page);
            // The v coordinate runs down the page while y runs up the screen, so the lower corner
            // of the square gets 16 / 2048 and the upper one 0. Being opaque, the quad makes a
            // frame wait when there is nothing to stand in for its page.
            list.AddQuad({.texture = pages[page].get(), .opaque = true}, {{left, 40}, {left + 16, 56}},
                         {0, 16.0f / 2048}, {16.0f / 2048, 0}, Affine(), Color::White());
        }
        return list;
    };
    Compositor compositor({100, 100});
    // Column 48 lies 8 pixels into the second page's square and row 51 lies 7 below its top, so it
    // shows texel (8, 7) of the checkered corner.
    const auto middle = [&] { return compositor.Picture().At(48, 51); };
    compositor.Submit(frame({0, 1, 2}), {0, 0, 0, 1}, {});
    ASSERT_THAT(middle(), testing::AnyOf(Looks(Red), Looks(Blue))) << "a frame that would have a hole waits";
    // Shows the first page alone for long enough that the other two count as out of use and give
    // up their room.
    for (int still = 0; still < 40; ++still) compositor.Submit(frame({0}), {0, 0, 0, 1}, {});

    compositor.Submit(frame({0, 1}), {0, 0, 0, 1}, {});
    const Pixel sketched = middle();
    // The page holds pure red, green and blue texels, so no single texel can have both channels
    // above 100. Such a mixture can only come from the sketch.
    ASSERT_TRUE(sketched.r > 100 && sketched.b > 100)
        << "the page that made way is sketched at once, red and blue mixed: " << int{sketched.r} << ", "
        << int{sketched.b};
    // Waits for the whole page with frames that claim no damage, so the sketch has to be replaced
    // because the page came and for no other reason.
    while (middle() == sketched) {
        std::this_thread::yield();
        compositor.Submit(frame({0, 1}), {0, 0, 0, 1}, {.full = false});
    }
    EXPECT_THAT(middle(), testing::AnyOf(Looks(Red), Looks(Blue))) << "and drawn again whole when it has been read";
}

TEST_F(Drawing, ASketchShowsEachPartOfItsPageWhereThePageHasItAndClearTexelsAddNoColour) {
    // Squares of 48 texels on a side that a sketch's 32 does not divide: a sketch running ahead of its page by a
    // fraction of a texel a texel is, near the far edges, most of a texel out.
    constexpr int Side = 2056;
    // At 48 texels a square is wider than the stretch of about 32 that a sketch texel stands for,
    // so some sketch texels fall wholly inside one colour and can be checked exactly.
    constexpr int Square = 48;
    Bitmap page(Side, Side);
    const auto color = [&](int x, int y) { return (x / Square + y / Square) % 2 == 0 ? Red : Blue; };
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) page.At(x, y) = color(x, y);
    const Bitmap sketch = SketchOf(page);
    // 2056 / 32 is 64.25, rounded up to 65, so a sketch texel stands for 2056 / 65 or about 31.6
    // page texels. The last one has its centre at 64.5 x 31.6, about 2040; steps of a full 32
    // would put it at 2064, beyond the page.
    ASSERT_EQ(sketch.Width(), 65);
    ASSERT_EQ(sketch.Height(), 65);
    // Where the page is one colour all about the place that a sketch texel stands for, that texel is that colour.
    const auto centre = [&](int texel) { return (texel + 0.5) * Side / sketch.Width(); };
    // Tells whether the page has one colour within 20 texels each way of a place. That is more
    // than the 15.8 texels from a sketch texel's centre to its edge, so a neighbouring square
    // cannot have mixed in.
    const auto plain = [&](double x, double y) {
        // Positions beyond the page's edge are held to its last texel, so sketch texels along the
        // rim can be checked as well.
        const auto near = [](double at, int by) { return std::clamp(static_cast<int>(at) + by, 0, Side - 1); };
        for (int across = -20; across <= 20; ++across)
            for (int down = -20; down <= 20; ++down)
                if (color(near(x, across), near(y, down)) != color(near(x, 0), near(y, 0))) return false;
        return true;
    };
    int checked = 0;
    for (int y = 0; y < sketch.Height(); ++y)
        for (int x = 0; x < sketch.Width(); ++x) {
            // Where squares meet, the sketch holds a mixture whose exact value is not tested.
            if (!plain(centre(x), centre(y))) continue;
            ++checked;
            EXPECT_EQ(sketch.At(x, y), color(static_cast<int>(centre(x)), static_cast<int>(centre(y))))
                << "sketch texel " << x << ", " << y;
        }
    // Guards against a loop that passes because it skipped nearly everything.
    EXPECT_GT(checked, 100);

    // Red texels among clear black ones: the sketch is red, half seen, not a darker red; wholly clear stays clear.
    Bitmap sparse(256, 4, Pixel{0, 0, 0, 0});
    for (int x = 0; x < 128; x += 2)
        for (int y = 0; y < 4; ++y) sparse.At(x, y) = Red;
    const Bitmap thin = SketchOf(sparse);
    ASSERT_EQ(thin.Width(), 128);
    // Each sketch texel stands for two columns here, one red and one clear. Half of 255 rounds to
    // an alpha of 128, while red stays at 255 because the clear texel's black carries no weight.
    EXPECT_EQ(thin.At(10, 1), (Pixel{255, 0, 0, 128}));
    // Only alpha is checked, as the colour of a wholly clear texel cannot be seen.
    EXPECT_EQ(thin.At(100, 1).a, 0);
}

TEST_F(Drawing, PagesOnTheScreenStayWhileOnlyDamageOrNothingIsDrawn) {
    // Together more than a graphics card is given, so that the pages not shown lately make way.
    std::vector<std::unique_ptr<Texture>> pages;
    for (const Pixel color : {Red, Green, Blue}) {
        const std::string path = (setup.dataFolder / fmt::format("page{}.png", pages.size())).string();
        Bitmap(2048, 2048, color).SavePng(path);
        pages.push_back(std::make_unique<Texture>(path));
    }
    DrawList list;
    list.Reset({100, 100});
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const float left = 10 + 30 * static_cast<float>(page);
        // Each page has its own texture and so its own batch, which lets the count below go by
        // batches.
        list.AddQuad({.texture = pages[page].get()}, {{left, 40}, {left + 20, 60}}, {0, 0}, {1, 1}, Affine(),
                     Color::White());
    }
    Bitmap screen(100, 100);
    const auto surface = Sdl::SurfaceOver(screen);
    const Sdl::Owned<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    Painter painter(*renderer);
    const Color background{0, 0, 0, 1};
    // Counts the batches whose page the painter reports in state 1, the state this test takes as
    // ready to draw. It asks the painter each time, so it notices a page that was let go in
    // between.
    const auto resident = [&] {
        return std::ranges::count_if(list.Batches(),
                                     [&](const DrawList::Batch& batch) { return painter.PageState(batch.paint) == 1; });
    };
    // Loading goes on in the background, so the list is loaded and shown again until the three
    // pages are there together. The test proper starts from that state.
    while (resident() < 3) {
        painter.Load(list);
        painter.Show(list, background, {});
        std::this_thread::yield();
    }

    // Now and then a corner of the first square changes; otherwise the frame is held back.
    for (int frame = 0; frame < 100; ++frame) {
        // Loading runs on each of the 100 frames, but only ten of them are shown, and those touch
        // just the first square. The other two pages are not drawn in that time and must still
        // count as being on the screen.
        painter.Load(list);
        if (frame % 10 == 0) painter.Show(list, background, {.full = false, .areas = {{10, 40, 2, 2}}});
    }
    EXPECT_EQ(resident(), 3) << "a page still on the screen was let go, to be read and drawn again";
}

/// Pixels from the top left of a 100 by 100 frame.
DrawList Scene(Vec2 shift, Color spot) {
    DrawList list;
    list.Reset({100, 100});
    // The shift counts down the screen while the view's y runs up, hence the changed sign. Clips
    // move along with the view, so the spot moves as the shapes do.
    list.SetView({.origin = {shift.x, -shift.y}});
    // Static, so that each scene uses the same picture and two lists differ only in the shift and
    // the spot.
    static const auto picture = Sprite::FromBitmap([] {
        Bitmap bitmap(8, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) bitmap.At(x, y) = {std::uint8_t(30 * x), std::uint8_t(40 * y), 200, 255};
        return bitmap;
    }());
    // Turns a place measured from the top into one with y up: a top of 10 and a height of 20 give
    // 70 to 90.
    const auto at = [](float left, float top, float width, float height) {
        return Rect{{left, 100 - top - height}, {left + width, 100 - top}};
    };
    list.AddRect(at(10, 10, 30, 20), Affine(), {0.8f, 0.2f, 0.1f, 1});
    list.AddRect(at(25, 15, 40, 30), Affine(), {0.1f, 0.3f, 0.9f, 0.5f});
    list.AddSprite(*picture, at(50, 50, 8, 6), Affine(), Color::White());
    // Stretched from 8 by 6 to 20 by 13, tinted and translucent, so that sampling between texels
    // and blending must also agree between a moved frame and a fresh one.
    list.AddSprite(*picture, at(60, 60, 20, 13), Affine(), {1, 1, 0.5f, 0.75f});
    const std::array<Vertex, 3> corners{
        {{{5, 40}, {}, {1, 0, 0, 1}}, {{45, 5}, {}, {0, 1, 0, 1}}, {{40, 45}, {}, {0, 0, 1, 0.6f}}}};
    list.AddTriangles({}, corners, std::array{0, 1, 2}, Affine());
    list.PushClip(at(70, 5, 10, 10));
    // Fills the whole frame, but the clip lets just 10 by 10 pixels through. Changing this colour
    // changes that spot and nothing else.
    list.AddRect(at(0, 0, 100, 100), Affine(), spot);
    list.PopClip();
    return list;
}

TEST_F(Drawing, DamageIsDrawnInsideItsAreasAfterTheKeptFrameIsMoved) {
    Compositor compositor({100, 100});
    compositor.Submit(Scene({0, 0}, {1, 1, 1, 1}), {0.2f, 0.2f, 0.2f, 1}, {});
    // The picture starts at (50, 50), so this is its texel (2, 1): 30 x 2 is 60 and 40 x 1 is 40.
    EXPECT_EQ(compositor.Picture().At(52, 51), (Pixel{60, 40, 200, 255})) << "a picture at its own size is copied";

    // Seven right and three down; the spot turns black, but only the uncovered strips are drawn.
    const FrameDamage moved{.full = false, .scroll = {7, 3}, .areas = {{0, 0, 100, 3}, {0, 3, 7, 97}}};
    const DrawList next = Scene({7, 3}, {0, 0, 0, 1});
    compositor.Submit(next, {0.2f, 0.2f, 0.2f, 1}, moved);
    // A photograph draws the list from nothing, without a kept frame, and so serves as the measure
    // for the moved picture.
    const Bitmap photograph = Compositor::Photograph(next, {0.2f, 0.2f, 0.2f, 1}, 100, 100);
    const Bitmap picture = compositor.Picture();
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The spot starts at (70, 5), and the shift of (7, 3) takes it to (77, 8).
            const bool spot = x >= 77 && x < 87 && y >= 8 && y < 18;
            // Demands equality outside the spot and a difference inside it. If the compositor drew
            // more than the two strips, the spot would already be black and the test would fail.
            ASSERT_EQ(picture.At(x, y) == photograph.At(x, y), !spot) << x << ", " << y;
        }
    }
    EXPECT_EQ(picture.At(80, 10), (Pixel{255, 255, 255, 255}));

    // Once the spot itself is given as damage, the kept frame catches up and matches the
    // photograph throughout.
    compositor.Submit(next, {0.2f, 0.2f, 0.2f, 1}, {.full = false, .areas = {{77, 8, 10, 10}}});
    EXPECT_EQ(compositor.Picture().At(80, 10), (Pixel{0, 0, 0, 255}));
    EXPECT_TRUE(std::equal(photograph.Data(), photograph.Data() + 100 * 100, compositor.Picture().Data()));
}

TEST_F(Drawing, APanMovesTheWorldFromUnderWhatStaysOnTheScreen) {
    // Two squares of the world under a half-clear bar on the screen, panned one way and back.
    const auto frame = [](DrawList& list, Vec2i offset, Color bar) -> const DrawList& {
        list.Reset({100, 100});
        list.SetView(Affine(), offset);
        list.AddRect({{10, 10}, {40, 50}}, Affine(), {1, 0, 0, 1});
        list.AddRect({{50, 45}, {90, 95}}, Affine(), {0, 0, 1, 1});
        // What was added before this call moves with the pan and what follows stays put. As the
        // bar is half clear, pixels moved from under it carry its colour along, so places it
        // covered before or covers now need drawing again.
        list.BeginScreen();
        list.SetView(Affine());
        list.AddRect({{0, 40}, {100, 60}}, Affine(), bar);
        return list;
    };
    const Color background{0.2f, 0.2f, 0.2f, 1};
    const Color white{1, 1, 1, 0.5f};
    Compositor compositor({100, 100});
    DamageTracker tracker;
    tracker.SetRedrawsEdgeCuts(false);
    DrawList list;
    // Two pans in different directions, then a change of the bar alone at an unchanged offset,
    // then another pan. Tracker and compositor are kept from frame to frame, so an error in one
    // would show in those that follow.
    const struct {
        Vec2i offset;
        Color bar;
    } frames[] = {{{0, 0}, white}, {{6, -4}, white}, {{-3, 5}, white}, {{-3, 5}, {0, 1, 0, 0.5f}}, {{2, 2}, white}};
    for (std::size_t index = 0; index < std::size(frames); ++index) {
        const auto& [offset, bar] = frames[index];
        SCOPED_TRACE(index);
        frame(list, offset, bar);
        // The last argument is the world's offset counted down the screen, so the sign of y is
        // turned again.
        const FrameDamage damage = tracker.Compare(list, background, Affine(), {offset.x, -offset.y});
        // Only the first frame has nothing to be compared with. A full redraw later would make the
        // pictures match without testing the move.
        EXPECT_EQ(damage.full, index == 0);
        compositor.Submit(list, background, damage);
        const Bitmap photograph = Compositor::Photograph(list, background, 100, 100);
        // Compared exactly, with no tolerance: moving and patching must give the same bytes as
        // drawing anew.
        EXPECT_TRUE(std::equal(photograph.Data(), photograph.Data() + 100 * 100, compositor.Picture().Data()));
    }
}

TEST_F(Drawing, WhileTheWheelTurnsTheWorldIsDrawnSoftUnderASharpScreenAndSharpOnceItRests) {
    const auto frame = [](DrawList& list, float zoom) -> const DrawList& {
        // The odd width and height differ, so that halving or swapping them would show.
        list.Reset({101, 99});
        list.SetView(Affine{{zoom, 0}, {0, zoom}, {0, 0}});
        list.AddRect({{7, 9}, {41, 50}}, Affine(), {1, 0, 0, 1});
        list.AddRect({{45, 30}, {77, 71}}, Affine(), {0, 0, 1, 1});
        list.AddRect({{20, 55}, {60, 75}}, Affine(), {0, 1, 0, 0.5f});
        list.BeginScreen();
        list.SetView(Affine());
        list.AddRect({{0, 40}, {101, 52}}, Affine(), {1, 1, 1, 1});
        return list;
    };
    const Color background{0.2f, 0.2f, 0.2f, 1};
    const Vec2i size{101, 99};
    Compositor compositor(size);
    compositor.SoftenZooms(true);
    DamageTracker tracker;
    DrawList list;
    // Where the picture is the same colour two pixels every way, softening leaves it as it is.
    const auto flat = [&](const Bitmap& picture, int x, int y) {
        // Looks at the 5 by 5 pixels around a place, held to the picture's edges, and asks for
        // exact equality.
        for (int down = -2; down <= 2; ++down)
            for (int across = -2; across <= 2; ++across) {
                const int u = std::clamp(x + across, 0, size.x - 1);
                const int v = std::clamp(y + down, 0, size.y - 1);
                if (!(picture.At(u, v) == picture.At(x, y))) return false;
            }
        return true;
    };
    // The zoom grows twice and then repeats, which gives the tracker a frame at rest after the
    // turning.
    for (const float zoom : {1.0f, 1.1f, 1.25f, 1.25f}) {
        SCOPED_TRACE(zoom);
        frame(list, zoom);
        const FrameDamage damage = tracker.Compare(list, background, Affine{{zoom, 0}, {0, zoom}, {0, 0}}, {});
        compositor.Submit(list, background, damage);
        const Bitmap picture = compositor.Picture();
        const Bitmap photograph = Compositor::Photograph(list, background, size.x, size.y);
        EXPECT_EQ(compositor.IsSoft(), damage.zooming);
        // At rest the picture must be byte for byte the sharp one, so no trace of the soft frames
        // before it may remain.
        if (!damage.zooming) {
            EXPECT_TRUE(std::equal(photograph.Data(), photograph.Data() + size.x * size.y, picture.Data()));
            continue;
        }
        int differing = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                // The bar lies 40 to 52 units up a screen 99 high, which makes it rows 47 to 58.
                // It belongs to the screen part and has to stay sharp while the world is soft.
                const bool under = y >= size.y - 52 && y < size.y - 40;
                if (under || flat(photograph, x, y)) EXPECT_EQ(picture.At(x, y), photograph.At(x, y)) << x << ", " << y;
                differing += picture.At(x, y) == photograph.At(x, y) ? 0 : 1;
            }
        // Without this count a compositor that never softened anything would pass.
        EXPECT_GT(differing, 0) << "the world should be drawn soft";
    }
}

TEST_F(Drawing, TheEnginesOwnDrawingCoversEachPixelOnceAndBlendsStraightAlpha) {
    DrawList list;
    list.Reset({100, 100});
    // A turned square of two triangles, which share a diagonal.
    const std::array<Vertex, 4> corners{{{{50, 10}}, {{90, 50}}, {{50, 90}}, {{10, 50}}}};
    // Half-clear red over blue gives 128 and 127. A pixel on the shared diagonal drawn by both
    // triangles would be blended twice and come out near 191 red.
    list.AddTriangles({}, corners, std::array{0, 1, 2, 0, 2, 3}, Affine(), {1, 0, 0, 0.5f});
    const Bitmap picture = Compositor::Photograph(list, {0, 0, 1, 1}, 100, 100);
    for (int y = 12; y < 88; ++y) {
        // The square reaches 40 pixels from its middle; stopping at 38 keeps the check 2 pixels
        // clear of the slanted edges. In row 50 it covers columns 12 to 87.
        const int reach = 38 - std::abs(50 - y);
        for (int x = 50 - reach; x < 50 + reach; ++x)
            ASSERT_EQ(picture.At(x, y), (Pixel{128, 0, 127, 255})) << x << ", " << y;
    }
    EXPECT_EQ(picture.At(5, 5), (Pixel{0, 0, 255, 255}));
}

/// Draws `list` at 120 by 120 on one thread, each batch filled from `page`.
std::vector<std::uint32_t> Blit(const DrawList& list, const PackedPicture& page) {
    std::vector<std::uint32_t> pixels(120 * 120);
    // The blitter takes one page for each batch, in the order of the batches, so the same page is
    // repeated to that number.
    const std::vector<const PackedPicture*> pages(list.Batches().size(), &page);
    const PixelRect whole{0, 0, 120, 120};
    // The background (10, 20, 30) with full alpha is the pixel 0xFF0A141E that the tests below use
    // to count what was left bare.
    Blitter(1).Draw(list, pages, {10, 20, 30, 255}, {pixels.data(), 120, 120, 120}, std::span(&whole, 1));
    return pixels;
}

TEST_F(Drawing, UprightPicturesDrawAsTheirTrianglesWouldAndClearTexelsAreLeftOutUnseen) {
    // Two pictures side by side on each row, as in an atlas, each clear but for a run in its middle, with a wholly
    // clear row, translucent texels, a lone one and a gap of one clear column.
    Bitmap bitmap(40, 10, Pixel{0, 0, 0, 0});
    for (int y = 1; y < 9; ++y)
        for (int x = 4 + y % 3; x < 34 - y % 2; ++x)
            if (y != 4 && (x < 14 || x > 16) && x != 25)
                bitmap.At(x, y) = {static_cast<std::uint8_t>(6 * x), static_cast<std::uint8_t>(25 * y), 200,
                                   static_cast<std::uint8_t>(x % 3 == 0 ? 100 : 255)};
    bitmap.At(38, 4) = {255, 255, 255, 40};
    const PackedPicture page = PackedPicture::From(bitmap);
    // The same texels without the record of where they are not clear. Drawing from both shows that
    // leaving texels out saves work but does not change a pixel.
    PackedPicture unknown = page;
    unknown.drawn.clear();

    // Texels from 2 to 38 across and 1 to 9 down, at pixels whose centres fall on exact steps through them: larger,
    // smaller, more than two texels a pixel, mirrored, tinted, translucent and opaque.
    struct Case {
        Rect target;
        bool mirrored;
        Color color;
        bool opaque = false;
    };
    const std::array cases{
        Case{{{2, 2}, {74, 18}}, false, {1, 1, 1, 1}},
        Case{{{2, 20}, {38, 36}}, true, {1, 1, 1, 1}},
        Case{{{40, 20}, {64, 24}}, false, {1, 0.5f, 1, 0.8f}},
        Case{{{70, 20}, {82, 28}}, true, {1, 1, 1, 1}},
        Case{{{2, 40}, {98, 72}}, false, {1, 1, 1, 1}},
        Case{{{84, 20}, {90, 24}}, false, {1, 1, 1, 1}},
        Case{{{92, 20}, {116, 36}}, true, {1, 0.5f, 1, 1}, true},
    };
    const auto draw = [&](bool asTriangles) {
        DrawList list;
        list.Reset({120, 120});
        for (const Case& each : cases) {
            // The v coordinates run from 9 at the lower edge to 1 at the upper, as rows count down
            // the page. Mirroring swaps the u coordinates and leaves the target rectangle as it
            // is.
            const Vec2 uvMin{(each.mirrored ? 38 : 2) / 40.0f, 9 / 10.0f};
            const Vec2 uvMax{(each.mirrored ? 2 : 38) / 40.0f, 1 / 10.0f};
            if (!asTriangles) {
                list.AddQuad({.opaque = each.opaque}, each.target, uvMin, uvMax, Affine(), each.color);
                continue;
            }
            // Cut along the other diagonal, which the blitter does not take for a rectangle.
            const std::array<Vertex, 4> corners{{{each.target.min, uvMin},
                                                 {{each.target.max.x, each.target.min.y}, {uvMax.x, uvMin.y}},
                                                 {each.target.max, uvMax},
                                                 {{each.target.min.x, each.target.max.y}, {uvMin.x, uvMax.y}}}};
            list.AddTriangles({.opaque = each.opaque}, corners, std::array{0, 1, 3, 1, 2, 3}, Affine(), each.color);
        }
        // Larger and between pixels, where only leaving out the clear texels can be compared.
        if (!asTriangles) list.AddQuad({}, {{20.4f, 80.3f}, {106.4f, 118.3f}}, {0, 0}, {1, 1}, Affine(), {1, 1, 1, 1});
        return list;
    };
    const DrawList rectangles = draw(false);
    const std::vector<std::uint32_t> drawn = Blit(rectangles, page);
    EXPECT_EQ(drawn, Blit(rectangles, unknown));
    // At least 4000 of the 14400 pixels must differ from the background, so that the comparisons
    // are not between two empty pictures.
    EXPECT_GT(std::ranges::count_if(drawn, [](std::uint32_t pixel) { return pixel != 0xFF0A141E; }), 4000);

    const std::vector<std::uint32_t> triangles = Blit(draw(true), page);
    // The last rectangle lies above these rows.
    for (int y = 40; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(drawn[static_cast<std::size_t>(y * 120 + x)], triangles[static_cast<std::size_t>(y * 120 + x)])
                << x << ", " << y;
}

TEST_F(Drawing, AWideTurnedTriangleDrawnWholeIsTheSameAsDrawnAColumnAtATime) {
    Bitmap bitmap(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            bitmap.At(x, y) = {static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(4 * y),
                               static_cast<std::uint8_t>((x * 7 + y * 13) % 256), 255};
    const PackedPicture page = PackedPicture::From(bitmap);
    // Turned on its page, a quarter of a texel a pixel each way and shaded across, all in steps that fixed point
    // holds exactly, so that a row that starts further along reads the same texels.
    const auto corner = [](float x, float y) {
        // The page position in texels is 8.5 + 0.25 x + 0.125 y across and 20.5 + 0.25 x - 0.125 y
        // down, with y counted from the top. The corner at (4, 116) has y = 4 and lands on texel
        // position (10, 21); the four corners stay inside the 64 by 64 page.
        const float sx = x;
        const float sy = 120 - y;
        return Vertex{{x, y},
                      {(8.5f + 0.25f * sx + 0.125f * sy) / 64, (20.5f + 0.25f * sx - 0.125f * sy) / 64},
                      {2 * sx / 255, (255 - 2 * sy) / 255, 0.5f, 1}};
    };
    const std::array corners{corner(4, 116), corner(116, 116), corner(4, 4), corner(116, 60)};
    std::vector<PixelRect> columns;
    // One area a pixel wide for each column, so each row of the triangle is started anew at each
    // pixel instead of being stepped across.
    for (int x = 0; x < 120; ++x) columns.push_back({x, 0, 1, 120});
    const PixelRect whole{0, 0, 120, 120};
    // Run with and without the opaque mark, as both must be independent of how the target is
    // divided.
    for (const bool opaque : {true, false}) {
        DrawList list;
        list.Reset({120, 120});
        // The two triangles share the slanted edge between corners 1 and 2, so a column that
        // crosses it must give each pixel to the same triangle as the whole drawing does.
        list.AddTriangles({.opaque = opaque}, corners, std::array{0, 1, 2, 1, 3, 2}, Affine());
        const std::vector<const PackedPicture*> pages(list.Batches().size(), &page);
        const auto draw = [&](std::span<const PixelRect> areas) {
            std::vector<std::uint32_t> pixels(120 * 120);
            Blitter(1).Draw(list, pages, {10, 20, 30, 255}, {pixels.data(), 120, 120, 120}, areas);
            return pixels;
        };
        const std::vector<std::uint32_t> drawn = draw(std::span(&whole, 1));
        EXPECT_EQ(drawn, draw(columns)) << opaque;
        // The shape is 112 wide and 112 high on the left, 56 on the right, about 9400 pixels, so
        // 8000 proves that it was really drawn.
        EXPECT_GT(std::ranges::count_if(drawn, [](std::uint32_t pixel) { return pixel != 0xFF0A141E; }), 8000);
    }
}

TEST_F(Drawing, EachPixelRedrawnOnItsOwnIsAsDrawnWholeAndNothingElseIsTouched) {
    // Wide enough that a cell of the grid that finds what meets the areas is more than the narrowest, and shapes that
    // reach a pixel's centre by a hair, end a hair short of one, or hang over the window's edges.
    constexpr int Width = 1030;
    constexpr int Height = 24;
    DrawList list;
    list.Reset({Width, Height});
    for (int i = 0; i < 24; ++i) {
        const float x = -3.5f + 44.0f * static_cast<float>(i);
        // Takes turns between a hair one way, a hair the other and none. A rectangle's upper edge
        // at 1.5 - hair stops just short of the pixel centre at 1.5, passes it, or lies right on
        // it.
        const float hair = i % 3 == 0 ? 0.004f : i % 3 == 1 ? -0.004f : 0.0f;
        const Color color{0.1f * static_cast<float>(i % 10), 0.5f, 1, i % 4 == 0 ? 0.5f : 1.0f};
        list.AddRect({{x + 0.5f + hair, -2.5f + hair}, {x + 3.5f - hair, 1.5f - hair}}, Affine(), color);
        list.AddRect({{x + 8.5f - hair, 20.5f + hair}, {x + 9.5f + hair, 26.5f}}, Affine(), color);
        // A triangle shaded across, then a rectangle of two.
        const std::array<Vertex, 5> fan{{{{x + 20, 10}, {}, color},
                                         {{x + 14 + hair, 14}, {}, {0, 1, 0, 1}},
                                         {{x + 20, 18.5f + hair}, {}, color},
                                         {{x + 30.5f - hair, 18.5f + hair}, {}, color},
                                         {{x + 30.5f - hair, 10}, {}, color}}};
        list.AddTriangles({.opaque = true}, fan, std::array{0, 1, 2, 0, 2, 3, 0, 3, 4}, Affine());
        const std::array<Vertex, 3> sliver{
            {{{x + 36.5f + hair, 2}}, {{x + 37.5f - hair, 2.5f}}, {{x + 36.5f, 22.5f - hair}, {}, color}}};
        // A sliver at most about a pixel wide, where it depends on the hair whether a pixel centre
        // is inside at all.
        list.AddTriangles({}, sliver, std::array{0, 1, 2}, Affine(), {1, 1, 0, 0.75f});
    }
    const PixelRect whole{0, 0, Width, Height};
    std::vector<std::uint32_t> expected(Width * Height);
    Blitter blitter(1);
    // Nothing in this list has a texture, so no pages are given.
    blitter.Draw(list, {}, {10, 20, 30, 255}, {expected.data(), Width, Height, Width}, std::span(&whole, 1));
    // More than half the frame must be bare and over 3000 pixels covered, so both outcomes are
    // tested in number.
    EXPECT_GT(std::ranges::count(expected, 0xFF0A141E), Width * Height / 2);
    EXPECT_GT(std::ranges::count_if(expected, [](std::uint32_t pixel) { return pixel != 0xFF0A141E; }), 3000);

    // Pixels far apart, so that the areas leave out almost all of the list, every pixel in one of the rounds.
    constexpr int Across = 37;
    constexpr int Down = 7;
    // Fills the target before each round, so that a write outside the areas shows, including one
    // of the background colour.
    constexpr std::uint32_t Untouched = 0x00ABCDEF;
    for (int column = 0; column < Across; ++column) {
        for (int row = 0; row < Down; ++row) {
            std::vector<PixelRect> areas;
            for (int y = row; y < Height; y += Down)
                for (int x = column; x < Width; x += Across) areas.push_back({x, y, 1, 1});
            std::vector<std::uint32_t> pixels(Width * Height, Untouched);
            blitter.Draw(list, {}, {10, 20, 30, 255}, {pixels.data(), Width, Height, Width}, areas);
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x) {
                    const auto at = (static_cast<std::size_t>(y) * Width) + x;
                    const bool inArea = x % Across == column && y % Down == row;
                    // Inside the areas the pixel must equal the one from the whole drawing;
                    // outside it must still hold the fill.
                    ASSERT_EQ(pixels[at], inArea ? expected[at] : Untouched) << x << ", " << y;
                }
        }
    }
}

TEST_F(Drawing, ASpriteNameInTwoAtlasesIsRefused) {
    WriteAtlas();
    // The copy names the same sprite in the same folder. The first library loaded without trouble,
    // so the refusal comes from the second atlas.
    std::filesystem::copy(setup.dataFolder / "test.json", setup.dataFolder / "again.json");
    EXPECT_THROW(SpriteLibrary{setup.dataFolder}, std::runtime_error);
}

TEST_F(Drawing, ImageBytesDecodeIntoASprite) {
    Bitmap(6, 4, Green).SavePng(setup.dataFolder / "advert.png");
    // The temporary stream lives until the end of this full expression, by which time the string
    // has read it to its end.
    const std::string bytes(std::istreambuf_iterator<char>(std::ifstream(setup.dataFolder / "advert.png").rdbuf()), {});
    const auto sprite = Sprite::Decode(bytes);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, Vec2(6, 4));
    Show(sprite.get());
    EXPECT_THAT(At(0, 0), Looks(Green));
    // The cut at 40 bytes keeps the PNG signature and the header chunk, 33 bytes together, but not
    // the image data. It looks like a picture at first and must still give null instead of half a
    // sprite.
    for (const std::string& broken : {std::string(), std::string("<html>"), bytes.substr(0, 40)})
        EXPECT_EQ(Sprite::Decode(broken), nullptr);
}

TEST_F(Drawing, TintMultipliesAfterGreyAndAlphaBlends) {
    SpriteRenderer& renderer = Show(Square(Green));
    renderer.SetGrey(true);
    renderer.SetColor({1, 0.5f, 0, 1});
    // Full green weighs about 0.587 in the grey, which makes 149. The tint is applied to that grey
    // and gives 149, 75 and 0; tinting first would give a grey result.
    EXPECT_THAT(At(0, 0), Looks(Pixel{149, 75, 0}));
    renderer.SetGrey(false);
    renderer.SetColor({1, 1, 1, 0.5f});
    camera.SetBackgroundColor({1, 0, 0, 1});
    EXPECT_THAT(At(0, 0), Looks(Pixel{127, 128, 0}));
}

TEST_F(Drawing, TranslucentPixelsBlendAlikeWhenMirroredOrTurned) {
    SceneObject& object = Show(Square({0, 200, 0, 64})).Object();
    camera.SetBackgroundColor({1, 0, 0, 1});
    // A turn of 30 degrees, a mirrored and a plain square must blend alike: alpha 64 / 255 is
    // about a quarter, so 200 green gives 50 and the red behind keeps 191. The sampled point lies
    // within the square in each case.
    for (const Transform& transform : {Transform{}, Transform{.scale = {-1, 1, 1}}, Transform{.angles = {0, 0, 30}}}) {
        object.SetLocal(transform);
        EXPECT_THAT(At(2, 5), Looks(Pixel{191, 50, 0}));
    }
}

TEST_F(Drawing, SpaceBeatsLayerBeatsOrderBeatsAge) {
    SpriteRenderer& red = Show(Square(Red));
    SpriteRenderer& green = Show(Square(Green));
    // Switching a renderer off and on must not make it the newest, so green, created later, stays
    // on top.
    red.SetEnabled(false);
    red.SetEnabled(true);
    EXPECT_THAT(At(0, 0), Looks(Green));
    green.SetSortingOrder(-1);
    EXPECT_THAT(At(0, 0), Looks(Red));
    // The value does not fit into 16 signed bits, so an order cut down to that size would turn
    // negative and put green below.
    green.SetSortingOrder(40000);
    EXPECT_THAT(At(0, 0), Looks(Green));
    // One layer lower outweighs even an order of 40000.
    green.SetSortingLayer(-1);
    EXPECT_THAT(At(0, 0), Looks(Red));
    // In screen space (50, 50) is the middle of the window. The low layer of -5 does not matter,
    // as the space is compared first.
    Show(Square(Blue), {50, 50}, -5).SetSpace(RenderSpace::Screen);
    EXPECT_THAT(At(0, 0), Looks(Blue));
}

TEST_F(Drawing, CullingFollowsObjectsParentsTheCameraAndItsMask) {
    const Sprite* square = Square(Red);
    SceneObject& near = Show(square).Object();
    SceneObject& far = Show(square, {200, 0}).Object();
    SceneObject& child = far.CreateChild("Child");
    child.Add<SpriteRenderer>(square);
    EXPECT_EQ(Quads(), 1);

    // At 59 the square's left edge is at 49, one unit inside the view's edge at 50. The child
    // moves with its parent and comes into view too.
    far.SetLocalPosition({59, 0});
    EXPECT_EQ(Quads(), 3);
    // The three quads share one texture, so they are drawn in one batch.
    EXPECT_EQ(Frame().Batches().size(), 1);

    child.SetLayer(9);
    // Clears the bit of the child's layer. Its parent keeps its own layer and is still drawn.
    camera.SetCullingMask(~(1U << 9));
    EXPECT_EQ(Quads(), 2);
    // The view now ends at 48, left of the square's edge at 49, so moving the camera culls just as
    // moving the object does.
    camera.Object().SetLocalPosition({-2, 0});
    EXPECT_EQ(Quads(), 1);
    near.Destroy();
    Step();
    EXPECT_EQ(Quads(), 0);
    // The view now reaches from -62 to 58 and takes in the parent again, while the child stays
    // masked: one quad.
    camera.SetOrthographicSize(60);
    EXPECT_EQ(Quads(), 1);
}

TEST_F(Drawing, SpritesThatDoNotChangeAreHandedOutAsDrawnAndEveryChangeShows) {
    // Where the red square's left edge comes out rounded one way at the first whole-pixel offset of the world and
    // another at the offset of the pan: the pan must place it anew.
    camera.Object().SetLocalPosition({40.3f, 0.2f});
    SpriteRenderer& red = Show(Square(Red), {32.0035f, 0.41f});
    SpriteRenderer& green = Show(Square(Green), {50.29f, 5.13f}, 0, 1);
    const Sprite* blue = Square(Blue);
    auto& queue = Engine::State<RenderQueue>();
    const auto frame = [&] {
        // Copies the frame before the queue builds another, then compares it with one drawn
        // without use of what was kept. Each call therefore checks the keeping as well as
        // returning the picture.
        DrawnFrame drawn(queue.BuildFrame());
        EXPECT_EQ(drawn.DifferenceFrom(queue.BuildFrameAgain()), "") << "what was kept should be drawn afresh";
        return drawn;
    };
    const auto colour = [&] { red.SetColor({1, 1, 1, 0.5f}); };
    const auto grey = [&] { green.SetGrey(true); };
    const auto sprite = [&] { red.SetSprite(blue); };
    const auto move = [&] { green.Object().SetLocalPosition({52.29f, 5.13f}); };
    const auto parentMoves = [&] {
        red.Object().SetParent(&green.Object(), true);
        green.Object().SetRotation(30);
    };
    const auto order = [&] { red.SetSortingOrder(2); };
    const auto layer = [&] { green.SetSortingLayer(1); };
    const auto pan = [&] { camera.Object().SetLocalPosition({60.2f, -2.1f}); };
    const auto zoom = [&] { camera.SetOrthographicSize(40); };
    const auto screen = [&] { Screen::SetSize(120, 80); };
    const auto off = [&] { green.SetEnabled(false); };
    // The changes are applied in this order and not undone, so each starts from the state that the
    // earlier ones left.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"colour", colour}, {"grey", grey},   {"sprite", sprite}, {"move", move}, {"parent moves", parentMoves},
        {"order", order},   {"layer", layer}, {"pan", pan},       {"zoom", zoom}, {"screen", screen},
        {"off", off},
    };
    // Builds a frame before the first change, so there is already something kept when the loop
    // begins.
    frame();
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const DrawnFrame before = frame();
        change();
        // The comparison inside the frame helper would also pass if a change had no effect, so the
        // new picture must differ from the one before it.
        EXPECT_NE(before.DifferenceFrom(frame()), "") << "the change should show";
    }
}

TEST_F(Drawing, WhatIsKeptIsHandedOnAsItStandsInTheListOnlyWhereTheLastFrameLeftIt) {
    // Nothing of the last square changes, but what is drawn before it moves it in the list, into another batch, to
    // another first vertex of its batch, or leaves its place to another for a frame.
    const Sprite* red = Square(Red);
    const Sprite* blue = Square(Blue);
    const Sprite* green = Square(Green);
    auto& queue = Engine::State<RenderQueue>();
    const auto frame = [&] {
        DrawnFrame drawn(queue.BuildFrame());
        EXPECT_EQ(drawn.DifferenceFrom(queue.BuildFrameAgain()), "") << "what was kept should be drawn afresh";
    };
    using Steps = std::vector<std::function<void(std::vector<SpriteRenderer*>&)>>;
    struct Case {
        const char* name;
        /// In drawing order.
        std::vector<const Sprite*> sprites;
        Steps steps;
    };
    const std::vector<Case> cases{
        {"one before goes", {blue, blue, red}, {[](auto& drawn) { drawn[1]->SetEnabled(false); }}},
        {"one before fades out", {blue, blue, red}, {[](auto& drawn) {
             // The sprite stays enabled but is fully clear, another way for the last square's
             // place in the list to change without its own renderer changing.
             drawn[1]->SetColor({1, 1, 1, 0});
         }}},
        {"a batch splits before it", {red, red, blue}, {[&](auto& drawn) { drawn[1]->SetSprite(green); }}},
        {"it starts further into its batch", {blue, blue, red, red}, {[&](auto& drawn) { drawn[1]->SetSprite(red); }}},
        {"another stands in its place for a frame",
         {red, blue},
         {[&](auto& drawn) {
              // Puts the first square on a layer of its own, so the following steps can hide it
              // and bring it back through the camera's mask alone. While it is hidden, the blue
              // square stands first in the list.
              drawn[0]->Object().SetLayer(3);
              drawn[0]->SetSortingOrder(-1);
          },
          [&](auto&) { camera.SetCullingMask(~(1U << 3)); }, [&](auto&) { camera.SetCullingMask(~0U); }}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<SpriteRenderer*> drawn;
        for (const Sprite* sprite : each.sprites) {
            // The index serves as the sorting order, so the sprites are drawn in the order in
            // which the case lists them.
            drawn.push_back(&Show(sprite, {}, 0, static_cast<int>(drawn.size())));
        }
        frame();
        frame();
        for (const auto& step : each.steps) {
            step(drawn);
            // Two frames after each step: the first is built across the change, the second from
            // what that frame has just kept.
            frame();
            frame();
        }
        for (SpriteRenderer* renderer : drawn) {
            // Clears the scene between cases, followed by a step, so that leftover squares do not
            // shift the places the next case is about.
            renderer->Object().Destroy();
        }
        Step();
    }
}

TEST_F(Drawing, ACanvasTakesOverTheRenderersBelowIt) {
    // This canvas draws nothing itself, so the count of quads shows only whether the square below
    // it is still drawn by the queue.
    auto& canvas = SceneObject::Create("Canvas").Add<Sketch>([](DrawList&) {});
    SceneObject& object = Show(Square(Red)).Object();
    object.SetParent(&canvas.Object());
    EXPECT_EQ(Quads(), 0);
    object.SetParent(nullptr);
    EXPECT_EQ(Quads(), 1);
}

TEST_F(Drawing, TheCameraConvertsBetweenWorldAndScreen) {
    Screen::SetSize(1280, 720);
    // Half a height of 180 units on 720 pixels is two pixels a unit, and half the width is 320
    // units. So (110, 40) lies 20 pixels right of the middle and 20 below it, at (660, 340).
    camera.SetOrthographicSize(180);
    camera.Object().SetLocalPosition({100, 50});
    EXPECT_EQ(camera.WorldToScreenPoint({110, 40}), Vec2(660, 340));
    EXPECT_EQ(camera.ScreenToWorldPoint({0, 720}), Vec2(-220, 230));
    // 420 is 100 + 320, the right edge of the view, and 50 is the camera's own height.
    EXPECT_EQ(camera.WorldToViewportPoint({420, 50}), Vec2(1, 0.5f));
}

TEST_F(Drawing, NestedClipsIntersectAndEnd) {
    SceneObject::Create("Sketch").Add<Sketch>([](DrawList& list) {
        const Rect all{{0, 0}, {100, 100}};
        list.PushClip({{50, 0}, {100, 100}});
        list.AddRect(all, {}, Color::Hex(0xFF0000));
        list.PushClip({{0, 50}, {100, 100}});
        list.AddRect(all, {}, Color::Hex(0x00FF00));
        // Does not meet the clips around it, so the white rectangle must vanish completely.
        list.PushClip({{0, 0}, {10, 10}});
        list.AddRect(all, {}, Color::White());
        // One pop for each push. The blue rectangle after it lies outside the first clip and shows
        // only if the clips have really ended.
        for (int i = 0; i < 3; ++i) list.PopClip();
        list.AddRect({{0, 0}, {10, 10}}, {}, Color::Hex(0x0000FF));
    });
    EXPECT_THAT(At(-20, 20), Looks(Black));
    EXPECT_THAT(At(20, -20), Looks(Red));
    EXPECT_THAT(At(20, 20), Looks(Green));
    EXPECT_THAT(At(-45, -45), Looks(Blue));
}

TEST_F(Drawing, SlicedBordersKeepTheirSizeUntilTheyDoNotFit) {
    Sprite sprite = *Square(Red);
    sprite.border = {4, 8, 6, 8};
    const auto columnsOf = [&](Vec2 size) {
        DrawList list;
        list.Reset({100, 100});
        list.AddSlicedSprite(sprite, {{0, 0}, size}, {}, Color::White());
        std::set<float> columns;
        // The set drops repeated positions, which leaves the lines at which the picture is cut.
        for (const auto& vertex : list.Vertices()) columns.insert(vertex.position.x);
        return columns;
    };
    // The left border of 4 ends at 4 and the right one of 6 starts at 80 - 6, which is 74.
    EXPECT_THAT(columnsOf({80, 40}), testing::ElementsAre(0, 4, 74, 80));
    // The borders above and below need 16 but have 8, so the borders shrink by half on both axes:
    // 2 on the left and 3 on the right, although the width would have been enough.
    EXPECT_THAT(columnsOf({80, 8}), testing::ElementsAre(0, 2, 77, 80));
}

TEST_F(Drawing, MeshesAreDrawnAndChecked) {
    const Color blue = Color::Hex(0x0000FF);
    Mesh diamond;
    diamond.AddQuad({{{{0, -20}, {}, blue}, {{40, 0}, {}, blue}, {{0, 20}, {}, blue}, {{-40, 0}, {}, blue}}});
    auto& renderer = SceneObject::Create("Mesh").Add<MeshRenderer>(diamond);
    // The diamond holds the points where |x| / 40 + |y| / 20 is at most 1: (30, 0) gives 0.75 and
    // is inside, (30, 15) gives 1.5 and is not.
    EXPECT_THAT(At(30, 0), Looks(Blue));
    EXPECT_THAT(At(30, 15), Looks(Black));
    std::vector<int> beyond = diamond.Indices();
    // The mesh has four vertices, so 4 is the first index that is out of range.
    beyond.back() = 4;
    EXPECT_THROW(renderer.SetMesh(Mesh(diamond.Vertices(), beyond)), std::out_of_range);
}

TEST_F(Drawing, ParticlesAreEmittedFlyAndDieOut) {
    auto& particles = SceneObject::Create("Dust").Add<ParticleSystem>(ParticleSettings{
        .duration = 0.5f, .burst = 3, .rate = 11, .speed = {50, 50}, .direction = {90, 90}, .fade = 0});
    RunFor(0.2);
    EXPECT_FALSE(particles.IsPlaying());
    particles.Play();
    RunFor(0.7);
    // The burst gives 3, and 11 a second for half a second gives 5.5, of which 5 whole ones have
    // come out. Emission has ended by now, and none has died yet.
    EXPECT_EQ(particles.ParticleCount(), 8);
    // After 0.7 seconds at 50 units a second the burst has risen 35 units, and its particles reach
    // up to this point. Nothing flies downward.
    EXPECT_THAT(At(0, 38), Looks(Pixel{255, 255, 255}));
    EXPECT_THAT(At(0, -10), Looks(Black));
    // The last particle came out within half a second of the start, so by now, 1.6 seconds after
    // it, each is at least 1.1 seconds old.
    RunFor(0.9);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(Drawing, LoopingParticlesGoOnUntilStopped) {
    auto& particles = SceneObject::Create("Smoke").Add<ParticleSystem>(
        ParticleSettings{.duration = 0.5f, .loop = true, .playOnEnable = true, .burst = 1});
    // Ten times the duration, so particles can only be left if the system started over by itself.
    RunFor(5);
    particles.Stop();
    // Stopping ends the emission but leaves the particles in the air, which die at their own time.
    EXPECT_GT(particles.ParticleCount(), 0);
    RunFor(1.1);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(Drawing, ATrailFollowsItsObjectUntilItIsClearedOrOld) {
    auto& trail = SceneObject::Create("Comet").Add<TrailRenderer>(1.0f, 10.0f, Color::Hex(0xFF0000));
    // Steps once at each of five places, so that the trail has the chance to record them; a single
    // jump would leave nothing in between.
    const auto fly = [&] {
        for (int x = -40; x <= 40; x += 20) {
            trail.Object().SetLocalPosition(Vec2(x, 0));
            Step();
        }
    };
    fly();
    // The trail is 10 wide, so it reaches 5 up from its path and covers this point. The check is
    // loose, as an older part of the trail may have faded a little.
    EXPECT_GT(At(0, 2).r, 200);
    trail.Clear();
    EXPECT_THAT(At(0, 2), Looks(Black));
    fly();
    // Longer than the trail's one second, so the whole of it runs out with its object standing
    // still.
    RunFor(1.1);
    EXPECT_THAT(At(0, 2), Looks(Black));
}

} // namespace
} // namespace Mevo
