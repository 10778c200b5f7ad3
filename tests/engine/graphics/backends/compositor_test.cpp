// The engine's own drawing keeps the frame: damage, pans and zooms redraw only what they must.
#include "engine/graphics/backends/compositor.h"
#include "engine/graphics/backends/overlay_layer.h"
#include "engine/graphics/list/damage_tracker.h"
#include "engine/graphics/pictures/texture.h"
#include "engine/support/drawing.h"
#include "engine/support/drawn_frame.h"
#include "engine/support/x_display.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>

namespace Mevo {
namespace {

struct Filled {
    Rect rect;
    Color color;
};

/// A world of filled rectangles at `zoom`, under a white bar of the screen from 40 to 52 pixels up.
const DrawList& ZoomedUnderABar(DrawList& list, Vec2i size, float zoom, Vec2i offset,
                                std::initializer_list<Filled> world, float barWidth) {
    list.Reset(Vec2(size));
    list.SetView(Affine{{zoom, 0}, {0, zoom}, {0, 0}}, offset);
    for (const Filled& each : world) list.AddRect(each.rect, Affine(), each.color);
    list.BeginScreen();
    list.SetView(Affine());
    list.AddRect({{0, 40}, {barWidth, 52}}, Affine(), {1, 1, 1, 1});
    return list;
}

/// Pixels from the top left of a 100 by 100 frame.
DrawList Scene(Vec2 shift, Color spot) {
    DrawList list;
    list.Reset({100, 100});
    list.SetView({.origin = {shift.x, -shift.y}});
    static const auto picture = Sprite::FromBitmap([] {
        Bitmap bitmap(8, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) bitmap.At(x, y) = {std::uint8_t(30 * x), std::uint8_t(40 * y), 200, 255};
        return bitmap;
    }());
    const auto at = [](float left, float top, float width, float height) {
        return Rect{{left, 100 - top - height}, {left + width, 100 - top}};
    };
    list.AddRect(at(10, 10, 30, 20), Affine(), {0.8f, 0.2f, 0.1f, 1});
    list.AddRect(at(25, 15, 40, 30), Affine(), {0.1f, 0.3f, 0.9f, 0.5f});
    list.AddSprite(*picture, at(50, 50, 8, 6), Affine(), Color::White());
    list.AddSprite(*picture, at(60, 60, 20, 13), Affine(), {1, 1, 0.5f, 0.75f});
    const std::array<Vertex, 3> corners{
        {{{5, 40}, {}, {1, 0, 0, 1}}, {{45, 5}, {}, {0, 1, 0, 1}}, {{40, 45}, {}, {0, 0, 1, 0.6f}}}};
    list.AddTriangles({}, corners, std::array{0, 1, 2}, Affine());
    list.PushClip(at(70, 5, 10, 10));
    list.AddRect(at(0, 0, 100, 100), Affine(), spot);
    list.PopClip();
    return list;
}

/// A window of the driver that shows nothing, which keeps each frame sent to it as a picture in the folder it runs in.
class SentFrames {
public:
    explicit SentFrames(Vec2i size)
        : _folder(std::filesystem::temp_directory_path() / fmt::format("sent-frames-{}", getpid())),
          _back(std::filesystem::current_path()) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        std::filesystem::current_path(_folder);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        _window = SDL_CreateWindow("Sent", 0, 0, size.x, size.y, SDL_WINDOW_HIDDEN);
        EXPECT_NE(_window, nullptr) << SDL_GetError();
    }
    ~SentFrames() {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
        unsetenv("SDL_VIDEODRIVER");
        std::filesystem::current_path(_back);
        std::filesystem::remove_all(_folder);
    }
    SentFrames(const SentFrames&) = delete;
    SentFrames& operator=(const SentFrames&) = delete;

    SDL_Window& Window() const { return *_window; }
    std::size_t Count() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(_folder), {}));
    }
    /// Each frame as it was when it was sent, in turn.
    std::vector<Bitmap> Frames() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(_folder)) files.push_back(entry.path());
        std::ranges::sort(files);
        std::vector<Bitmap> frames;
        for (const auto& file : files) {
            SDL_Surface* read = SDL_LoadBMP(file.c_str());
            SDL_Surface* words = read != nullptr ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
            SDL_FreeSurface(read);
            if (words == nullptr) {
                ADD_FAILURE() << file << ": " << SDL_GetError();
                continue;
            }
            Bitmap& frame = frames.emplace_back(words->w, words->h);
            for (int y = 0; y < words->h; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(words->pixels) +
                                                                         std::ptrdiff_t{y} * words->pitch);
                for (int x = 0; x < words->w; ++x)
                    frame.At(x, y) = {std::uint8_t(row[x] >> 16), std::uint8_t(row[x] >> 8), std::uint8_t(row[x]), 255};
            }
            SDL_FreeSurface(words);
        }
        return frames;
    }

private:
    std::filesystem::path _folder;
    std::filesystem::path _back;
    SDL_Window* _window = nullptr;
};

/// A frame of the scene that the pan tests draw: two squares of the world, and a stripe through it, under a half-clear
/// bar on the screen. Beside it on the screen, an opaque square, which hides the world and changes with the bar, and a
/// half-clear black stripe, which leaves black as it is but darkens every other colour, partly over it and partly over
/// the world; a picture over the world that hides it, leaves it as it is, and mixes with it; and a picture in memory
/// over that, written to while the rest stays as it was; last, a little square that changes and moves alone.
const DrawList& PanFrame(DrawList& list, Texture& note, Vec2i offset, Color bar, float tick) {
    list.Reset({100, 100});
    list.SetView(Affine(), offset);
    list.AddRect({{10, 10}, {40, 50}}, Affine(), {1, 0, 0, 1});
    list.AddRect({{50, 45}, {90, 95}}, Affine(), {0, 0, 1, 1});
    // A stripe through every row, so that a row of the frame left as it was shows.
    list.AddRect({{45, -40}, {48, 140}}, Affine(), {1, 1, 0, 1});
    list.BeginScreen();
    list.SetView(Affine());
    list.AddRect({{0, 40}, {100, 52}}, Affine(), bar);
    list.AddRect({{62, 5}, {74, 17}}, Affine(), {1, bar.r, 0, 1});
    list.AddRect({{68, 8}, {84, 14}}, Affine(), {0, 0, 0, 0.5f});
    // A picture clear at its left, opaque in the middle and half-clear at its right, over the world at its own
    // size.
    static const auto marks = Sprite::FromBitmap([] {
        Bitmap bitmap(36, 17);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 36; ++x)
                bitmap.At(x, y) = {200, std::uint8_t(10 * y), 40, std::uint8_t(x < 17 ? 0 : x < 33 ? 255 : 128)};
        return bitmap;
    }());
    // Both change with the bar too, so that whatever hides the world differs in a frame between two the same.
    list.AddSprite(*marks, {{2, 70}, {38, 87}}, Affine(), {0.5f + bar.r / 2, 1, 1, 1});
    list.AddQuad({.texture = &note}, {{20, 72}, {28, 80}}, {0, 1}, {1, 0}, Affine(), {1, 0.5f + bar.r / 2, 1, 1});
    // A little square that changes and moves on its own while the rest stays, as a clock's hand does.
    list.AddRect({{2 + 20 * tick, 2}, {5 + 20 * tick, 5}}, Affine(), {tick, 0.5f, 0, 1});
    return list;
}

