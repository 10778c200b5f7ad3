// Pictures, triangles and pixels drawn whole or in parts come out the same.
#include "engine/graphics/raster/blitter.h"
#include "engine/graphics/raster/fixed_point.h"
#include "engine/graphics/raster/span_kernels.h"
#include "engine/support/drawing.h"
#include "engine/support/drawn_frame.h"

#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace Mevo {
namespace {

/// Draws `list` at 120 by 120 on one thread, each batch filled from `page`.
std::vector<std::uint32_t> Blit(const DrawList& list, const PackedPicture& page) {
    std::vector<std::uint32_t> pixels(120 * 120);
    const std::vector<const PackedPicture*> pages(list.Batches().size(), &page);
    const PixelRect whole{0, 0, 120, 120};
    Blitter(1).Draw(list, pages, {10, 20, 30, 255}, {pixels.data(), 120, 120, 120}, std::span(&whole, 1));
    return pixels;
}

TEST(FixedPoint, TwoValuesInVectorLanesRoundAsEachDoesAlone) {
    using namespace Blitting;
    // Halves of a fixed-point unit and just beside them on both sides of nothing, the far ends and past them, the
    // infinities and not-a-number, then values of every size.
    std::vector<double> values{0.0,
                               -0.0,
                               FarTexel,
                               -FarTexel,
                               2 * FarTexel,
                               -2 * FarTexel,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (const double whole : {0.0, 1.0, 7.0, 1000.0, 16383.0}) {
        for (const double sign : {1.0, -1.0}) {
            const double half = sign * (whole + 0.5) / One;
            values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 2 * half)});
        }
    }
    std::mt19937 random(40);
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::uniform_real_distribution<double>(-1, 1)(random) *
                         std::pow(2.0, std::uniform_int_distribution<int>(-20, 16)(random)));
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        const Ints2 both = ToFixed(Doubles2{values[i], values[i + 1]});
        ASSERT_EQ(both[0], ToFixed(values[i])) << values[i];
        ASSERT_EQ(both[1], ToFixed(values[i + 1])) << values[i + 1];
    }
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
    EXPECT_GT(std::ranges::count_if(drawn, [](std::uint32_t pixel) { return pixel != 0xFF0A141E; }), 4000);

    const std::vector<std::uint32_t> triangles = Blit(draw(true), page);
    // The last rectangle lies above these rows.
    for (int y = 40; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(drawn[static_cast<std::size_t>(y * 120 + x)], triangles[static_cast<std::size_t>(y * 120 + x)])
                << x << ", " << y;
}

TEST_F(Drawing, APictureStretchedToTwiceItsSizeMixesItsFourTexelsWhereverItsRowsAreCut) {
    // Wide enough that a row mixes its columns in more than one piece.
    constexpr int Width = 1120;
    constexpr int Height = 40;
    Bitmap bitmap(560, 8);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.At(x, y) = {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(x * x + 7 * y),
                               static_cast<std::uint8_t>(255 - x * 3 - y), 255};
    const PackedPicture page = PackedPicture::From(bitmap);
    // Opaque and untinted, read from each quarter of a texel across and down, and once mirrored: each a band of six
    // rows, of which a pixel's centre lies half a texel a pixel further on from `from`, less half a texel.
    DrawList list;
    list.Reset({Width, Height});
    const auto from = [](int phase) { return 2 + static_cast<float>(phase % 4) / 4; };
    for (int phase = 0; phase < 5; ++phase) {
        const Rect target{{2, 1 + 8.0f * static_cast<float>(phase)}, {1102, 7 + 8.0f * static_cast<float>(phase)}};
        const bool mirrored = phase == 4;
        list.AddQuad(
            {.opaque = true}, target, {(mirrored ? from(phase) + 550 : from(phase)) / 560.0f, (from(phase) + 3) / 8.0f},
            {(mirrored ? from(phase) : from(phase) + 550) / 560.0f, from(phase) / 8.0f}, Affine(), {1, 1, 1, 1});
    }
    const auto expected = [&](int x, int y) -> std::uint32_t {
        const int phase = (Height - 1 - y) / 8;
        const int row = y - (Height - 7 - 8 * phase);
        if (phase > 4 || row < 0 || row >= 6 || x < 2 || x >= 1102) return 0xFF0A141E;
        // In 256ths of a texel.
        const int across = static_cast<int>(from(phase) * 256) + (x - 2) * 128 + 64 - 128;
        const int u = phase == 4 ? static_cast<int>((from(phase) + 550) * 256) - (x - 2) * 128 - 64 - 128 : across;
        const int v = static_cast<int>(from(phase) * 256) + row * 128 + 64 - 128;
        const auto mix = [](int first, int second, int by) { return (first * (256 - by) + second * by + 128) >> 8; };
        std::uint32_t pixel = 0xFF000000;
        for (const int shift : {0, 8, 16}) {
            const auto texel = [&](int column, int line) {
                return static_cast<int>(
                    page.pixels[static_cast<std::size_t>(line) * 560 + static_cast<std::size_t>(column)] >> shift &
                    255);
            };
            const int left = mix(texel(u >> 8, v >> 8), texel(u >> 8, (v >> 8) + 1), v & 255);
            const int right = mix(texel((u >> 8) + 1, v >> 8), texel((u >> 8) + 1, (v >> 8) + 1), v & 255);
            pixel |= static_cast<std::uint32_t>(mix(left, right, u & 255)) << shift;
        }
        return pixel;
    };
    const auto blit = [&](std::span<const PixelRect> areas) {
        std::vector<std::uint32_t> pixels(Width * Height);
        const std::vector<const PackedPicture*> pages(list.Batches().size(), &page);
        Blitter(1).Draw(list, pages, {10, 20, 30, 255}, {pixels.data(), Width, Height, Width}, areas);
        return pixels;
    };
    const PixelRect whole{0, 0, Width, Height};
    // Rows begun at odd pixels, and ended a few short of a whole number of pairs.
    const std::array<PixelRect, 4> cut{PixelRect{0, 0, 7, Height}, PixelRect{7, 0, 496, Height},
                                       PixelRect{503, 0, 510, Height}, PixelRect{1013, 0, Width - 1013, Height}};
    for (const std::span<const PixelRect> areas :
         {std::span<const PixelRect>(&whole, 1), std::span<const PixelRect>(cut)}) {
        const std::vector<std::uint32_t> drawn = blit(areas);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                ASSERT_EQ(drawn[static_cast<std::size_t>(y * Width + x)], expected(x, y))
                    << x << ", " << y << " of " << areas.size();
    }
}

