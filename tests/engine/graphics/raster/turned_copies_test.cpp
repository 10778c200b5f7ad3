// A turned quad that only moves by whole pixels is drawn from a picture kept of it, and comes out as drawn anew; any
// change to what decides its pixels draws it anew.
#include "engine/graphics/raster/blitter.h"

#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

namespace Mevo {
namespace {

constexpr int Width = 120;
constexpr int Height = 90;
constexpr Pixel Background{10, 20, 30, 255};

/// Shaded across and down, with clear and translucent texels, of `shade` in blue.
Bitmap Picture(std::uint8_t shade) {
    Bitmap bitmap(40, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x)
            bitmap.At(x, y) = {static_cast<std::uint8_t>(6 * x), static_cast<std::uint8_t>(8 * y), shade,
                               static_cast<std::uint8_t>((x + y) % 7 == 0 ? 0
                                                         : x % 5 == 0     ? 120
                                                                          : 255)};
    return bitmap;
}

/// What decides a hand's pixels.
struct Hand {
    Vec2 place{50, 40};
    float turn = 0.45f;
    Vec2 size{34, 26};
    Color colour{1, 1, 1, 1};
    Vec2 uvMin{0.05f, 0.1f};
    Vec2 uvMax{0.95f, 0.9f};
};

/// Turned hands over an upright picture, the hands from `pages[1]`.
DrawList Scene(std::span<const Hand> hands) {
    DrawList list;
    list.Reset({Width, Height});
    list.AddQuad({.opaque = true}, {{0, 0}, {Width, Height}}, {0, 1}, {1, 0}, Affine(), {1, 1, 1, 1});
    for (const Hand& hand : hands) {
        const Affine toWorld{
            {std::cos(hand.turn), std::sin(hand.turn)}, {-std::sin(hand.turn), std::cos(hand.turn)}, hand.place};
        list.AddQuad({}, {-hand.size / 2.0f, hand.size / 2.0f}, hand.uvMin, hand.uvMax, toWorld, hand.colour);
    }
    return list;
}

DrawList Scene(const Hand& hand) {
    return Scene(std::span(&hand, 1));
}

using Frame = std::vector<std::uint32_t>;

Frame Draw(Blitter& blitter, const DrawList& list, std::array<const PackedPicture*, 2> pages,
           std::span<const PixelRect> areas, Frame frame = Frame(Width * Height)) {
    blitter.Draw(list, pages, Background, {frame.data(), Width, Height, Width}, areas);
    for (std::uint32_t& pixel : frame) pixel &= 0xFFFFFF;
    return frame;
}

/// As a blitter that has kept nothing draws it whole.
Frame Anew(const DrawList& list, std::array<const PackedPicture*, 2> pages) {
    Blitter fresh(1);
    const PixelRect all{0, 0, Width, Height};
    return Draw(fresh, list, pages, std::span(&all, 1));
}

class TurnedCopies : public testing::Test {
protected:
    PackedPicture under = PackedPicture::From(Picture(200));
    PackedPicture page = PackedPicture::From(Picture(90));
    std::unique_ptr<Blitter> blitter = std::make_unique<Blitter>(1);
    Blitter& kept = *blitter;
    const PixelRect all{0, 0, Width, Height};