const Color PanBackground{0.2f, 0.2f, 0.2f, 1};

struct PanStep {
    Vec2i offset;
    Color bar;
    float tick = 0;
};

/// Panned one way and back, and on round the picture's edges, with the bar changing, and once the world still; before
/// step 6 the picture in memory is written to.
std::vector<PanStep> PanSteps() {
    const Color white{1, 1, 1, 0.5f};
    const Color green{0, 1, 0, 0.5f};
    return {{{0, 0}, white},         {{6, -4}, white},  {{-3, 5}, white},        {{-3, 5}, green},
            {{2, 2}, white},         {{12, 10}, white}, {{-8, 16}, white},       {{-15, 3}, white},
            {{-9, 1}, white},        {{-4, 7}, green},  {{1, 9}, green},         {{7, 3}, green},
            {{11, -2}, white},       {{14, -6}, white}, {{16, -8}, white, 0.2f}, {{18, -9}, white, 0.4f},
            {{21, -7}, white, 0.4f}, {{23, -5}, white}};
}

TEST_F(Drawing, DamageIsDrawnInsideItsAreasAfterTheKeptFrameIsMoved) {
    Compositor compositor({100, 100});
    compositor.Submit(Scene({0, 0}, {1, 1, 1, 1}), {0.2f, 0.2f, 0.2f, 1}, {});
    EXPECT_EQ(compositor.Picture().At(52, 51), (Pixel{60, 40, 200, 255})) << "a picture at its own size is copied";

    // Seven right and three down; the spot turns black, but only the uncovered strips are drawn.
    const FrameDamage moved{.full = false, .scroll = {7, 3}, .areas = {{0, 0, 100, 3}, {0, 3, 7, 97}}};
    const DrawList next = Scene({7, 3}, {0, 0, 0, 1});
    compositor.Submit(next, {0.2f, 0.2f, 0.2f, 1}, moved);
    const Bitmap photograph = Compositor::Photograph(next, {0.2f, 0.2f, 0.2f, 1}, 100, 100);
    const Bitmap picture = compositor.Picture();
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool spot = x >= 77 && x < 87 && y >= 8 && y < 18;
            ASSERT_EQ(picture.At(x, y) == photograph.At(x, y), !spot) << x << ", " << y;
        }
    }
    EXPECT_EQ(picture.At(80, 10), (Pixel{255, 255, 255, 255}));

    compositor.Submit(next, {0.2f, 0.2f, 0.2f, 1}, {.full = false, .areas = {{77, 8, 10, 10}}});
    EXPECT_EQ(compositor.Picture().At(80, 10), (Pixel{0, 0, 0, 255}));
    EXPECT_TRUE(std::equal(photograph.Data(), photograph.Data() + 100 * 100, compositor.Picture().Data()));
}

TEST_F(Drawing, APanMovesTheWorldFromUnderWhatStaysOnTheScreen) {
    // The scene of PanFrame, in memory and in a window of the driver that shows nothing.
    Texture note(Bitmap(8, 8, {0, 90, 200, 255}));
    const Color background = PanBackground;
    const std::vector<PanStep> frames = PanSteps();
    // In memory, and in a window, where a frame that moved the world is sent while the next draws the strips it
    // uncovers: each frame the window is sent must be whole and the one drawn, however late it goes.
    for (const bool inWindow : {false, true}) {
        SCOPED_TRACE(inWindow ? "in a window" : "in memory");
        note.Write(0, 0, Bitmap(8, 8, {0, 90, 200, 255}));
        std::optional<SentFrames> window;
        std::optional<Compositor> compositor;
        if (inWindow) {
            window.emplace(Vec2i{100, 100});
            compositor.emplace(window->Window());
            compositor->SendPansLate(true);
        } else {
            compositor.emplace(Vec2i{100, 100});
        }
        DamageTracker tracker;
        tracker.SetRedrawsEdgeCuts(false);
        DrawList list;
        std::vector<Bitmap> drawn;
        for (std::size_t index = 0; index < std::size(frames); ++index) {
            const auto& [offset, bar, tick] = frames[index];
            SCOPED_TRACE(index);
            if (index == 6) note.Write(2, 2, Bitmap(4, 4, {250, 250, 0, 255}));
            PanFrame(list, note, offset, bar, tick);
            const FrameDamage damage = tracker.Compare(list, background, Affine(), {offset.x, -offset.y});
            EXPECT_EQ(damage.full, index == 0);
            const bool shown = compositor->Submit(list, background, damage);
            const Bitmap picture = compositor->Picture();
            if (shown) drawn.push_back(picture);
            // Only the frame just drawn may wait for the next, and only if it moved the world.
            if (inWindow) EXPECT_EQ(window->Count() + (shown && damage.scroll != Vec2i{} ? 1 : 0), drawn.size());
            const Bitmap photograph = Compositor::Photograph(list, background, 100, 100);
            EXPECT_TRUE(std::equal(photograph.Data(), photograph.Data() + 100 * 100, picture.Data()));
        }
        if (!inWindow) continue;
        // The pan stops: a frame that draws nothing sends the one that waits, and asks for no more.
        EXPECT_TRUE(compositor->WantsNextFrame());
        EXPECT_FALSE(compositor->Submit(list, background, tracker.Compare(list, background, Affine(), {23, 5})));
        EXPECT_FALSE(compositor->WantsNextFrame());
        const std::vector<Bitmap> sent = window->Frames();
        ASSERT_EQ(sent.size(), drawn.size()) << "each frame drawn is sent once";
        for (std::size_t index = 0; index < sent.size(); ++index) {
            ASSERT_EQ(sent[index].Width(), 100);
            EXPECT_TRUE(std::equal(drawn[index].Data(), drawn[index].Data() + 100 * 100, sent[index].Data()))
                << "frame " << index << " was not sent as it was drawn";
        }
    }
}

/// A picture whose edges fade out from opaque to clear, its colours changing across it.
const Sprite& Faded() {
    static const auto picture = Sprite::FromBitmap([] {
        Bitmap bitmap(16, 12);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                const int inside = std::min({x, 15 - x, y, 11 - y});
                bitmap.At(x, y) = {std::uint8_t(40 + 13 * x), std::uint8_t(230 - 17 * y), std::uint8_t(90 + 7 * x),
                                   std::uint8_t(std::min(255, 45 * inside))};
            }
        }
        return bitmap;
    }());
    return *picture;
}

