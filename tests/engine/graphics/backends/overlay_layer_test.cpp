// What is drawn over the world is kept while it stays as it was, and the frame is put together from it and the world.
#include "engine/graphics/backends/compositor.h"
#include "engine/graphics/backends/overlay_layer.h"
#include "engine/graphics/pictures/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace Mevo {
namespace {

constexpr int Side = 100;
const Color Background{0.2f, 0.2f, 0.2f, 1};

/// A world of two squares under a screen of a large picture in memory, of which it shows only the top left quarter,
/// an opaque panel, and a small square at `spot` that hides part of the panel.
struct Screen {
    Texture page{Bitmap(64, 64, {0, 90, 200, 255})};
    PackedPicture packed = PackedPicture::From(page.Pixels());
    DrawList list;
    std::vector<const PackedPicture*> pages;

    Screen& Draw(Vec2 spot) {
        list.Reset({Side, Side});
        list.SetView(Affine());
        list.AddRect({{10, 10}, {40, 50}}, Affine(), {1, 0, 0, 1});
        list.AddRect({{50, 45}, {90, 95}}, Affine(), {0, 0, 1, 1});
        list.BeginScreen();
        list.SetView(Affine());
        list.AddQuad({.texture = &page}, {{5, 55}, {45, 95}}, {0, 0.5f}, {0.5f, 0}, Affine(), {1, 1, 1, 1});
        list.AddRect({{55, 5}, {95, 30}}, Affine(), {0, 1, 0, 1});
        list.AddRect({spot, spot + Vec2(6, 6)}, Affine(), {1, 1, 0, 1});
        pages.clear();
        for (const DrawList::Batch& batch : list.Batches()) pages.push_back(batch.paint.texture ? &packed : nullptr);
        return *this;
    }
    Blitter::Part World() const { return {&list, 0, list.WorldBatches(), pages}; }
    Blitter::Part Over() const {
        return {&list, list.WorldBatches(), list.Batches().size() - list.WorldBatches(),
                std::span(pages).subspan(list.WorldBatches())};
    }
    void Write(const PixelRect& where, Pixel colour) {
        page.Write(where.x, where.y, Bitmap(where.width, where.height, colour));
        packed.Update(page.Pixels(), where, false);
    }
};

struct Frames {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(Side * Side);
    std::vector<std::uint32_t> worldPixels = std::vector<std::uint32_t>(Side * Side);
    FrameView frame{pixels.data(), Side, Side, Side};
    FrameView world{worldPixels.data(), Side, Side, Side};
    Blitter blitter{1};
    OverlayLayer layer;

    /// As the compositor puts a frame together over a moved world, only `within` if given: true where the layer held.
    bool Compose(Screen& screen, std::span<const PixelRect> within = {}) {
        const PixelRect whole{0, 0, Side, Side};
        const Blitter::Part alone = screen.World();
        blitter.Draw(std::span(&alone, 1), ToPixel(Background), world, std::span(&whole, 1));
        if (!layer.Take(blitter, screen.Over(), frame)) return false;
        const std::array parts{screen.World(), screen.Over()};
        layer.Compose(
            frame, world, {}, [&] { blitter.Draw(parts, ToPixel(Background), frame, layer.Mixed()); }, within);
        blitter.Draw(parts, ToPixel(Background), frame, layer.Changed());
        return true;
    }
    bool AsDrawnWhole(const DrawList& list) const {
        const Bitmap photograph = Compositor::Photograph(list, Background, Side, Side);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x)
                if (photograph.At(x, y) !=
                    Unpack(pixels[(static_cast<std::size_t>(y) * Side) + static_cast<std::size_t>(x)]))
                    return false;
        return true;
    }
    static Pixel Unpack(std::uint32_t word) {
        return {std::uint8_t(word >> 16), std::uint8_t(word >> 8), std::uint8_t(word), 255};
    }
};

TEST(OverlayLayer, AnItemReadsWhereverAWriteChangesWhatItDraws) {
    // Part of the page's middle, from no whole texel, stretched, so that filtering reads past the texels it shows.
    Texture page(Bitmap(64, 64, {0, 90, 200, 255}));
    DrawList list;
    list.Reset({Side, Side});
    list.SetView(Affine());
    list.AddQuad({.texture = &page}, {{10, 10}, {90, 90}}, Vec2(20.3f, 43.6f) / 64.0f, Vec2(43.7f, 20.4f) / 64.0f,
                 Affine(), {1, 1, 1, 1});
    const Bitmap before = Compositor::Photograph(list, Background, Side, Side);
    int read = 0;
    for (int y = 14; y < 50; ++y)
        for (int x = 14; x < 50; ++x) {
            const std::size_t since = page.Writes().size();
            page.Write(x, y, Bitmap(1, 1, {250, 250, 0, 255}));
            const Bitmap after = Compositor::Photograph(list, Background, Side, Side);
            const bool changed = !std::equal(before.Data(), before.Data() + (Side * Side), after.Data());
            read += changed ? 1 : 0;
            if (changed) EXPECT_TRUE(ReadsWritten(list, list.Items().front(), since)) << x << ", " << y;
            page.Write(x, y, Bitmap(1, 1, {0, 90, 200, 255}));
        }
    EXPECT_GT(read, 24 * 24) << "the texels it shows, and those that filtering reads";
}

