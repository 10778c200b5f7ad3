// Pages read on other threads: when a frame waits for them, what stands in meanwhile, and what stays.
#include "engine/graphics/backends/compositor.h"
#include "engine/graphics/backends/page_cache.h"
#include "engine/graphics/backends/painter.h"
#include "engine/graphics/list/damage_tracker.h"
#include "engine/graphics/pictures/sdl.h"
#include "engine/graphics/pictures/texture.h"
#include "engine/support/drawing.h"
#include "engine/support/drawn_frame.h"
#include "engine/support/x_display.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <optional>
#include <thread>

namespace Mevo {
namespace {

/// Pages that are their pictures' widths, which count as their bytes.
PageCache<int, int>::Upload WidthsAsBytes() {
    return {
        .prepare = [](const std::string& path, bool) { return ReadPageFile(path).Width(); },
        .take = [](const PageKey&, int width) { return std::optional(width); },
        .make = [](const Bitmap&, bool) { return std::optional<int>(); },
        .update = [](int&, const Bitmap&, std::span<const PixelRect>, bool) {},
        .bytes = [](const int& width) { return static_cast<std::size_t>(width); },
    };
}

TEST(PackedPictures, APageWrittenInPartIsWhatPackingTheWholePictureAnewGives) {
    // A page 150 texels wide, three words of texel bits a row, of clear, half-clear and opaque texels; written in
    // part within one word, across words, to the row's end and whole, each time as clear, opaque or mixed.
    const auto texel = [](int x, int y, int kind) {
        const int alpha = (x * 7 + y * 3 + kind) % 3;
        return Pixel{std::uint8_t(x), std::uint8_t(y), std::uint8_t(kind),
                     std::uint8_t(alpha == 0   ? 0
                                  : alpha == 1 ? 128
                                               : 255)};
    };
    Bitmap bitmap(150, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 150; ++x) bitmap.At(x, y) = texel(x, y, 0);
    PackedPicture page = PackedPicture::From(bitmap);
    const struct {
        PixelRect area;
        int kind;
    } writes[] = {{{3, 2, 10, 4}, 1},   {{60, 5, 10, 3}, 2}, {{100, 0, 50, 20}, 3},
                  {{0, 10, 150, 2}, 4}, {{64, 7, 64, 1}, 5}, {{149, 19, 1, 1}, 6}};
    for (const auto& [area, kind] : writes) {
        SCOPED_TRACE(area.x);
        for (int y = area.y; y < area.Bottom(); ++y)
            for (int x = area.x; x < area.Right(); ++x) bitmap.At(x, y) = texel(x, y, kind);
        page.Update(bitmap, area, false);
        const PackedPicture anew = PackedPicture::From(bitmap);
        EXPECT_EQ(page.pixels, anew.pixels);
        EXPECT_EQ(page.drawn, anew.drawn);
        EXPECT_EQ(page.opaque, anew.opaque);
    }
}

TEST_F(Drawing, APageIsReadOnlyWhenItIsSeenAndItsLossIsReported) {
    const SpriteLibrary atlas = WriteAtlas();
    std::filesystem::remove(setup.dataFolder / "half.png");
    SceneObject& object = Show(atlas.Find("flag"), {500, 0}).Object();
    Screen::Capture();
    EXPECT_THAT(TakeProblems(), testing::IsEmpty());

    object.SetLocalPosition({0, 0});
    EXPECT_THAT(At(5, 15), Looks(Black));
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("half.png")));
}