/// A world of bands and a picture, different in every pixel, moved by `offset`, under a screen of what mixes with it
/// in each way it can: a button whose edges fade, drawn larger than its picture, over its soft shadow; the same
/// picture tinted and half clear, and turned; a half-clear panel over another; and a triangle shaded from clear at
/// one corner to half clear at the others; all of it moved by `screen`.
const DrawList& SoftOverAPan(DrawList& list, Vec2i offset, Vec2i screen = {}) {
    list.Reset({320, 240});
    list.SetView(Affine(), offset);
    for (int band = 0; band < 24; ++band) {
        const auto left = static_cast<float>(20 * band - 80);
        list.AddRect({{left, -100}, {left + 20, 340}}, Affine(),
                     {band / 23.0f, 1 - band / 23.0f, 0.3f + band / 40.0f, 1});
    }
    list.AddSprite(Faded(), {{30, 10}, {228, 204}}, Affine(), Color::White());
    list.BeginScreen();
    list.SetView(Affine(), screen);
    list.AddSprite(Faded(), {{14, 12}, {60, 42}}, Affine(), {0, 0, 0, 0.45f});
    list.AddSprite(Faded(), {{10, 16}, {54.5f, 43.3f}}, Affine(), Color::White());
    list.AddSprite(Faded(), {{70, 8}, {101, 31}}, Affine(), {1, 0.6f, 0.3f, 0.8f});
    const float turn = 0.45f;
    list.AddSprite(Faded(), {{-17, -12}, {17, 12}},
                   Affine{{std::cos(turn), std::sin(turn)}, {-std::sin(turn), std::cos(turn)}, {128, 42}},
                   {0.9f, 1, 0.8f, 1});
    list.AddRect({{20, 60}, {90, 100}}, Affine(), {0.1f, 0.1f, 0.4f, 0.5f});
    list.AddRect({{50.5f, 75}, {121, 110.5f}}, Affine(), {0.9f, 0.8f, 0.2f, 0.35f});
    const std::array<Vertex, 3> corners{
        {{{100, 60}, {}, {1, 0, 0, 0}}, {{150, 70}, {}, {0, 1, 0, 0.5f}}, {{130, 112}, {}, {0, 0, 1, 0.6f}}}};
    list.AddTriangles({}, corners, std::array{0, 1, 2}, Affine());
    // So many half-clear squares over one another that what mixes into their pixels is drawn anew instead.
    for (int layer = 0; layer < 10; ++layer) {
        const auto at = static_cast<float>(250 + layer);
        list.AddRect({{at, 150}, {at + 30, 180}}, Affine(), {layer / 9.0f, 0.5f, 1 - layer / 9.0f, 0.3f});
    }
    return list;
}

TEST_F(Drawing, WhatMixesWithAPanningWorldComesOutAsItDoesDrawnWhole) {
    // Each frame that moves the world under the screen mixes the screen's soft pixels with the world anew; every frame
    // must come out as it does drawn whole, one way and back, in uneven steps across the world picture's edges, and
    // after a rest; and again after the screen moved twice while the world pans, each time taking its new place.
    Compositor compositor({320, 240});
    DamageTracker tracker;
    tracker.SetRedrawsEdgeCuts(false);
    DrawList list;
    // Far enough each way that the world picture's edges pass under all of the screen.
    std::vector<Vec2i> offsets{{0, 0}};
    const std::array<Vec2i, 6> steps{{{3, -2}, {9, 6}, {7, 8}, {0, 0}, {8, 3}, {1, 9}}};
    for (int index = 0; index < 48; ++index) {
        const Vec2i step = steps[static_cast<std::size_t>(index) % steps.size()];
        offsets.push_back(offsets.back() + (index < 30 ? step : -step));
    }
    for (std::size_t index = 0; index < offsets.size(); ++index) {
        SCOPED_TRACE(index);
        const Vec2i offset = offsets[index];
        SoftOverAPan(list, offset, index < 20 ? Vec2i{} : index < 34 ? Vec2i{37, 21} : Vec2i{-6, 44});
        compositor.Submit(list, PanBackground, tracker.Compare(list, PanBackground, Affine(), {offset.x, -offset.y}));
        const Bitmap photograph = Compositor::Photograph(list, PanBackground, 320, 240);
        const Bitmap picture = compositor.Picture();
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                ASSERT_EQ(picture.At(x, y), photograph.At(x, y)) << x << ", " << y;
            }
        }
    }
}

TEST_F(Drawing, ALargeSoftPanelBetweenSmallOnesOverAPanningWorldComesOutAsDrawnWhole) {
    // A half-clear panel over a third of a wide window, its mixed pixels many times those of the small one before and
    // after it, each listed anew when the layer is made: every frame must come out as it does drawn whole. In a window
    // put together on one thread, and in one so large that another thread shares the copying.
    constexpr int Width = 1100;
    for (const int height : {400, static_cast<int>(OverlayLayer::SharedPixels / Width) + 1}) {
        SCOPED_TRACE(height);
        Compositor compositor({Width, height});
        DamageTracker tracker;
        tracker.SetRedrawsEdgeCuts(false);
        DrawList list;
        for (int index = 0; index < 18; ++index) {
            SCOPED_TRACE(index);
            const Vec2i offset{3 * index, -2 * index};
            list.Reset({Width, static_cast<float>(height)});
            list.SetView(Affine(), offset);
            for (int band = 0; band < 60; ++band) {
                const auto left = static_cast<float>(20 * band - 120);
                list.AddRect({{left, -100}, {left + 20, static_cast<float>(height) + 100}}, Affine(),
                             {band / 59.0f, 1 - band / 59.0f, 0.4f, 1});
            }
            list.BeginScreen();
            list.SetView(Affine());
            const bool large = index >= 6 && index < 12;
            list.AddRect({{10, 10}, large ? Vec2(440, 330) : Vec2(90, 60)}, Affine(), {0.9f, 0.8f, 0.2f, 0.4f});
            list.AddSprite(Faded(), {{30, 20}, {76, 50}}, Affine(), Color::White());
            compositor.Submit(list, PanBackground,
                              tracker.Compare(list, PanBackground, Affine(), {offset.x, -offset.y}));
            const Bitmap photograph = Compositor::Photograph(list, PanBackground, Width, height);
            ASSERT_TRUE(std::equal(photograph.Data(), photograph.Data() + Width * height, compositor.Picture().Data()));
        }
    }
}