    /// Draws the hand whole with `into`, the kept blitter unless said, and checks it against the frame drawn anew.
    void Check(const Hand& hand, const PackedPicture& from, const std::string& what, Blitter* into = nullptr) {
        const DrawList list = Scene(hand);
        EXPECT_EQ(Draw(into != nullptr ? *into : kept, list, {&under, &from}, std::span(&all, 1)),
                  Anew(list, {&under, &from}))
            << what;
    }
};

TEST_F(TurnedCopies, AHandThatMovesByWholePixelsIsCopiedAsItWouldBeDrawnAnew) {
    Hand hand;
    Check(hand, page, "first");
    Check(hand, page, "second");
    ASSERT_EQ(kept.TurnedCopiesKept(), 1U);
    // Moved by whole pixels each way, over the window's edges, and drawn only where it was and is, as damage is.
    Frame frame = Draw(kept, Scene(hand), {&under, &page}, std::span(&all, 1));
    for (const Vec2 by : {Vec2{3, -2}, Vec2{-7, 11}, Vec2{-48, 0}, Vec2{0, -38}, Vec2{60, 45}}) {
        const Hand moved{.place = hand.place + by};
        const DrawList list = Scene(moved);
        const PixelRect damage = PixelRect{10, 5, 90, 70};
        frame = Draw(kept, list, {&under, &page}, std::span(&damage, 1), frame);
        const Frame whole = Anew(list, {&under, &page});
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const auto at = (static_cast<std::size_t>(y) * Width) + static_cast<std::size_t>(x);
                const bool damaged = x >= damage.x && x < damage.Right() && y >= damage.y && y < damage.Bottom();
                if (damaged) ASSERT_EQ(frame[at], whole[at]) << by.x << ", " << by.y << " at " << x << ", " << y;
            }
        frame = Draw(kept, list, {&under, &page}, std::span(&all, 1));
        ASSERT_EQ(frame, whole) << by.x << ", " << by.y;
    }
    EXPECT_EQ(kept.TurnedCopiesKept(), 1U);
}

TEST_F(TurnedCopies, WhatChangesAHandsPixelsDrawsItAnew) {
    PackedPicture other = PackedPicture::From(Picture(30));
    PackedPicture written = PackedPicture::From(Picture(90));
    const std::vector<std::tuple<std::string, Hand, PackedPicture*, std::function<void()>>> changes{
        {"picture", Hand{.uvMin = {0.1f, 0.1f}}, &page, {}},
        {"turn", Hand{.turn = 0.5f}, &page, {}},
        {"size", Hand{.size = {34, 27}}, &page, {}},
        {"colour", Hand{.colour = {1, 0.8f, 1, 0.9f}}, &page, {}},
        {"page", Hand{}, &other, {}},
        {"page written", Hand{}, &written,
         [&] {
             written.Update(Picture(160), {0, 0, 40, 32}, false);
         }},
        {"half a pixel", Hand{.place = {50.5f, 40}}, &page, {}},
    };
    for (const auto& [what, changed, from, write] : changes) {
        Blitter own(1);
        const PackedPicture& before = write ? *from : page;
        Check(Hand{}, before, what + ", before", &own);
        Check(Hand{}, before, what + ", before again", &own);
        ASSERT_EQ(own.TurnedCopiesKept(), 1U) << what;
        if (write) write();
        Check(changed, *from, what, &own);
        Check(changed, *from, what + ", again", &own);
        Check(changed, *from, what + ", a third time", &own);
    }
}

TEST_F(TurnedCopies, MoreHandsInADrawThanCopiesAreKeptComeOutAsDrawnAnew) {
    // Six turned alike in each draw, more than are kept: a copy that this draw reads stays while another is made.
    std::vector<Hand> hands;
    for (int each = 0; each < 6; ++each)
        hands.push_back({.place = {float(20 + 16 * each), float(25 + 8 * each)}, .turn = 0.3f + 0.2f * float(each)});
    const DrawList list = Scene(hands);
    for (int draw = 0; draw < 4; ++draw)
        ASSERT_EQ(Draw(kept, list, {&under, &page}, std::span(&all, 1)), Anew(list, {&under, &page})) << draw;
    EXPECT_GT(kept.TurnedCopiesKept(), 0U);
}

TEST_F(TurnedCopies, ACopyGoesOnceItIsNoLongerDrawn) {
    Check(Hand{}, page, "first");
    Check(Hand{}, page, "second");
    ASSERT_EQ(kept.TurnedCopiesKept(), 1U);
    // Turning on, as a sign does, keeps nothing new.
    for (int frame = 0; frame < 100; ++frame)
        Check(Hand{.turn = 1 + 0.01f * static_cast<float>(frame)}, page, "turning");
    EXPECT_EQ(kept.TurnedCopiesKept(), 0U);
}

} // namespace
} // namespace Mevo