TEST_F(Drawing, AFrameWaitsOnlyForOpaquePagesAndTheOtherSizeStandsIn) {
    const SpriteLibrary atlas = WriteAtlas();
    Sprite flag = *atlas.Find("flag");
    SpriteRenderer& shown = Show(&flag);
    SceneObject& object = shown.Object();
    Bitmap screen(100, 100);
    const auto surface = Sdl::SurfaceOver(screen);
    const Sdl::Owned<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    Painter painter(*renderer);
    const auto paint = [&](int x, int y) {
        painter.Submit(Frame(), {0, 0, 0, 1});
        SDL_RenderFlush(renderer.get());
        return screen.At(50 + x, 49 - y);
    };

    EXPECT_THAT(paint(5, 15), Looks(Black));
    while (paint(5, 15).b == 0) std::this_thread::yield();
    object.SetLocalScale(2);
    EXPECT_THAT(paint(10, 30), Looks(Blue));
    while (paint(10, 30).b != 0) std::this_thread::yield();
    EXPECT_THAT(paint(10, 30), Looks(Red));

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
    bool drew = false;
    const auto paint = [&](int x, int y) {
        drew = compositor.Submit(Frame(), {0, 0, 0, 1}, std::exchange(damage, {.full = false}));
        return compositor.Picture().At(50 + x, 49 - y);
    };

    EXPECT_THAT(paint(5, 15), Looks(Black));
    while (paint(5, 15).b == 0) {
        EXPECT_FALSE(drew) << "nothing came, nothing changed";
        std::this_thread::yield();
    }
    EXPECT_TRUE(drew) << "a frame drawn for the page that came is not held back";
    paint(5, 15);
    EXPECT_FALSE(drew);
    object.SetLocalScale(2);
    damage = {};
    EXPECT_THAT(paint(10, 30), Looks(Blue)) << "the other size stands in";
    while (paint(10, 30).b != 0) std::this_thread::yield();
    EXPECT_THAT(paint(10, 30), Looks(Red));

    compositor.Forget();
    flag.opaque = true;
    // A sprite that changes in place is set again, as its renderer is not asked while nothing marks it changed.
    shown.SetSprite(&flag);
    EXPECT_THAT(paint(10, 30), Looks(Red)) << "a frame that would have a hole waits";
}