TEST_F(Drawing, OnAnXDisplayAPanHasTheDisplayMoveWhatItShowsAndOnlyTheRestIsSent) {
    // The scene of PanFrame in a window of an X display, read back from the display after each frame. While the
    // display holds the whole window it moves what it shows by each pan; while another window covers some of it, or
    // some of it is off the screen, the frame is sent whole. So both where the window's pixels are shared with the
    // display and where the display shares no memory with the game, as one elsewhere does not.
    for (const bool sharesMemory : {true, false}) {
        SCOPED_TRACE(sharesMemory ? "pixels shared" : "pixels sent");
        const OwnXDisplay display({160, 120}, sharesMemory);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        const Vec2i size{100, 100};
        SDL_Window* window = SDL_CreateWindow("Pan", 0, 0, size.x, size.y, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::optional<Compositor> compositor(std::in_place, *window);
        EXPECT_EQ(compositor->SharesPixels(), sharesMemory);
        SDL_ShowWindow(window);
        // The display's news reaches the compositor as the library reads its events.
        const auto settle = [window] {
            OwnXDisplay::Sync(*window);
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        };
        settle();

        Texture note(Bitmap(8, 8, {0, 90, 200, 255}));
        DamageTracker tracker;
        tracker.SetRedrawsEdgeCuts(false);
        DrawList list;
        Vec2i last{};
        // Each frame shown as drawn whole, where the display shows the window; and whether the display moved it.
        const auto step = [&](const PanStep& at, bool moves, int shownWidth) {
            PanFrame(list, note, at.offset, at.bar, at.tick);
            const FrameDamage damage = tracker.Compare(list, PanBackground, Affine(), {at.offset.x, -at.offset.y});
            const std::uint64_t moved = compositor->MovedOnDisplay();
            compositor->Submit(list, PanBackground, damage);
            const bool pans = at.offset != last;
            last = at.offset;
            EXPECT_EQ(compositor->MovedOnDisplay() - moved, moves && pans ? 1u : 0u);
            const Bitmap photograph = Compositor::Photograph(list, PanBackground, size.x, size.y);
            // Only what is on the screen can be read.
            const Bitmap shown = OwnXDisplay::Shown(*window, {shownWidth, size.y});
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < shownWidth; ++x) {
                    ASSERT_EQ(shown.At(x, y), photograph.At(x, y)) << x << ", " << y;
                }
            }
            // The window's own pixels, which the next frame may move or send, are whole again once the pan has stopped.
            if (!pans) {
                const Bitmap picture = compositor->Picture();
                EXPECT_TRUE(std::equal(photograph.Data(), photograph.Data() + size.x * size.y, picture.Data()));
            }
        };
        const std::vector<PanStep> steps = PanSteps();
        for (std::size_t index = 0; index < steps.size(); ++index) {
            SCOPED_TRACE(index);
            if (index == 6) note.Write(2, 2, Bitmap(4, 4, {250, 250, 0, 255}));
            step(steps[index], index > 0, size.x);
        }
        EXPECT_GE(compositor->MovedOnDisplay(), 10u);

        // Partly covered by a window where nothing composites them, the display cannot move what it does not hold.
        SDL_Window* cover = SDL_CreateWindow("Cover", 60, 0, 100, 120, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
        ASSERT_NE(cover, nullptr) << SDL_GetError();
        settle();
        for (const Vec2i offset : {Vec2i{20, -3}, Vec2i{14, 2}}) {
            SCOPED_TRACE(offset.x);
            step({offset, {1, 1, 1, 0.5f}}, false, 60);
        }
        // Uncovered, the window is drawn whole, as an exposure has it; then the display moves it again.
        SDL_DestroyWindow(cover);
        settle();
        compositor->RedrawAll();
        step({{14, 2}, {1, 1, 1, 0.5f}}, false, size.x);
        step({{9, 6}, {1, 1, 1, 0.5f}}, true, size.x);
        // Some of it off the screen.
        SDL_SetWindowPosition(window, 100, 0);
        settle();
        compositor->RedrawAll();
        step({{9, 6}, {1, 1, 1, 0.5f}}, false, 60);
        step({{4, 1}, {1, 1, 1, 0.5f}}, false, 60);

        compositor.reset();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

TEST_F(Drawing, OnAnXDisplayTheWindowsPixelsAreSharedAndEveryFrameShowsAsDrawn) {
    // A window of an X display whose pixels the display reads as they are sent, all of a frame's areas at once; read
    // back from the display after every frame: while a little square moves over the world and under a half-clear bar,
    // while another window covers some of it, once it has gone, and after the window is made larger and smaller.
    const OwnXDisplay display({200, 160});
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Shared", 0, 0, 100, 100, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::optional<Compositor> compositor(std::in_place, *window);
    EXPECT_TRUE(compositor->SharesPixels());
    SDL_ShowWindow(window);
    // The display tells when it has read what was sent: the compositor's own news, which must wake nothing, while
    // what it tells of the window, as that another covers it, is the window's.
    int told = 0;
    int windowNews = 0;
    const auto settle = [&] {
        OwnXDisplay::Sync(*window);
        SDL_PumpEvents();
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            if (compositor->OwnsEvent(event)) {
                ++told;
            } else if (event.type == SDL_SYSWMEVENT) {
                ++windowNews;
            }
        }
    };
    settle();

    const Color background{0.2f, 0.2f, 0.2f, 1};
    DamageTracker tracker;
    DrawList list;
    int frames = 0;
    // One frame at `size`, with the square `frames` steps on; only `shownWidth` columns are read where another window
    // covers the rest.
    const auto step = [&](Vec2i size, int shownWidth) {
        const Vec2 at(float(4 + 7 * (frames % 11)), float(6 + 5 * (frames % 13)));
        ++frames;
        list.Reset(Vec2(size));
        list.SetView(Affine());
        list.AddRect({{0, 0}, Vec2(size)}, Affine(), {0.1f, 0.6f, 0.2f, 1});
        list.AddRect({{10, 20}, {30, 60}}, Affine(), {1, 0, 0, 1});
        list.AddRect({at, at + Vec2(9, 6)}, Affine(), {0, 0, 1, 1});
        list.BeginScreen();
        list.SetView(Affine());
        list.AddRect({{0, 30}, {float(size.x), 44}}, Affine(), {1, 1, 1, 0.5f});
        list.AddRect({{float(size.x) - 8 - float(frames % 5), 2}, {float(size.x) - 4, 6}}, Affine(), {1, 1, 0, 1});
        const FrameDamage damage = tracker.Compare(list, background, Affine(), {0, 0});
        compositor->Submit(list, background, damage);
        const Bitmap photograph = Compositor::Photograph(list, background, size.x, size.y);
        const Bitmap shown = OwnXDisplay::Shown(*window, {shownWidth, size.y});
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < shownWidth; ++x) {
                ASSERT_EQ(shown.At(x, y), photograph.At(x, y)) << "frame " << frames << " at " << x << ", " << y;
            }
        }
        const Bitmap picture = compositor->Picture();
        ASSERT_EQ(picture.Width(), size.x);
        EXPECT_TRUE(std::equal(photograph.Data(), photograph.Data() + size.x * size.y, picture.Data()));
        const int before = told;
        settle();
        EXPECT_GE(told, before + 1) << "frame " << frames << " was read, and the display said so";
    };
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        step({100, 100}, 100);
    }
    const int newsBefore = windowNews;
    SDL_Window* cover = SDL_CreateWindow("Cover", 60, 0, 100, 120, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    ASSERT_NE(cover, nullptr) << SDL_GetError();
    settle();
    EXPECT_GT(windowNews, newsBefore) << "that the window is covered is not the compositor's";
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        step({100, 100}, 60);
    }
    SDL_DestroyWindow(cover);
    settle();
    // As an exposure has it.
    compositor->RedrawAll();
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        step({100, 100}, 100);
    }
    for (const Vec2i size : {Vec2i{150, 110}, Vec2i{70, 90}}) {
        SCOPED_TRACE(size.x);
        SDL_SetWindowSize(window, size.x, size.y);
        settle();
        for (int index = 0; index < 3; ++index) {
            SCOPED_TRACE(index);
            step(size, size.x);
        }
    }
    EXPECT_TRUE(compositor->SharesPixels());

    compositor.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(Drawing, WhatMovesOverAStillScreenIsDrawnOverWhatLiesBeneathItAsItStands) {
    // A turned hand that taps over a half-clear shade, a picture in memory and the world, with a half-clear stripe
    // over it. Between its taps the batches beneath it split and join, the world changes beneath it, the picture is
    // written to, the shade darkens, the stripe changes, the hand leaps across the screen, and the world pans under it
    // all: once under a shade over most of the screen, which draws each pan frame whole, and once under a small one,
    // which does not, while the hand moves on.
    Texture note(Bitmap(8, 8, {0, 90, 200, 255}));
    static const auto hand = Sprite::FromBitmap([] {
        Bitmap bitmap(10, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 10; ++x)
                bitmap.At(x, y) = {std::uint8_t(24 * x), 250, std::uint8_t(20 * y),
                                   std::uint8_t(x < 2 ? 0 : 60 + 16 * y)};
        return bitmap;
    }());
    struct Look {
        Vec2 hand;
        Vec2i offset{};
        Color under{1, 0, 0, 1};
        float shade = 0.45f;
        Color stripe{1, 1, 1, 0.5f};
        Rect shadeOver{{0, 0}, {100, 85}};
        /// The first of two patches under the hand drawn from the picture, which splits their batch in three.
        bool split = false;
        /// How far the second patch under the hand moved.
        Vec2 patch{};
    };
    const auto frame = [&note](DrawList& list, const Look& look) -> const DrawList& {
        list.Reset({100, 100});
        list.SetView(Affine(), look.offset);
        list.AddRect({{0, 0}, {100, 100}}, Affine(), {0.1f, 0.6f, 0.2f, 1});
        list.AddRect({{55, 30}, {75, 50}}, Affine(), look.under);
        list.AddRect({{14, 58}, {28, 80}}, Affine(), {0.9f, 0.8f, 0.1f, 1});
        list.BeginScreen();
        list.SetView(Affine());
        list.AddRect(look.shadeOver, Affine(), {0.05f, 0.12f, 0.18f, look.shade});
        if (look.split)
            list.AddQuad({.texture = &note}, {{50, 40}, {56, 46}}, {0, 1}, {1, 0}, Affine(), Color::White());
        else
            list.AddRect({{50, 40}, {56, 46}}, Affine(), {0.3f, 0.3f, 0.9f, 0.5f});
        list.AddRect({Vec2(54, 50) + look.patch, Vec2(60, 55) + look.patch}, Affine(), {0.9f, 0.3f, 0.3f, 0.5f});
        list.AddQuad({.texture = &note}, {{58, 38}, {70, 50}}, {0, 1}, {1, 0}, Affine(), Color::White());
        const float turn = 0.6f;
        const Affine turned{{std::cos(turn), std::sin(turn)}, {-std::sin(turn), std::cos(turn)}, look.hand};
        list.AddSprite(*hand, {{0, 0}, {10, 12}}, turned, Color::White());
        list.AddRect({{40, 44}, {100, 48}}, Affine(), look.stripe);
        return list;
    };
    const Color background{0.2f, 0.2f, 0.2f, 1};
    std::vector<Look> looks;
    const auto tap = [&](int steps, Vec2 from, Look look = {}) {
        for (int step = 0; step < steps; ++step) {
            look.hand = from + Vec2(0.37f, -0.83f) * float(step);
            looks.push_back(look);
        }
    };
    tap(4, {60, 40});
    // Batches beneath the hand split and join again, the same items in them.
    tap(3, {60.5f, 39}, {.split = true});
    tap(2, {60.2f, 39.5f});
    tap(1, {61.5f, 36.7f}, {.under = {0, 0, 1, 1}});
    looks.push_back(looks.back());
    const std::size_t rewritten = looks.size() + 1;
    tap(3, {61, 38}, {.under = {0, 0, 1, 1}});
    tap(3, {61, 38}, {.under = {0, 0, 1, 1}, .shade = 0.6f});
    tap(3, {20, 70}, {.under = {0, 0, 1, 1}, .shade = 0.6f});
    for (const Vec2i offset : {Vec2i{3, -2}, Vec2i{4, -3}})
        tap(1, {21, 69}, {.offset = offset, .under = {0, 0, 1, 1}, .shade = 0.6f});
    tap(3, {21.5f, 68}, {.offset = {4, -3}, .under = {0, 0, 1, 1}, .shade = 0.6f});
    tap(4, {60, 40}, {.offset = {4, -3}, .under = {0, 0, 1, 1}, .shade = 0.6f, .stripe = {1, 0, 0, 0.5f}});
    tap(2, {61, 38}, {.offset = {4, -3}, .under = {0, 0, 1, 1}, .shade = 0.6f});
    const Look small{.offset = {4, -3}, .under = {0, 0, 1, 1}, .shade = 0.6f, .shadeOver = {{45, 25}, {85, 60}}};
    tap(3, {61, 38}, small);
    // Beneath the hand as it taps on, the batches split, the shade darkens and goes back to how it was, and a patch
    // moves away and back.
    Look split = small;
    split.split = true;
    tap(4, {61.4f, 37.2f}, split);
    Look darker = split;
    darker.shade = 0.8f;
    tap(2, {61.8f, 36.4f}, darker);
    tap(3, {62.2f, 35.6f}, split);
    Look moved = split;
    moved.patch = {-3, -4};
    tap(2, {62.6f, 34.8f}, moved);
    tap(2, {63, 34}, split);
    tap(2, {61, 38}, small);
    const std::size_t panned = looks.size();
    for (const Vec2i offset : {Vec2i{5, -3}, Vec2i{6, -5}, Vec2i{6, -5}}) {
        Look look = small;
        look.offset = offset;
        tap(1, looks.back().hand + Vec2(0.37f, -0.83f), look);
    }
    // The world changes in a frame drawn whole, nothing does in the next, and then the hand moves on.
    tap(3, looks.back().hand + Vec2(0.37f, -0.83f), looks.back());
    Look changed = looks.back();
    changed.under = {1, 0, 0, 1};
    const std::size_t whole = looks.size();
    looks.push_back(changed);
    looks.push_back(changed);
    tap(2, changed.hand + Vec2(0.37f, -0.83f), changed);
    // The picture is written to as the world changes beneath the hand, in the same frame.
    tap(2, looks.back().hand + Vec2(0.37f, -0.83f), changed);
    Look both = changed;
    both.under = {0, 1, 0, 1};
    const std::size_t written = looks.size();
    tap(3, looks.back().hand + Vec2(0.37f, -0.83f), both);
    Compositor compositor({100, 100});
    DamageTracker tracker;
    tracker.SetRedrawsEdgeCuts(false);
    DrawList list;
    for (std::size_t index = 0; index < looks.size(); ++index) {
        SCOPED_TRACE(index);
        if (index == rewritten) note.Write(1, 1, Bitmap(3, 3, {250, 250, 0, 255}));
        if (index == written) note.Write(4, 4, Bitmap(2, 2, {250, 0, 250, 255}));
        const Look& look = looks[index];
        frame(list, look);
        const FrameDamage damage = tracker.Compare(list, background, Affine(), {look.offset.x, -look.offset.y});
        if (index == panned) EXPECT_FALSE(damage.full) << "the small shade's pan moves the frame";
        compositor.Submit(list, background, index == whole ? FrameDamage{} : damage);
        const Bitmap photograph = Compositor::Photograph(list, background, 100, 100);
        EXPECT_TRUE(std::equal(photograph.Data(), photograph.Data() + 100 * 100, compositor.Picture().Data()));
    }
}