TEST(OverlayLayer, APictureInMemoryWrittenWhereNoItemReadsItLeavesTheLayerAsItIs) {
    struct Case {
        const char* what;
        PixelRect write;
        bool held;
    };
    // The picture covers 1,600 pixels of the screen, more than the layer draws anew in each frame.
    for (const auto& [what, write, held] :
         {Case{"where it is not shown", {40, 40, 10, 10}, true}, Case{"beside what it shows", {34, 0, 10, 10}, true},
          Case{"where it is shown", {20, 20, 4, 4}, false},
          Case{"just past it, which filtering reads", {32, 5, 4, 4}, false}}) {
        SCOPED_TRACE(what);
        Screen screen;
        Frames frames;
        EXPECT_FALSE(frames.Compose(screen.Draw({70, 70}))) << "made once it has stayed for a frame";
        ASSERT_TRUE(frames.Compose(screen.Draw({70, 70})));
        screen.Write(write, {250, 250, 0, 255});
        EXPECT_EQ(frames.Compose(screen.Draw({70, 70})), held);
        if (held) {
            EXPECT_TRUE(frames.layer.Changed().empty());
            EXPECT_TRUE(frames.AsDrawnWhole(screen.list));
        }
    }
}

TEST(OverlayLayer, WhatHidesTheWorldIsCopiedAgainOnlyWhereSomethingWasDrawnOverIt) {
    Screen screen;
    Frames frames;
    frames.Compose(screen.Draw({70, 70}));
    ASSERT_TRUE(frames.Compose(screen.Draw({70, 70})));
    ASSERT_TRUE(frames.AsDrawnWhole(screen.list));
    // The small square moves onto the panel, where it is drawn anew over what the layer put there, and stays.
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(frames.Compose(screen.Draw({60, 10})));
        EXPECT_FALSE(frames.layer.Changed().empty());
        EXPECT_TRUE(frames.AsDrawnWhole(screen.list));
    }
    // The panel's pixels away from it are not copied again: a mark left there stays.
    std::uint32_t& mark = frames.pixels[(std::size_t{80} * Side) + 90];
    const std::uint32_t panel = mark;
    ASSERT_EQ(panel & 0xFFFFFF, 0x00FF00u);
    mark = 0x123456;
    ASSERT_TRUE(frames.Compose(screen.Draw({60, 10})));
    EXPECT_EQ(mark, 0x123456u);
    mark = panel;
    // It goes back to where the layer has it: the panel is copied again where it was drawn over.
    ASSERT_TRUE(frames.Compose(screen.Draw({70, 70})));
    EXPECT_TRUE(frames.layer.Changed().empty());
    EXPECT_TRUE(frames.AsDrawnWhole(screen.list));
}

TEST(OverlayLayer, WhatHidesTheWorldIsCopiedAgainWhereverTheFrameMayHoldOtherPixels) {
    const PixelRect top{0, 0, Side, Side / 2};
    const PixelRect bottom{0, Side / 2, Side, Side / 2};
    struct Case {
        const char* what;
        std::function<void(Frames&, Screen&)> then;
    };
    for (const auto& [what, then] : {
             Case{"drawn otherwise since", [](Frames& frames, Screen&) { frames.layer.Overdrawn(); }},
             Case{"another frame of the same size",
                  [](Frames& frames, Screen&) {
                      std::vector<std::uint32_t> other(Side * Side, 0x123456);
                      frames.pixels.swap(other);
                      frames.frame.pixels = frames.pixels.data();
                  }},
             Case{"drawn otherwise, then put together in part before the rest",
                  [&](Frames& frames, Screen& screen) {
                      frames.layer.Overdrawn();
                      ASSERT_TRUE(frames.Compose(screen.Draw({70, 70}), std::span(&top, 1)));
                      frames.Compose(screen.Draw({70, 70}), std::span(&bottom, 1));
                  }},
         }) {
        SCOPED_TRACE(what);
        Screen screen;
        Frames frames;
        frames.Compose(screen.Draw({70, 70}));
        ASSERT_TRUE(frames.Compose(screen.Draw({70, 70})));
        // A pixel of the panel, which hides the world, that the frame no longer holds as the layer has it.
        frames.pixels[(std::size_t{80} * Side) + 90] = 0x123456;
        then(frames, screen);
        ASSERT_TRUE(frames.Compose(screen.Draw({70, 70})));
        EXPECT_TRUE(frames.AsDrawnWhole(screen.list));
    }
}

} // namespace
} // namespace Mevo