TEST_F(Drawing, APageThatComesWhileTheWorldMovesIsDrawnWhereverItsPicturesLieInTheWorldAndOverIt) {
    // Two pages, each read once the first frame wants it: one for the world, shown twice, one for what is over it.
    std::vector<std::unique_ptr<Texture>> pages;
    for (int page = 0; page < 2; ++page) {
        Bitmap bitmap(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                bitmap.At(x, y) = {std::uint8_t(4 * x), std::uint8_t(4 * y), std::uint8_t(120 * page), 255};
        const std::string path = (setup.dataFolder / fmt::format("moving{}.png", page)).string();
        bitmap.SavePng(path);
        pages.push_back(std::make_unique<Texture>(path));
    }
    const Color background{0.2f, 0.2f, 0.2f, 1};
    const auto frame = [&](DrawList& list, Vec2i offset, bool textured) -> const DrawList& {
        list.Reset({100, 100});
        list.SetView(Affine(), offset);
        list.AddRect({{10, 10}, {40, 50}}, Affine(), {1, 0, 0, 1});
        list.AddRect({{45, -40}, {48, 140}}, Affine(), {1, 1, 0, 1});
        // Not opaque, so that no frame waits for them.
        for (const float left : {20.0f, 60.0f})
            if (textured)
                list.AddQuad({.texture = pages[0].get()}, {{left, 55}, {left + 24, 79}}, {0, 1}, {1, 0}, Affine(),
                             Color::White());
        list.BeginScreen();
        list.SetView(Affine());
        list.AddRect({{0, 40}, {100, 52}}, Affine(), {1, 1, 1, 0.5f});
        if (textured)
            list.AddQuad({.texture = pages[1].get()}, {{70, 5}, {90, 25}}, {0, 1}, {1, 0}, Affine(), Color::White());
        return list;
    };
    const auto compositorPages = [&](bool onDisplay) {
        std::optional<OwnXDisplay> display;
        SDL_Window* window = nullptr;
        std::optional<Compositor> compositor;
        if (onDisplay) {
            display.emplace(Vec2i{160, 120});
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
            window = SDL_CreateWindow("Pages", 0, 0, 100, 100, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
            ASSERT_NE(window, nullptr) << SDL_GetError();
            compositor.emplace(*window);
            SDL_ShowWindow(window);
            OwnXDisplay::Sync(*window);
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        } else {
            compositor.emplace(Vec2i{100, 100});
        }
        DamageTracker tracker;
        tracker.SetRedrawsEdgeCuts(false);
        DrawList list;
        int sinceRead = -1;
        for (int step = 0; step < 400 && sinceRead < 6; ++step) {
            SCOPED_TRACE(step);
            // Uneven steps one way and back, on round the world's picture's edges.
            const Vec2i offset{(step * 7) % 23 - 11, (step * 5) % 17 - 8};
            // The pages are wanted once the world has moved under the rest for a few frames.
            frame(list, offset, step >= 3);
            const bool reading = compositor->IsReading();
            const FrameDamage damage = tracker.Compare(list, background, Affine(), {offset.x, -offset.y});
            compositor->Submit(list, background, damage);
            if (sinceRead < 0 && reading && !compositor->IsReading()) {
                ASSERT_NE(damage.scroll, Vec2i{}) << "the pages come while the world moves";
                sinceRead = 0;
            }
            if (sinceRead >= 0) {
                ++sinceRead;
                const Bitmap photograph = Compositor::Photograph(list, background, 100, 100);
                const Bitmap picture = onDisplay ? OwnXDisplay::Shown(*window, {100, 100}) : compositor->Picture();
                ASSERT_TRUE(std::equal(photograph.Data(), photograph.Data() + 100 * 100, picture.Data()));
            }
            // Time to read them, after the frame that wants them first has started to, however slow the machine: the
            // world goes on moving a step a frame until both have come.
            if (step >= 3 && compositor->IsReading()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_GT(sinceRead, 0) << "both pages came";
        if (onDisplay) {
            EXPECT_GE(compositor->MovedOnDisplay(), 10u);
            compositor.reset();
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    };
    // In memory, and in a window of an X display, which moves what it shows by each pan and is sent only the rest.
    for (const bool onDisplay : {false, true}) {
        SCOPED_TRACE(onDisplay ? "on a display" : "in memory");
        compositorPages(onDisplay);
    }
}

TEST_F(Drawing, TheEnginesOwnDrawingShowsASketchOfAPageThatMadeWayWhileItIsReadAgain) {
    // Together more than the compositor keeps; each has a corner of red and blue texels in turn.
    std::vector<std::unique_ptr<Texture>> pages;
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
            const float left = 10 + 30 * static_cast<float>(page);
            list.AddQuad({.texture = pages[page].get(), .opaque = true}, {{left, 40}, {left + 16, 56}},
                         {0, 16.0f / 2048}, {16.0f / 2048, 0}, Affine(), Color::White());
        }
        return list;
    };
    Compositor compositor({100, 100});
    const auto middle = [&] { return compositor.Picture().At(48, 51); };
    compositor.Submit(frame({0, 1, 2}), {0, 0, 0, 1}, {});
    ASSERT_THAT(middle(), testing::AnyOf(Looks(Red), Looks(Blue))) << "a frame that would have a hole waits";
    for (int still = 0; still < 40; ++still) compositor.Submit(frame({0}), {0, 0, 0, 1}, {});

    compositor.Submit(frame({0, 1}), {0, 0, 0, 1}, {});
    const Pixel sketched = middle();
    ASSERT_TRUE(sketched.r > 100 && sketched.b > 100)
        << "the page that made way is sketched at once, red and blue mixed: " << int{sketched.r} << ", "
        << int{sketched.b};
    while (middle() == sketched) {
        std::this_thread::yield();
        compositor.Submit(frame({0, 1}), {0, 0, 0, 1}, {.full = false});
    }
    EXPECT_THAT(middle(), testing::AnyOf(Looks(Red), Looks(Blue))) << "and drawn again whole when it has been read";
}

TEST_F(Drawing, PagesFarBeyondTheBudgetMakeWayAsSoonAsAFrameLeavesThemOutAndThoseJustBeyondItStay) {
    // Each with a corner of red and blue texels in turn, which its sketch mixes.
    const auto pagesOf = [&](std::initializer_list<int> sides) {
        std::vector<std::pair<std::unique_ptr<Texture>, int>> pages;
        for (const int side : sides) {
            Bitmap page(side, side, Green);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) page.At(x, y) = (x + y) % 2 == 0 ? Red : Blue;
            const std::string path = (setup.dataFolder / fmt::format("page{}_{}.png", side, pages.size())).string();
            page.SavePng(path);
            pages.emplace_back(std::make_unique<Texture>(path), side);
        }
        return pages;
    };
    // The corner of each page shown texel for pixel, 16 pixels a side.
    const auto frame = [](const auto& pages, std::initializer_list<std::size_t> shown) {
        DrawList list;
        list.Reset({100, 100});
        for (const std::size_t page : shown) {
            const float left = 10 + 30 * static_cast<float>(page);
            const float corner = 16.0f / static_cast<float>(pages[page].second);
            list.AddQuad({.texture = pages[page].first.get(), .opaque = true}, {{left, 40}, {left + 16, 56}},
                         {0, corner}, {corner, 0}, Affine(), Color::White());
        }
        return list;
    };
    // 16, 16 and 16 or 4 MB against a budget of 32: a frame that shows only the first, then all three again.
    for (const bool far : {true, false}) {
        SCOPED_TRACE(far);
        const auto pages = far ? pagesOf({2048, 2048, 2048}) : pagesOf({2048, 2048, 1024});
        Compositor compositor({100, 100});
        compositor.Submit(frame(pages, {0, 1, 2}), {0, 0, 0, 1}, {});
        compositor.Submit(frame(pages, {0}), {0, 0, 0, 1}, {});
        compositor.Submit(frame(pages, {0, 1, 2}), {0, 0, 0, 1}, {});
        int sketched = 0;
        for (const int x : {48, 78}) {
            const Pixel middle = compositor.Picture().At(x, 51);
            sketched += middle.r > 100 && middle.b > 100 ? 1 : 0;
        }
        EXPECT_EQ(sketched, far ? 1 : 0) << "pages should make way down to the budget only when far beyond it";
    }
}

TEST_F(Drawing, ASketchShowsEachPartOfItsPageWhereThePageHasItAndClearTexelsAddNoColour) {
    // Squares of 48 texels on a side that a sketch's 32 does not divide: a sketch running ahead of its page by a
    // fraction of a texel a texel is, near the far edges, most of a texel out.
    constexpr int Side = 2056;
    constexpr int Square = 48;
    Bitmap page(Side, Side);
    const auto color = [&](int x, int y) { return (x / Square + y / Square) % 2 == 0 ? Red : Blue; };
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) page.At(x, y) = color(x, y);
    const Bitmap sketch = SketchOf(page);
    ASSERT_EQ(sketch.Width(), 65);
    ASSERT_EQ(sketch.Height(), 65);
    // Where the page is one colour all about the place that a sketch texel stands for, that texel is that colour.
    const auto centre = [&](int texel) { return (texel + 0.5) * Side / sketch.Width(); };
    const auto plain = [&](double x, double y) {
        const auto near = [](double at, int by) { return std::clamp(static_cast<int>(at) + by, 0, Side - 1); };
        for (int across = -20; across <= 20; ++across)
            for (int down = -20; down <= 20; ++down)
                if (color(near(x, across), near(y, down)) != color(near(x, 0), near(y, 0))) return false;
        return true;
    };
    int checked = 0;
    for (int y = 0; y < sketch.Height(); ++y)
        for (int x = 0; x < sketch.Width(); ++x) {
            if (!plain(centre(x), centre(y))) continue;
            ++checked;
            EXPECT_EQ(sketch.At(x, y), color(static_cast<int>(centre(x)), static_cast<int>(centre(y))))
                << "sketch texel " << x << ", " << y;
        }
    EXPECT_GT(checked, 100);

    // Red texels among clear black ones: the sketch is red, half seen, not a darker red; wholly clear stays clear.
    Bitmap sparse(256, 4, Pixel{0, 0, 0, 0});
    for (int x = 0; x < 128; x += 2)
        for (int y = 0; y < 4; ++y) sparse.At(x, y) = Red;
    const Bitmap thin = SketchOf(sparse);
    ASSERT_EQ(thin.Width(), 128);
    EXPECT_EQ(thin.At(10, 1), (Pixel{255, 0, 0, 128}));
    EXPECT_EQ(thin.At(100, 1).a, 0);
}

TEST_F(Drawing, APageReadAsItsRowsAreLetGoIsThePictureReadWholeInColourAndGrey) {
    // Rows that do not end at the system's pages, and more than one band of them; texels clear, opaque and between.
    Bitmap page(1031, 77);
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            page.At(x, y) = {std::uint8_t(x * 7 + y), std::uint8_t(x ^ y), std::uint8_t(y * 3),
                             std::uint8_t((x + y) % 3 == 0   ? 0
                                          : (x + y) % 3 == 1 ? 255
                                                             : x % 256)};
    const std::string path = (setup.dataFolder / "rows.png").string();
    page.SavePng(path);
    const Bitmap whole = Bitmap::Load(path);
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey);
        PictureRows rows(path);
        const Bitmap sketch = SketchOf(rows);
        const PackedPicture packed = PackedPicture::From(rows, grey);
        const PackedPicture expected = PackedPicture::From(whole, grey);
        EXPECT_EQ(packed.width, expected.width);
        EXPECT_EQ(packed.height, expected.height);
        EXPECT_EQ(packed.pixels, expected.pixels);
        EXPECT_EQ(packed.drawn, expected.drawn);
        EXPECT_EQ(packed.opaque, expected.opaque);
        const Bitmap sketchOfWhole = SketchOf(whole);
        ASSERT_EQ(sketch.Width(), sketchOfWhole.Width());
        EXPECT_TRUE(std::equal(sketch.Data(), sketch.Data() + sketch.Width() * sketch.Height(), sketchOfWhole.Data()));
    }
    EXPECT_THROW(PictureRows((setup.dataFolder / "none.png").string()), std::runtime_error);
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
        list.AddQuad({.texture = pages[page].get()}, {{left, 40}, {left + 20, 60}}, {0, 0}, {1, 1}, Affine(),
                     Color::White());
    }
    Bitmap screen(100, 100);
    const auto surface = Sdl::SurfaceOver(screen);
    const Sdl::Owned<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    Painter painter(*renderer);
    const Color background{0, 0, 0, 1};
    const auto resident = [&] {
        return std::ranges::count_if(
            list.Batches(), [&](const DrawList::Batch& batch) { return painter.PageStateOf(batch.paint) == 1; });
    };
    while (resident() < 3) {
        painter.Load(list);
        painter.Show(list, background, {});
        std::this_thread::yield();
    }

    // Now and then a corner of the first square changes; otherwise the frame is held back.
    for (int frame = 0; frame < 100; ++frame) {
        painter.Load(list);
        if (frame % 10 == 0) painter.Show(list, background, {.full = false, .areas = {{10, 40, 2, 2}}});
    }
    EXPECT_EQ(resident(), 3) << "a page still on the screen was let go, to be read and drawn again";
}