TEST_F(Drawing, WhatWalksInAStillWorldIsDrawnOverWhatLiesBeneathItAsItStands) {
    // Over a ground of shaded triangles and a picture, a half-clear walker goes behind a house, across the edges of
    // the tiles kept beneath it and out in front of the house, drawn over it, while a sign sways beside it and a bar
    // and a button of the screen lie over them. The world pans and zooms under them; a patch of ground changes colour
    // and then another is laid beneath them; something of the ground moves in frame after frame, and a picture of it
    // in memory is written to; and a cart rolls in front of it all.
    const Vec2i size{150, 110};
    const auto picture = [](int width, int height, auto texel) {
        Bitmap bitmap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bitmap.At(x, y) = texel(x, y);
        return Sprite::FromBitmap(std::move(bitmap));
    };
    static const auto ground = picture(16, 16, [](int x, int y) {
        return Pixel{std::uint8_t(90 + 8 * x), std::uint8_t(140 + 5 * y), 60, 255};
    });
    static const auto house = picture(20, 24, [](int x, int y) {
        return Pixel{200, std::uint8_t(40 + 6 * y), std::uint8_t(10 * x), std::uint8_t(y < 4 && x < 6 ? 0 : 255)};
    });
    static const auto walker = picture(7, 11, [](int x, int y) {
        return Pixel{std::uint8_t(30 * x), 30, std::uint8_t(20 * y), std::uint8_t(x == 0 ? 0 : 90 + 15 * y)};
    });
    static const auto sign = picture(12, 9, [](int x, int y) {
        return Pixel{250, 250, std::uint8_t(25 * y), std::uint8_t(x < 2 ? 60 : 255)};
    });
    struct Look {
        Vec2 walker;
        float sway = 0;
        Vec2i offset{};
        float zoom = 1;
        Color patch{0.6f, 0.4f, 0.2f, 1};
        bool laid = false;
        float tuft = 0;
        float cart = -1;
    };
    // Upward from the window's bottom edge, as the list reckons.
    const auto at = [&](float left, float top, float width, float height) {
        return Rect{{left, float(size.y) - top - height}, {left + width, float(size.y) - top}};
    };
    Texture puddle(Bitmap(8, 8, {40, 90, 200, 255}));
    const auto frame = [&](DrawList& list, const Look& look) -> const DrawList& {
        list.Reset(Vec2(size));
        list.SetView(Affine{{look.zoom, 0}, {0, look.zoom}, {0, 0}}, look.offset);
        std::vector<Vertex> corners;
        std::vector<int> indices;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) {
                const float x = 40.0f * float(column) - 10;
                const float y = 40.0f * float(row) - 10;
                const auto first = int(corners.size());
                const Color shade{0.1f * float(column), 0.5f, 0.2f + 0.2f * float(row), 1};
                corners.push_back({{x, y}, {}, shade});
                corners.push_back({{x + 40, y}, {}, {0.3f, 0.6f, 0.1f, 1}});
                corners.push_back({{x + 40, y + 40}, {}, shade});
                corners.push_back({{x, y + 40}, {}, {0.2f, 0.3f, 0.6f, 1}});
                indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            }
        list.AddTriangles({}, corners, indices, Affine());
        list.AddRect(at(30, 60, 50, 20), Affine(), look.patch);
        if (look.laid) list.AddRect(at(90, 20, 30, 50), Affine(), {0.5f, 0.5f, 0.5f, 1});
        list.AddQuad({.texture = &puddle}, at(75, 68, 8, 8), {0, 1}, {1, 0}, Affine(), Color::White());
        list.AddSprite(*ground, at(50, 10, 40, 30), Affine(), {1, 1, 1, 0.8f});
        list.AddSprite(*ground, at(85 + look.tuft, 80, 10, 10), Affine(), Color::White());
        // Drawn from back to front: the walker behind the house until its feet come below the house's.
        const Rect home = at(70, 35, 20, 24);
        const Rect walking = at(look.walker.x, look.walker.y, 7, 11);
        const bool behind = look.walker.y + 11 < 59;
        if (behind) list.AddSprite(*walker, walking, Affine(), Color::White());
        list.AddSprite(*house, home, Affine(), Color::White());
        if (!behind) list.AddSprite(*walker, walking, Affine(), Color::White());
        list.AddSprite(*sign, at(100, 62 - 3 * look.sway, 12, 9 + 3 * look.sway), Affine(), Color::White());
        if (look.cart >= 0) list.AddSprite(*ground, at(look.cart, 66, 9, 6), Affine(), {1, 0.7f, 0.7f, 1});
        list.BeginScreen();
        list.SetView(Affine());
        list.AddRect(at(0, 0, 150, 12), Affine(), {1, 1, 1, 0.5f});
        list.AddRect(at(60, 44, 14, 10), Affine(), {0.2f, 0.2f, 0.8f, 1});
        return list;
    };
    std::vector<Look> looks;
    Look look{.walker = {40, 20}};
    const auto walk = [&](int steps, Vec2 step) {
        for (int index = 0; index < steps; ++index) {
            look.walker += step;
            look.sway = float(looks.size() % 4) / 3;
            looks.push_back(look);
        }
    };
    // Behind the house and across the tiles' edges at 64 pixels each way.
    walk(14, {2, 1.5f});
    // Panned, and still again.
    for (const Vec2i offset : {Vec2i{3, -2}, Vec2i{5, 1}}) {
        look.offset = offset;
        walk(1, {1, 1});
    }
    walk(4, {1, 1.5f});
    // Zoomed, and still again.
    look.zoom = 1.25f;
    walk(1, {0, 1});
    walk(4, {-1, 1});
    look.zoom = 1;
    walk(1, {0, 1});
    walk(3, {-1, 1});
    // Something of the ground moves in frame after frame, then rests.
    for (int step = 1; step <= 3; ++step) {
        look.tuft = 5 * float(step);
        walk(1, {1, 0.5f});
    }
    walk(3, {-1, 0.5f});
    // A picture of the ground in memory is written to.
    const std::size_t written = looks.size();
    walk(2, {1, 0.5f});
    // The ground beneath changes colour, then more of it is laid, while the walker comes out in front of the house.
    look.patch = {0.7f, 0.2f, 0.5f, 1};
    walk(1, {1, 1});
    walk(2, {1, 1});
    look.laid = true;
    walk(1, {1, 1});
    walk(4, {1, 1.5f});
    // A cart rolls along the ground in front of it all.
    for (int step = 0; step < 5; ++step) {
        look.cart = 20 + 3 * float(step);
        walk(1, {1, 0});
    }
    const Color background{0.2f, 0.2f, 0.2f, 1};
    Compositor compositor(size);
    DamageTracker tracker;
    tracker.SetRedrawsEdgeCuts(false);
    DrawList list;
    for (std::size_t index = 0; index < looks.size(); ++index) {
        SCOPED_TRACE(index);
        if (index == written) puddle.Write(2, 3, Bitmap(3, 3, {250, 250, 0, 255}));
        const Look& each = looks[index];
        frame(list, each);
        const FrameDamage damage = tracker.Compare(list, background, Affine{{each.zoom, 0}, {0, each.zoom}, {0, 0}},
                                                   {each.offset.x, -each.offset.y});
        compositor.Submit(list, background, damage);
        const Bitmap photograph = Compositor::Photograph(list, background, size.x, size.y);
        const Bitmap drawn = compositor.Picture();
        ASSERT_TRUE(std::equal(photograph.Data(), photograph.Data() + size.x * size.y, drawn.Data()));
    }
}