TEST_F(Drawing, AWideTurnedTriangleDrawnWholeIsTheSameAsDrawnAColumnAtATime) {
    // Read a quarter of a texel a pixel each way, its rows are drawn whole; read two and a half, across many texels,
    // they are drawn in blocks of columns. Both are turned on their page and shaded across, all in steps that fixed
    // point holds exactly, so that a row that starts further along reads the same texels.
    for (const auto& [side, across, down, top] :
         {std::tuple(64, 0.25f, 0.125f, 20.5f), std::tuple(512, 2.5f, 1.25f, 170.5f)}) {
        Bitmap bitmap(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                bitmap.At(x, y) = {static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(4 * y),
                                   static_cast<std::uint8_t>((x * 7 + y * 13) % 256), 255};
        const PackedPicture page = PackedPicture::From(bitmap);
        const auto corner = [&](float x, float y) {
            const float sx = x;
            const float sy = 120 - y;
            const auto size = static_cast<float>(side);
            return Vertex{{x, y},
                          {(8.5f + across * sx + down * sy) / size, (top + across * sx - down * sy) / size},
                          {2 * sx / 255, (255 - 2 * sy) / 255, 0.5f, 1}};
        };
        const std::array corners{corner(4, 116), corner(116, 116), corner(4, 4), corner(116, 60)};
        std::vector<PixelRect> columns;
        for (int x = 0; x < 120; ++x) columns.push_back({x, 0, 1, 120});
        const PixelRect whole{0, 0, 120, 120};
        for (const bool opaque : {true, false}) {
            DrawList list;
            list.Reset({120, 120});
            list.AddTriangles({.opaque = opaque}, corners, std::array{0, 1, 2, 1, 3, 2}, Affine());
            const std::vector<const PackedPicture*> pages(list.Batches().size(), &page);
            const auto draw = [&](std::span<const PixelRect> areas) {
                std::vector<std::uint32_t> pixels(120 * 120);
                Blitter(1).Draw(list, pages, {10, 20, 30, 255}, {pixels.data(), 120, 120, 120}, areas);
                return pixels;
            };
            const std::vector<std::uint32_t> drawn = draw(std::span(&whole, 1));
            EXPECT_EQ(drawn, draw(columns)) << side << " " << opaque;
            EXPECT_GT(std::ranges::count_if(drawn, [](std::uint32_t pixel) { return pixel != 0xFF0A141E; }), 8000)
                << side;
        }
    }
}

/// Spans that a kernel was told read only inside their page, though some texel of theirs lies outside it.
int strayedOutside = 0;

/// The kernel of each kind, having first checked a span told that it lies inside its page.
template <unsigned Kind>
void CheckedSpan(std::uint32_t* out, int count, const PackedPicture* page, const Blitting::SpanStart& start,
                 std::uint32_t tint) {
    if ((Kind & Blitting::Inside) != 0 && !Blitting::IsInside(*page, start, count, true)) {
        ++strayedOutside;
    }
    Blitting::Spans[Kind](out, count, page, start, tint);
}

template <std::size_t... Kinds>
constexpr std::array<Blitting::SpanFunction, Blitting::SpanKinds> CheckedSpans(std::index_sequence<Kinds...>) {
    return {&CheckedSpan<Kinds>...};
}

TEST_F(Drawing, ATriangleReadingUpToItsPageEdgesIsToldInsideOnlyWhereItIs) {
    // Turned triangles that read from a hair inside to a hair beyond each edge of a small page, enlarged and shrunk,
    // drawn whole, in strips a few pixels wide and tall, and a pixel at a time.
    static constexpr auto Checked = CheckedSpans(std::make_index_sequence<Blitting::SpanKinds>());
    const Blitting::SpanTables checking{Checked, Blitting::UprightRows};
    Bitmap bitmap(13, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
            bitmap.At(x, y) = {static_cast<std::uint8_t>(19 * x), static_cast<std::uint8_t>(27 * y),
                               static_cast<std::uint8_t>((x * 7 + y * 5) % 256),
                               static_cast<std::uint8_t>(60 + 15 * x)};
    const PackedPicture page = PackedPicture::From(bitmap);
    const PixelRect whole{0, 0, 120, 120};
    std::vector<PixelRect> columns, rows, pixels;
    for (int i = 0; i < 120; i += 5) {
        columns.push_back({i, 0, 5, 120});
        rows.push_back({0, i, 120, 5});
    }
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) pixels.push_back({x, y, 1, 1});
    for (const float reach : {0.0f, 0.02f, -0.02f, 0.1f})
        for (const float size : {110.0f, 7.0f}) {
            const float low = -reach, high = 1 + reach;
            const float edge = 5 + size;
            const std::array<Vertex, 4> corners{Vertex{{5, 5}, {low, low}}, Vertex{{edge, 9}, {high, low}},
                                                Vertex{{3, edge}, {low, high}}, Vertex{{edge, edge + 2}, {high, high}}};
            DrawList list;
            list.Reset({120, 120});
            list.AddTriangles({}, corners, std::array{0, 1, 2, 1, 3, 2}, Affine());
            const std::vector<const PackedPicture*> pages(list.Batches().size(), &page);
            const Blitter::Part part{&list, 0, list.Batches().size(), pages};
            const auto draw = [&](std::span<const PixelRect> areas, const Blitting::SpanTables& kernels) {
                std::vector<std::uint32_t> drawn(120 * 120);
                Blitter(1).Draw(std::span(&part, 1), {10, 20, 30, 255}, {drawn.data(), 120, 120, 120}, areas, kernels);
                return drawn;
            };
            strayedOutside = 0;
            const std::vector<std::uint32_t> expected = draw(std::span(&whole, 1), checking);
            EXPECT_GT(std::ranges::count_if(expected, [](std::uint32_t pixel) { return pixel != 0xFF0A141E; }),
                      size > 100 ? 5000 : 20);
            for (const auto* areas : {&columns, &rows, &pixels})
                EXPECT_TRUE(draw(*areas, checking) == expected) << reach << " " << size << " " << areas->size();
            EXPECT_EQ(strayedOutside, 0) << reach << " " << size;
        }
}

/// The upright kernel of each kind, having first checked that each row lies inside its page, as it must.
template <unsigned Kind>
void CheckedUprightRows(std::uint32_t* out, std::ptrdiff_t stride, int count, const PackedPicture& page,
                        const Blitting::SpanStart& from, std::span<const int> rows, std::uint32_t tint) {
    Blitting::SpanStart start = from;
    for (const int v : rows) {
        start.v = v;
        if (v >= 0 && !Blitting::IsInside(page, start, count, true)) {
            ++strayedOutside;
        }
    }
    Blitting::UprightRows[Kind](out, stride, count, page, from, rows, tint);
}

TEST_F(Drawing, LayeredUprightPicturesDrawTheSameInThinColumnsAndRowsAsWhole) {
    // A wide page of sprites with clear margins, gaps of one to a few clear columns and translucent texels, under
    // pictures laid over each other: an opaque one whose rows read more columns than an upright span mixes at a time,
    // enlarged, shrunk, mirrored, tinted and translucent ones, and ones reading from a hair inside to a hair beyond
    // its edges.
    constexpr int Width = 640;
    constexpr int Height = 120;
    Bitmap bitmap(1100, 12, Pixel{0, 0, 0, 0});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 1100; ++x)
            if (x % 37 > 2 + y % 3 && x % 53 != 7 && x % 61 > 1 && y != 5)
                bitmap.At(x, y) = {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(21 * y),
                                   static_cast<std::uint8_t>((x * 7 + y * 3) % 256),
                                   static_cast<std::uint8_t>(x % 5 == 0 ? 90 : 255)};
    const PackedPicture page = PackedPicture::From(bitmap);
    struct Layer {
        Rect target;
        Vec2 uvMin, uvMax;
        Color color;
        bool opaque = false;
    };
    const std::array layers{
        Layer{{{0, 0}, {551, 120}}, {0, 0}, {1, 1}, {1, 1, 1, 1}, true},
        Layer{{{0, 0}, {600, 120}}, {0, 0}, {1, 1}, {1, 1, 1, 1}},
        Layer{{{3.3f, 7.6f}, {301.3f, 95.6f}}, {0.1f, 0.1f}, {0.3f, 0.9f}, {1, 1, 1, 1}},
        Layer{{{150.5f, 20.2f}, {420.5f, 110.2f}}, {0.9f, 0}, {0.6f, 1}, {1, 0.5f, 1, 0.75f}},
        Layer{{{401.7f, -4.4f}, {639.7f, 60.6f}}, {0.2f, 0}, {0.5f, 1}, {0.5f, 1, 1, 1}},
        Layer{{{500, 30}, {640, 124}}, {-0.0005f, -0.02f}, {1.0005f, 1.02f}, {1, 1, 1, 1}},
        Layer{{{20, 100}, {250, 120}}, {0.0005f, 0.02f}, {0.9995f, 0.98f}, {1, 1, 1, 0.5f}},
    };
    DrawList list;
    list.Reset({Width, Height});
    for (const Layer& layer : layers)
        list.AddQuad({.opaque = layer.opaque}, layer.target, layer.uvMin, layer.uvMax, Affine(), layer.color);
    const std::vector<const PackedPicture*> pages(list.Batches().size(), &page);
    const Blitter::Part part{&list, 0, list.Batches().size(), pages};
    static constexpr std::array<Blitting::UprightRowsFunction, 4> CheckedUpright{
        &CheckedUprightRows<0>, &CheckedUprightRows<1>, &CheckedUprightRows<2>, &CheckedUprightRows<3>};
    const Blitting::SpanTables checking{Blitting::Spans, CheckedUpright};
    const auto draw = [&](std::span<const PixelRect> areas) {
        std::vector<std::uint32_t> drawn(Width * Height);
        Blitter(1).Draw(std::span(&part, 1), {10, 20, 30, 255}, {drawn.data(), Width, Height, Width}, areas, checking);
        return drawn;
    };
    strayedOutside = 0;
    const PixelRect whole{0, 0, Width, Height};
    const std::vector<std::uint32_t> expected = draw(std::span(&whole, 1));
    EXPECT_GT(std::ranges::count_if(expected, [](std::uint32_t pixel) { return pixel != 0xFF0A141E; }), 50000);
    // Thin pieces, and columns whose rows of the opaque picture read about as many columns as a span mixes at a time.
    for (const int thin : {1, 3, 7, 255, 256, 257, 258, 259}) {
        std::vector<PixelRect> columns, rows;
        for (int at = 0; at < Width; at += thin) columns.push_back({at, 0, std::min(thin, Width - at), Height});
        for (int at = 0; at < Height; at += thin) rows.push_back({0, at, Width, std::min(thin, Height - at)});
        EXPECT_TRUE(draw(columns) == expected) << thin;
        EXPECT_TRUE(draw(rows) == expected) << thin;
    }
    EXPECT_EQ(strayedOutside, 0);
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
        list.AddTriangles({}, sliver, std::array{0, 1, 2}, Affine(), {1, 1, 0, 0.75f});
    }
    const PixelRect whole{0, 0, Width, Height};
    std::vector<std::uint32_t> expected(Width * Height);
    Blitter blitter(1);
    blitter.Draw(list, {}, {10, 20, 30, 255}, {expected.data(), Width, Height, Width}, std::span(&whole, 1));
    EXPECT_GT(std::ranges::count(expected, 0xFF0A141E), Width * Height / 2);
    EXPECT_GT(std::ranges::count_if(expected, [](std::uint32_t pixel) { return pixel != 0xFF0A141E; }), 3000);

    // Pixels far apart, so that the areas leave out almost all of the list, every pixel in one of the rounds.
    constexpr int Across = 37;
    constexpr int Down = 7;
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
                    ASSERT_EQ(pixels[at], inArea ? expected[at] : Untouched) << x << ", " << y;
                }
        }
    }
}

} // namespace
} // namespace Mevo