TEST_F(Drawing, OneSizeOfAPageMakesWayOnceASharpFrameDrawsTheOtherBeyondTheBudgetOrWholePagesOnceTheScreenRests) {
    // Two pictures with copies at half the size.
    std::vector<std::unique_ptr<Texture>> textures;
    for (const int side : {40, 30}) {
        const auto path = [&](std::string_view size) {
            return (setup.dataFolder / fmt::format("{}{}.png", size, textures.size())).string();
        };
        Bitmap(side, 4, Red).SavePng(path("whole"));
        Bitmap(side / 2, 2, Blue).SavePng(path("half"));
        textures.push_back(std::make_unique<Texture>(path("whole"), path("half")));
    }
    using Cache = PageCache<int, int>;
    const Cache::Upload upload = WidthsAsBytes();
    // Drawn whole, small (from the half-size pages), soft in a zoom (the half-size pages, stretched), each picture
    // both whole and small, or small over the world rather than in it.
    enum class Shown { Whole, Small, Soft, Both, SmallOverTheWorld };
    const auto listOf = [&](Shown shown) {
        DrawList list;
        list.Reset({100, 100});
        if (shown == Shown::SmallOverTheWorld) list.BeginScreen();
        for (const auto& texture : textures)
            for (const bool small : {false, true})
                if (shown == Shown::Both || small == (shown == Shown::Small || shown == Shown::SmallOverTheWorld))
                    list.AddQuad({.texture = texture.get(), .halfSize = small, .halfSizeAtHalf = true},
                                 {{0, 0}, {10, 10}}, {0, 0}, {1, 1}, Affine(), Color::White());
        return list;
    };
    // A frame drawn with every page it needs, then what it drew let go beyond the budget, and, where the screen
    // rests on it, the whole pages that it drew small.
    const auto frame = [&](Cache& cache, Shown shown, bool rests) {
        const DrawList list = listOf(shown);
        const bool soft = shown == Shown::Soft;
        cache.Load(list, true, soft ? list.Batches().size() : 0);
        for (const DrawList::Batch& batch : list.Batches())
            cache.Use(*cache.Find(soft ? batch.paint.Halved() : batch.paint));
        cache.Evict();
        if (rests) cache.LetGoWholePagesShownSmall(list);
    };
    const auto held = [&](Cache& cache, bool halfSize) {
        return std::ranges::count_if(textures, [&](const auto& texture) {
            return cache.Exact({.texture = texture.get(), .halfSize = halfSize}) != nullptr;
        });
    };
    struct Case {
        std::size_t budget;
        Shown first, then;
        bool rests;
        long wholeHeld, halvesHeld;
    };
    // 70 bytes whole and 35 at half, against a budget that 105 bytes pass but not by a quarter, so that every page was
    // drawn too lately to make way: a zoom that ends lets the halves go, and a sharp frame that shows the pictures
    // small lets whole pages go, down to the budget; but a zoom that begins keeps the whole pages for the zoom's end,
    // and within the budget everything stays. Once the screen rests, whole pages that its world shows small go within
    // the budget too, but not those it also shows whole, nor those of what is drawn over the world, nor the halves that
    // a view zoomed in no longer draws.
    for (const Case& each :
         {Case{84, Shown::Soft, Shown::Whole, false, 2, 0}, Case{84, Shown::Whole, Shown::Small, false, 1, 2},
          Case{84, Shown::Whole, Shown::Soft, false, 2, 2}, Case{105, Shown::Soft, Shown::Whole, false, 2, 2},
          Case{105, Shown::Whole, Shown::Small, false, 2, 2}, Case{105, Shown::Whole, Shown::Small, true, 0, 2},
          Case{105, Shown::Small, Shown::Whole, true, 2, 2}, Case{105, Shown::Whole, Shown::Both, true, 2, 2},
          Case{105, Shown::Whole, Shown::Whole, true, 2, 0},
          Case{105, Shown::Whole, Shown::SmallOverTheWorld, true, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << each.budget << " " << int(each.first) << " then " << int(each.then)
                                        << (each.rests ? ", resting" : ""));
        Cache cache(upload, each.budget);
        frame(cache, each.first, false);
        frame(cache, each.then, each.rests);
        EXPECT_EQ(held(cache, false), each.wholeHeld);
        EXPECT_EQ(held(cache, true), each.halvesHeld);
    }
}

TEST_F(Drawing, PastTheBudgetPagesAreReadOneAtATime) {
    // Four pictures of 10 bytes each.
    std::vector<std::unique_ptr<Texture>> textures;
    for (int page = 0; page < 4; ++page) {
        const std::string path = (setup.dataFolder / fmt::format("page{}.png", page)).string();
        Bitmap(10, 2, Green).SavePng(path);
        textures.push_back(std::make_unique<Texture>(path));
    }
    using Cache = PageCache<int, int>;
    const Cache::Upload upload = WidthsAsBytes();
    const auto listOf = [&](std::size_t first, std::size_t end) {
        DrawList list;
        list.Reset({100, 100});
        for (std::size_t page = first; page < end; ++page)
            list.AddQuad({.texture = textures[page].get()}, {{0, 0}, {10, 10}}, {0, 0}, {1, 1}, Affine(),
                         Color::White());
        return list;
    };
    // The first page held, then the other three asked for at once: within the budget all three are read together.
    for (const auto& [budget, together] : {std::pair<std::size_t, std::size_t>{100, 3}, {5, 1}}) {
        SCOPED_TRACE(budget);
        Cache cache(upload, budget);
        cache.Load(listOf(0, 1), true);
        const DrawList rest = listOf(1, 4);
        cache.Load(rest, false);
        EXPECT_EQ(cache.Readings(), together);
        // And a frame that waits for its pages gets every one of them.
        cache.Load(rest, true);
        EXPECT_FALSE(cache.IsReading());
        EXPECT_EQ(cache.Bytes(), 40u);
    }
}

/// Pictures of the given widths, which are their pages' bytes, and a frame that draws some of them with every page it
/// needs and then lets go what the budget says.
struct WidePages {
    using Cache = PageCache<int, int>;
    std::vector<std::unique_ptr<Texture>> textures;

    WidePages(const std::filesystem::path& folder, std::initializer_list<int> widths) {
        for (const int width : widths) {
            const std::string path = (folder / fmt::format("wide{}.png", textures.size())).string();
            Bitmap(width, 2, Green).SavePng(path);
            textures.push_back(std::make_unique<Texture>(path));
        }
    }
    DrawList ListOf(std::initializer_list<std::size_t> shown) const {
        DrawList list;
        list.Reset({100, 100});
        for (const std::size_t page : shown)
            list.AddQuad({.texture = textures[page].get()}, {{0, 0}, {10, 10}}, {0, 0}, {1, 1}, Affine(),
                         Color::White());
        return list;
    }
    void Frame(Cache& cache, std::initializer_list<std::size_t> shown) const {
        const DrawList list = ListOf(shown);
        cache.Load(list, true);
        for (const DrawList::Batch& batch : list.Batches()) cache.Use(*cache.Find(batch.paint));
        cache.Evict();
    }
    bool Holds(const Cache& cache, std::size_t page) const {
        return cache.Exact({.texture = textures[page].get()}) != nullptr;
    }
};

TEST_F(Drawing, PagesOfWhatTheScreenNoLongerShowsMakeWayForTheFirstPageReadForWhatItShowsNow) {
    // Well within the budget: only a change of what the screen shows lets the first page go.
    const WidePages pages(setup.dataFolder, {30, 30, 30, 30});
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        WidePages::Cache cache(WidthsAsBytes(), 1000);
        pages.Frame(cache, {0, 1});
        if (changed) cache.Outdate();
        // The second page is drawn again in the first frame after the change, beside a page read for it, and stays;
        // then a page is read for a frame without either.
        pages.Frame(cache, {1, 2});
        EXPECT_TRUE(pages.Holds(cache, 1));
        pages.Frame(cache, {3});
        EXPECT_EQ(pages.Holds(cache, 0), !changed);
        EXPECT_TRUE(pages.Holds(cache, 1));
        EXPECT_TRUE(pages.Holds(cache, 2));
        EXPECT_TRUE(pages.Holds(cache, 3));
    }
}