TEST_F(Drawing, AWalkerThatGoesOnAndOnLeavesTheTilesLongUnusedForThoseItComesTo) {
    // In a window of more tiles than are kept, one walker steps and then stands while a sign sways in every frame
    // and another walker goes to and fro through row after row, to tiles it has not been to, until what is kept is
    // full; then both step in the same frame: the tiles long unused give way to those the second comes to, but not
    // the first walker's, which serves in that frame.
    const Vec2i size{320, 256};
    static const auto walker = Sprite::FromBitmap([] {
        Bitmap bitmap(9, 13);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 9; ++x)
                bitmap.At(x, y) = {std::uint8_t(25 * x), 60, std::uint8_t(18 * y),
                                   std::uint8_t(x == 0 ? 0 : 100 + 10 * y)};
        return bitmap;
    }());
    constexpr int Stands = 3;
    constexpr int StepsAgain = 130;
    const auto frame = [&](DrawList& list, int step) -> const DrawList& {
        list.Reset(Vec2(size));
        list.SetView(Affine());
        std::vector<Vertex> corners;
        std::vector<int> indices;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 6; ++column) {
                const float x = 60.0f * float(column);
                const float y = 60.0f * float(row);
                const auto first = int(corners.size());
                corners.push_back({{x, y}, {}, {0.1f * float(column), 0.6f, 0.1f * float(row), 1}});
                corners.push_back({{x + 60, y}, {}, {0.4f, 0.5f, 0.2f, 1}});
                corners.push_back({{x + 60, y + 60}, {}, {0.2f, 0.2f, 0.7f, 1}});
                corners.push_back({{x, y + 60}, {}, {0.7f, 0.3f, 0.3f, 1}});
                indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            }
        list.AddTriangles({}, corners, indices, Affine());
        // Upward from the bottom edge: the first walker near the top left corner.
        const float first = 10 + 3 * float(std::min(step, Stands) + std::max(step - StepsAgain + 1, 0));
        list.AddSprite(*walker, {{first, 236}, {first + 9, 249}}, Affine(), Color::White());
        const int along = 7 * step;
        const int row = std::min(along / 330, 2);
        const int across = std::min(along - 330 * row, 311);
        const float x = float(row % 2 == 0 ? across : 311 - across);
        const float y = 170 - 64 * float(row);
        list.AddSprite(*walker, {{x, y}, {x + 9, y + 13}}, Affine(), Color::White());
        list.AddRect({{290, 236}, {306, 246 + float(step % 3)}}, Affine(), {1, 0.9f, 0.2f, 0.8f});
        list.BeginScreen();
        list.SetView(Affine());
        list.AddRect({{0, 0}, {320, 4}}, Affine(), {1, 1, 1, 0.5f});
        return list;
    };
    const Color background{0.2f, 0.2f, 0.2f, 1};
    Compositor compositor(size);
    DamageTracker tracker;
    tracker.SetRedrawsEdgeCuts(false);
    DrawList list;
    for (int step = 0; step <= StepsAgain + 4; ++step) {
        SCOPED_TRACE(step);
        frame(list, step);
        compositor.Submit(list, background, tracker.Compare(list, background, Affine(), {}));
        const Bitmap photograph = Compositor::Photograph(list, background, size.x, size.y);
        const Bitmap drawn = compositor.Picture();
        ASSERT_TRUE(std::equal(photograph.Data(), photograph.Data() + size.x * size.y, drawn.Data()));
    }
}