TEST_F(Drawing, BeyondTheBudgetAPageThatComesMakesWayForItselfAtOnceButNotWithWhatItsFrameDraws) {
    // 30 and 10 bytes kept within a budget of 50, the first long undrawn; then a page of 30 comes for a frame that
    // draws the first again, or not.
    const WidePages pages(setup.dataFolder, {30, 10, 30});
    for (const bool drawnAgain : {false, true}) {
        SCOPED_TRACE(drawnAgain);
        WidePages::Cache cache(WidthsAsBytes(), 50);
        pages.Frame(cache, {0, 1});
        for (int frame = 0; frame < 40; ++frame) pages.Frame(cache, {1});
        ASSERT_TRUE(pages.Holds(cache, 0));
        const DrawList list = drawnAgain ? pages.ListOf({0, 1, 2}) : pages.ListOf({1, 2});
        cache.Load(list, true);
        // Before the frame is drawn, and so before what it drew is weighed.
        EXPECT_EQ(pages.Holds(cache, 0), drawnAgain);
        EXPECT_EQ(cache.Bytes(), drawnAgain ? 70u : 40u);
        EXPECT_TRUE(pages.Holds(cache, 2));
    }
}

TEST_F(Drawing, AFrameOfTheLastFramesBatchesOverTheSamePagesFindsWhatItFoundAndAnythingBetweenHasItLookAgain) {
    // A picture in memory of 4 bytes and two from files of 10 and 20, the first with the second as its half size; after
    // two frames that find them all, each change below comes before a third.
    std::vector<std::string> paths;
    for (const int width : {10, 20}) {
        paths.push_back((setup.dataFolder / fmt::format("page{}.png", width)).string());
        Bitmap(width, 2, Green).SavePng(paths.back());
    }
    int updates = 0;
    PageCache<int, int>::Upload upload = WidthsAsBytes();
    upload.make = [](const Bitmap& pixels, bool) { return std::optional(pixels.Width()); };
    upload.update = [&](int&, const Bitmap&, std::span<const PixelRect> writes, bool) {
        updates += static_cast<int>(writes.size());
    };
    enum class Change { None, MemoryWritten, PageLetGo, AllLetGo, OtherTexture, SamePlaceOtherTexture, HalfSize };
    const struct {
        Change change;
        bool asBefore;
        std::size_t readings;
        int updates;
    } cases[] = {{Change::None, true, 0, 0},          {Change::MemoryWritten, true, 0, 1},
                 {Change::PageLetGo, false, 1, 0},    {Change::AllLetGo, false, 2, 0},
                 {Change::OtherTexture, false, 1, 0}, {Change::SamePlaceOtherTexture, false, 1, 0},
                 {Change::HalfSize, false, 2, 0}};
    for (const auto& [change, asBefore, readings, wantedUpdates] : cases) {
        SCOPED_TRACE(static_cast<int>(change));
        updates = 0;
        Texture memory(Bitmap(4, 4, Red));
        std::unique_ptr<Texture> first = std::make_unique<Texture>(paths[0], paths[1]);
        // Built again where it was, with an id of its own.
        std::optional<Texture> second(std::in_place, paths[1]);
        const auto listOf = [&](std::initializer_list<const Texture*> textures) {
            DrawList list;
            list.Reset({100, 100});
            for (const Texture* texture : textures)
                list.AddQuad({.texture = texture, .halfSizeAtHalf = true}, {{0, 0}, {10, 10}}, {0, 0}, {1, 1}, Affine(),
                             Color::White());
            return list;
        };
        // Past a budget of 20, the pages not drawn in the last frame make way.
        PageCache<int, int> cache(upload, change == Change::PageLetGo ? 20 : 100, 1);
        const auto frame = [&](const DrawList& list) {
            cache.Load(list, true);
            for (const DrawList::Batch& batch : list.Batches()) cache.Use(*cache.Find(batch.paint));
            cache.Evict();
        };
        frame(listOf({&memory, first.get(), &*second}));
        frame(listOf({&memory, first.get(), &*second}));
        ASSERT_TRUE(cache.AsBefore());
        ASSERT_EQ(cache.Bytes(), 34u);
        std::size_t halved = 0;
        switch (change) {
        case Change::None: break;
        case Change::MemoryWritten: memory.Write(1, 1, Bitmap(2, 2, Blue)); break;
        case Change::PageLetGo: frame(listOf({&*second})); break;
        case Change::AllLetGo: cache.Clear(); break;
        case Change::OtherTexture: first = std::make_unique<Texture>(paths[0]); break;
        case Change::SamePlaceOtherTexture:
            second.reset();
            second.emplace(paths[0]);
            break;
        case Change::HalfSize: halved = 3; break;
        }
        cache.Load(listOf({&memory, first.get(), &*second}), false, halved);
        EXPECT_EQ(cache.AsBefore(), asBefore);
        EXPECT_EQ(cache.Readings(), readings);
        EXPECT_EQ(updates, wantedUpdates);
    }
}