TEST_F(Drawing, ASoftFrameNotYetSentWhenTheWindowChangesSizeIsNotSentOverTheNewPicture) {
    const auto frame = [](DrawList& list, Vec2i size, float zoom) -> const DrawList& {
        return ZoomedUnderABar(list, size, zoom, {}, {{{{7, 9}, {41, 50}}, {1, 0, 0, 1}}}, 60);
    };
    const Color background{0.2f, 0.2f, 0.2f, 1};
    SentFrames window({101, 99});
    Compositor compositor(window.Window());
    DamageTracker tracker;
    DrawList list;
    // Zoomed, then zoomed on in a smaller window, then left to rest there.
    std::vector<Bitmap> drawn;
    for (int step = 0; step < 4 + Compositor::SoftFramesAtRest + 2; ++step) {
        const Vec2i size = step < 2 ? Vec2i{101, 99} : Vec2i{80, 70};
        if (step == 2) SDL_SetWindowSize(&window.Window(), size.x, size.y);
        const float zoom = 1 + 0.1f * static_cast<float>(std::min(step, 3));
        frame(list, size, zoom);
        if (compositor.Submit(list, background,
                              tracker.Compare(list, background, Affine{{zoom, 0}, {0, zoom}, {0, 0}}, {})))
            drawn.push_back(compositor.Picture());
    }
    // What was sent is what was drawn, in turn, but for the frame that the old picture held.
    const std::vector<Bitmap> sent = window.Frames();
    ASSERT_EQ(sent.size() + 1, drawn.size());
    ASSERT_EQ(sent.front().Width(), 101);
    for (std::size_t index = 1; index < sent.size(); ++index) {
        ASSERT_EQ(sent[index].Width(), 80) << index;
        EXPECT_TRUE(std::equal(drawn[index + 1].Data(), drawn[index + 1].Data() + 80 * 70, sent[index].Data()))
            << "frame " << index << " was not sent as it was drawn";
    }
}