TEST_F(Drawing, AFrameThatKeepsTheSoftPictureAsItStandsLeavesTheNextToFindItsBatchesPagesAfresh) {
    // The world drawn soft from one picture; then, from another, a frame that damages nothing and so keeps the soft
    // picture as it stands; then the same again drawn: it shows the second picture, as to a compositor that saw only
    // it.
    const Texture red(Bitmap(8, 8, Red));
    const Texture blue(Bitmap(8, 8, Blue));
    const auto listOf = [](const Texture& texture) {
        DrawList list;
        list.Reset({100, 100});
        list.AddQuad({.texture = &texture, .opaque = true}, {{10, 10}, {90, 90}}, {0, 0}, {1, 1}, Affine(),
                     Color::White());
        list.BeginScreen();
        list.AddRect({{0, 40}, {100, 52}}, Affine(), {1, 1, 1, 1});
        return list;
    };
    const Color background{0.2f, 0.2f, 0.2f, 1};
    std::vector<Bitmap> pictures;
    for (const Texture* first : {&red, &blue}) {
        Compositor compositor({100, 100});
        compositor.SoftenZooms(true);
        compositor.Submit(listOf(*first), background, {.zooming = true});
        EXPECT_FALSE(compositor.Submit(listOf(blue), background, {.full = false}));
        compositor.Submit(listOf(blue), background, {});
        EXPECT_TRUE(compositor.IsSoft());
        pictures.push_back(compositor.Picture());
    }
    EXPECT_EQ(pictures[0].At(25, 25), Blue);
    EXPECT_TRUE(std::equal(pictures[1].Data(), pictures[1].Data() + 100 * 100, pictures[0].Data()));
}

} // namespace
} // namespace Mevo