TEST_F(Drawing, WhileTheWheelTurnsTheWorldIsDrawnSoftUnderASharpScreenAndSharpOnceItHasRested) {
    const auto frame = [](DrawList& list, float zoom, Vec2i offset) -> const DrawList& {
        return ZoomedUnderABar(list, {101, 99}, zoom, offset,
                               {{{{7, 9}, {41, 50}}, {1, 0, 0, 1}},
                                {{{45, 30}, {77, 71}}, {0, 0, 1, 1}},
                                {{{20, 55}, {60, 75}}, {0, 1, 0, 0.5f}}},
                               101);
    };
    const Color background{0.2f, 0.2f, 0.2f, 1};
    const Vec2i size{101, 99};
    // Where the picture is the same colour two pixels every way, softening leaves it as it is.
    const auto flat = [&](const Bitmap& picture, int x, int y) {
        for (int down = -2; down <= 2; ++down)
            for (int across = -2; across <= 2; ++across) {
                const int u = std::clamp(x + across, 0, size.x - 1);
                const int v = std::clamp(y + down, 0, size.y - 1);
                if (!(picture.At(u, v) == picture.At(x, y))) return false;
            }
        return true;
    };
    // Panned, zoomed twice, a pause shorter than the rest that sharpens it and a pan within it, zoomed again, left to
    // rest, and panned again: the world under the screen, not held through the zoom, is drawn anew for the pan.
    struct Step {
        float zoom;
        bool soft;
        Vec2i offset{};
    };
    std::vector<Step> frames{{1.0f, false},          {1.0f, false, {3, 2}},  {1.1f, true},         {1.25f, true},
                             {1.25f, true, {4, -2}}, {1.25f, true, {4, -2}}, {1.3f, true, {4, -2}}};
    for (int rest = 0; rest < Compositor::SoftFramesAtRest; ++rest) frames.push_back({1.3f, true, {4, -2}});
    // The last soft frame changes, and so waits to be sent until the sharp one begins.
    frames.back().offset = {5, -2};
    frames.insert(frames.end(), {{1.3f, false, {4, -2}}, {1.3f, false, {4, -3}}, {1.3f, false, {9, 2}}});
    // In memory, and in a window, where a soft frame is sent while the next is drawn: each frame the window is sent
    // must be whole and the one drawn, however late it goes.
    for (const bool inWindow : {false, true}) {
        SCOPED_TRACE(inWindow ? "in a window" : "in memory");
        std::optional<SentFrames> window;
        std::optional<Compositor> compositor;
        if (inWindow) {
            window.emplace(size);
            compositor.emplace(window->Window());
            compositor->SendPansLate(true);
        } else {
            compositor.emplace(size);
            compositor->SoftenZooms(true);
        }
        DamageTracker tracker;
        tracker.SetRedrawsEdgeCuts(false);
        DrawList list;
        std::vector<Bitmap> drawn;
        for (std::size_t index = 0; index < frames.size(); ++index) {
            const auto [zoom, soft, offset] = frames[index];
            SCOPED_TRACE(index);
            frame(list, zoom, offset);
            const FrameDamage damage =
                tracker.Compare(list, background, Affine{{zoom, 0}, {0, zoom}, {0, 0}}, {offset.x, -offset.y});
            const bool shown = compositor->Submit(list, background, damage);
            const Bitmap picture = compositor->Picture();
            if (shown) drawn.push_back(picture);
            // Only the frame just drawn may wait for the next, and a soft one does; a frame that draws nothing sends
            // it.
            if (inWindow) {
                EXPECT_LE(window->Count(), drawn.size());
                EXPECT_GE(window->Count() + (shown ? 1 : 0), drawn.size());
                if (shown && soft) EXPECT_EQ(window->Count() + 1, drawn.size());
            }
            const Bitmap photograph = Compositor::Photograph(list, background, size.x, size.y);
            EXPECT_EQ(compositor->IsSoft(), soft);
            if (!soft) {
                EXPECT_TRUE(std::equal(photograph.Data(), photograph.Data() + size.x * size.y, picture.Data()));
                continue;
            }
            int differing = 0;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x) {
                    const bool under = y >= size.y - 52 && y < size.y - 40;
                    if (under || flat(photograph, x, y))
                        EXPECT_EQ(picture.At(x, y), photograph.At(x, y)) << x << ", " << y;
                    differing += picture.At(x, y) == photograph.At(x, y) ? 0 : 1;
                }
            EXPECT_GT(differing, 0) << "the world should be drawn soft";
        }
        if (!inWindow) continue;
        const auto [zoom, soft, offset] = frames.back();
        EXPECT_FALSE(compositor->Submit(
            list, background,
            tracker.Compare(list, background, Affine{{zoom, 0}, {0, zoom}, {0, 0}}, {offset.x, -offset.y})));
        const std::vector<Bitmap> sent = window->Frames();
        ASSERT_EQ(sent.size(), drawn.size()) << "each frame drawn is sent once";
        for (std::size_t index = 0; index < sent.size(); ++index) {
            ASSERT_EQ(sent[index].Width(), size.x);
            EXPECT_TRUE(std::equal(drawn[index].Data(), drawn[index].Data() + size.x * size.y, sent[index].Data()))
                << "frame " << index << " was not sent as it was drawn";
        }
    }
}

TEST_F(Drawing, TheEnginesOwnDrawingCoversEachPixelOnceAndBlendsStraightAlpha) {
    DrawList list;
    list.Reset({100, 100});
    // A turned square of two triangles, which share a diagonal.
    const std::array<Vertex, 4> corners{{{{50, 10}}, {{90, 50}}, {{50, 90}}, {{10, 50}}}};
    list.AddTriangles({}, corners, std::array{0, 1, 2, 0, 2, 3}, Affine(), {1, 0, 0, 0.5f});
    const Bitmap picture = Compositor::Photograph(list, {0, 0, 1, 1}, 100, 100);
    for (int y = 12; y < 88; ++y) {
        const int reach = 38 - std::abs(50 - y);
        for (int x = 50 - reach; x < 50 + reach; ++x)
            ASSERT_EQ(picture.At(x, y), (Pixel{128, 0, 127, 255})) << x << ", " << y;
    }
    EXPECT_EQ(picture.At(5, 5), (Pixel{0, 0, 255, 255}));
}

} // namespace
} // namespace Mevo
