// What the blitter puts in a pixel depends only on what is drawn there, never on how the frame is cut into areas and
// bands, nor on where the window's edge cuts what is drawn.
#include "engine/graphics/raster/blitter.h"

#include <random>

namespace Mevo {
namespace {

constexpr int Width = 160;
constexpr int Height = 120;
constexpr Pixel Background{10, 20, 30, 255};

/// Gradients across and down, with clear runs of columns, a clear row, translucent texels and opaque edges, so that
/// rows near the edge of the page read clamped texels.
PackedPicture Page(int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool clear = (x > width / 3 && x < width / 3 + 4) || y == height / 2 || (x + y) % 11 == 0;
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            bitmap.At(x, y) = {static_cast<std::uint8_t>(255 * x / width), static_cast<std::uint8_t>(255 * y / height),
                               static_cast<std::uint8_t>((x * 37 + y * 91) % 256),
                               static_cast<std::uint8_t>(edge    ? 255
                                                         : clear ? 0
                                                                 : (x % 3 == 0 ? 130 : 255))};
        }
    return PackedPicture::From(bitmap);
}

/// A page of 32 by 24 texels shaded across and down, all of `blue` and `alpha`.
Bitmap Shaded(std::uint8_t blue, std::uint8_t alpha) {
    Bitmap bitmap(32, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            bitmap.At(x, y) = {static_cast<std::uint8_t>(8 * x), static_cast<std::uint8_t>(10 * y), blue, alpha};
    return bitmap;
}

/// A turned quad, as two triangles, at `centre`: `across` and `up` are its half sides, in pixels.
void AddTurned(DrawList& list, const Paint& paint, Vec2 centre, Vec2 across, Vec2 up, std::array<Color, 4> colours,
               Color tint = {1, 1, 1, 1}) {
    const std::array<Vertex, 4> corners{{{centre - across - up, {0.05f, 0.9f}, colours[0]},
                                         {centre + across - up, {0.95f, 0.95f}, colours[1]},
                                         {centre + across + up, {0.9f, 0.02f}, colours[2]},
                                         {centre - across + up, {0, 0.1f}, colours[3]}}};
    list.AddTriangles(paint, corners, std::array{0, 1, 2, 0, 2, 3}, Affine(), tint);
}

/// Everything the blitter draws in its own way, moved `offset` whole pixels right and up; grey paints are drawn in
/// plain colour. Positions are in 64ths of a pixel, so that the move leaves them exact.
DrawList Scene(Vec2i offset = {}) {
    DrawList list;
    list.Reset({Width, Height});
    list.SetView(Affine(), offset);
    const Paint blended{};
    const Paint opaque{.opaque = true};
    const Vec2 whole[2] = {{0, 1}, {1, 0}};
    // Turned and wider than the blocks that a triangle is drawn in, shaded across, opaque and blended, reaching past
    // the top and the right; under them, one wider than the window, whose rows are read afresh within it.
    const std::array<Color, 4> shades{{{1, 0.2f, 0.5f, 1}, {0.3f, 1, 1, 1}, {1, 1, 0.1f, 1}, {0.6f, 0.6f, 1, 1}}};
    AddTurned(list, blended, {50.25f, 60.5f}, {250.5f, 20.25f}, {-10.75f, 45.5f}, shades, {1, 1, 1, 0.6f});
    AddTurned(list, opaque, {82.5f, 70.25f}, {50.5f, 12.75f}, {-6.25f, 30.125f}, shades);
    AddTurned(list, blended, {130.75f, 100.5f}, {40.25f, -8.5f}, {10.75f, 25.5f}, shades, {1, 1, 1, 0.7f});
    // Upright: larger and reaching past the window's left edge, so that its rows read along the page's edges too;
    // mirrored and tinted; smaller and opaque; more than two texels a pixel; texel for pixel and partly beyond the
    // page; and cut by a clip.
    list.AddQuad(blended, {{-9.375f, 10.5f}, {60.25f, 50.125f}}, whole[0], whole[1], Affine(), {1, 1, 1, 1});
    list.AddQuad(blended, {{70.5f, 60.25f}, {131.75f, 98.5f}}, {1, 1}, {0, 0}, Affine(), {1, 0.6f, 0.8f, 0.9f});
    list.AddQuad(opaque, {{100.125f, 5.5f}, {150.625f, 40.25f}}, whole[0], whole[1], Affine(), {1, 1, 1, 1});
    list.AddQuad(blended, {{140.5f, 100.5f}, {155.5f, 112}}, whole[0], whole[1], Affine(), {1, 1, 1, 1});
    list.AddQuad(opaque, {{20, 70}, {60, 94}}, whole[0], whole[1], Affine(), {1, 1, 1, 1});
    list.AddQuad(opaque, {{60, 96}, {100, 120}}, {-0.25f, 1}, {0.75f, 0}, Affine(), {1, 1, 1, 1});
    list.PushClip({{8.5f, 2}, {48, 30}});
    list.AddQuad(blended, {{2.25f, -6.75f}, {53.5f, 33.5f}}, {1, 1}, {0, 0}, Affine(), {0.7f, 1, 1, 1});
    list.PopClip();
    // Plain colour: shaded and translucent, and a translucent rectangle.
    const Paint plain{.grey = true};
    AddTurned(list, plain, {40.5f, 60.75f}, {30.25f, 6.5f}, {-4.5f, 20.25f},
              {{{1, 0, 0, 0.5f}, {0, 1, 0, 0.9f}, {0, 0, 1, 0.2f}, {1, 1, 1, 1}}});
    list.AddQuad(plain, {{5.5f, 80.25f}, {150.75f, 90.5f}}, {}, {}, Affine(), {0.2f, 0.9f, 0.4f, 0.45f});
    return list;
}

struct Frame {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(Width * Height);

    /// The top byte is not kept.
    std::uint32_t At(int x, int y) const { return pixels[(static_cast<std::size_t>(y) * Width) + x] & 0xFFFFFF; }
};

/// Draws `list` inside `areas` of `frame`, each batch filled from `page` but the grey ones.
/// With an `origin`, the frame runs round the edges of its pixels from there.
void Draw(const DrawList& list, const PackedPicture& page, Frame& frame, std::span<const PixelRect> areas,
          int threads = 1, Vec2i origin = {}) {
    std::vector<const PackedPicture*> pages;
    for (const DrawList::Batch& batch : list.Batches()) pages.push_back(batch.paint.grey ? nullptr : &page);
    Blitter(threads).Draw(list, pages, Background, {frame.pixels.data(), Width, Height, Width, origin}, areas);
}

/// The first pixel where the two differ, if any.
std::string Difference(const Frame& one, const Frame& other, Vec2i moved = {}) {
    for (int y = std::max(0, moved.y); y < Height + std::min(0, moved.y); ++y)
        for (int x = std::max(0, moved.x); x < Width + std::min(0, moved.x); ++x)
            if (one.At(x - moved.x, y - moved.y) != other.At(x, y))
                return fmt::format("at {}, {}: {:06x} and {:06x}", x, y, one.At(x - moved.x, y - moved.y),
                                   other.At(x, y));
    return {};
}

/// Draws `list` inside `areas` from `page`, into `known`, and again from the page with its `bits` unknown, which leaves
/// out nothing: the first pixel where the two differ, if any.
std::string DifferenceWithout(std::vector<std::uint64_t> PackedPicture::*bits, const DrawList& list,
                              const PackedPicture& page, std::span<const PixelRect> areas, Frame& known) {
    PackedPicture unknown = page;
    (unknown.*bits).clear();
    Frame drawnWhole;
    known = {};
    Draw(list, page, known, areas);
    Draw(list, unknown, drawnWhole, areas);
    return Difference(drawnWhole, known);
}

/// Rectangles that cover the frame, cut at random columns and rows.
std::vector<PixelRect> Grid(std::mt19937& random, int most) {
    const auto cuts = [&](int size) {
        std::vector<int> at{0, size};
        const int count = std::uniform_int_distribution(1, most)(random);
        for (int i = 0; i < count; ++i) at.push_back(std::uniform_int_distribution(1, size - 1)(random));
        std::ranges::sort(at);
        at.erase(std::unique(at.begin(), at.end()), at.end());
        return at;
    };
    const std::vector<int> xs = cuts(Width);
    const std::vector<int> ys = cuts(Height);
    std::vector<PixelRect> cells;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i)
            cells.push_back({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]});
    return cells;
}

class BlitterCuts : public testing::TestWithParam<int> {
protected:
    /// The full page, or its half-size copy standing in for it.
    const PackedPicture page = GetParam() == 1 ? Page(40, 24) : Page(20, 12);
    const DrawList list = Scene();
    const PixelRect all{0, 0, Width, Height};
    Frame whole;

    void SetUp() override {
        Draw(list, page, whole, std::span(&all, 1));
        const auto drawn =
            std::ranges::count_if(whole.pixels, [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0x0A141E; });
        ASSERT_GT(drawn, Width * Height * 2 / 3);
    }
};

TEST_P(BlitterCuts, AnyCutOfTheFrameIntoAreasDrawsItBitForBit) {
    std::vector<std::pair<std::string, std::vector<PixelRect>>> cuts;
    std::vector<PixelRect> rows;
    for (int y = 0; y < Height; ++y) rows.push_back({0, y, Width, 1});
    std::vector<PixelRect> columns;
    for (int x = 0; x < Width; ++x) columns.push_back({x, 0, 1, Height});
    cuts.emplace_back("rows", rows);
    cuts.emplace_back("columns", columns);
    // Areas that end a few pixels into each upright picture, near its page's edges, and into the clip.
    std::vector<PixelRect> edges;
    for (const int x : {0, 1, 3, 4, 20, 21, 59, 61, 71, 72, 101, 102, 130, 131, 141, 149, 151, 160}) {
        if (!edges.empty() && edges.back().x == x) continue;
        const int left = edges.empty() ? 0 : edges.back().x + edges.back().width;
        if (x > left) edges.push_back({left, 0, x - left, Height});
    }
    cuts.emplace_back("edges", edges);
    std::mt19937 random(20);
    for (int i = 0; i < 30; ++i) cuts.emplace_back(fmt::format("grid {}", i), Grid(random, i < 15 ? 4 : 30));

    for (const auto& [name, areas] : cuts) {
        Frame cut;
        Draw(list, page, cut, areas);
        EXPECT_EQ(Difference(whole, cut), "") << name;
    }
}

TEST_P(BlitterCuts, DamageDrawnOverTheWholeFrameLeavesItAsItWas) {
    std::mt19937 random(GetParam());
    for (int round = 0; round < 40; ++round) {
        // A few of a grid's cells, shrunk inside them, so that they never overlap.
        std::vector<PixelRect> areas;
        for (PixelRect cell : Grid(random, 6)) {
            if (std::uniform_int_distribution(0, 2)(random) != 0) continue;
            const int left = std::uniform_int_distribution(0, cell.width - 1)(random);
            const int top = std::uniform_int_distribution(0, cell.height - 1)(random);
            areas.push_back({cell.x + left, cell.y + top, std::uniform_int_distribution(1, cell.width - left)(random),
                             std::uniform_int_distribution(1, cell.height - top)(random)});
        }
        Frame damaged = whole;
        Draw(list, page, damaged, areas, round % 2 == 0 ? 1 : 3);
        ASSERT_EQ(Difference(whole, damaged), "") << "round " << round;
    }
}

TEST_P(BlitterCuts, WhatIsMovedByWholePixelsIsDrawnTheSameMoved) {
    // Partly off the window and back on, as in a pan.
    for (const Vec2i offset : {Vec2i{7, -5}, Vec2i{-13, 9}, Vec2i{1, 0}, Vec2i{0, -1}, Vec2i{-40, -31}}) {
        Frame moved;
        Draw(Scene(offset), page, moved, std::span(&all, 1));
        EXPECT_EQ(Difference(whole, moved, {offset.x, -offset.y}), "") << offset.x << ", " << offset.y;
    }
}

TEST_P(BlitterCuts, AFrameThatRunsRoundItsEdgesHasEachPixelWhereItsOriginPutsIt) {
    // Seams near the edges and through the middle, each way and both; areas across them, whole or cut at random, on
    // one thread and on several.
    std::mt19937 random(GetParam() + 40);
    for (const Vec2i origin : {Vec2i{37, 0}, Vec2i{0, 55}, Vec2i{101, 13}, Vec2i{1, 119}, Vec2i{159, 1}}) {
        const auto at = [&](const Frame& frame, int x, int y) {
            return frame.pixels[(static_cast<std::size_t>((y + origin.y) % Height) * Width) +
                                static_cast<std::size_t>((x + origin.x) % Width)] &
                   0xFFFFFF;
        };
        const auto difference = [&](const Frame& frame) -> std::string {
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    if (whole.At(x, y) != at(frame, x, y))
                        return fmt::format("at {}, {}: {:06x} and {:06x}", x, y, whole.At(x, y), at(frame, x, y));
            return {};
        };
        for (const int threads : {1, 3}) {
            Frame wrapped;
            Draw(list, page, wrapped, std::span(&all, 1), threads, origin);
            EXPECT_EQ(difference(wrapped), "") << origin.x << ", " << origin.y << " on " << threads;
            // What is drawn again over it, in areas that cross the seams, leaves it as it was.
            Draw(list, page, wrapped, Grid(random, 5), threads, origin);
            EXPECT_EQ(difference(wrapped), "") << origin.x << ", " << origin.y << " again on " << threads;
        }
    }
}

TEST_P(BlitterCuts, AFrameLargeEnoughForSeveralThreadsComesOutAsOneThreadDrawsIt) {
    // The scene nine times over, side by side, in a frame large enough to be shared among threads (above what one
    // thread draws alone): cut into many small squares, as what is drawn over a moving world is, and into a few large
    // areas.
    constexpr int Wide = 3 * Width;
    constexpr int High = 3 * Height;
    std::vector<const PackedPicture*> pages;
    for (const DrawList::Batch& batch : list.Batches()) pages.push_back(batch.paint.grey ? nullptr : &page);
    std::vector<Blitter::Part> parts;
    for (int y = 0; y < High; y += Height)
        for (int x = 0; x < Wide; x += Width) parts.push_back({&list, 0, list.Batches().size(), pages, 1, {x, y}});
    const auto draw = [&](int threads, std::span<const PixelRect> areas) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(Wide) * High);
        Blitter(threads).Draw(parts, Background, {pixels.data(), Wide, High, Wide}, areas);
        for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
        return pixels;
    };
    const PixelRect frame{0, 0, Wide, High};
    const std::vector<std::uint32_t> alone = draw(1, std::span(&frame, 1));
    ASSERT_EQ(alone.size(), static_cast<std::size_t>(Wide) * High);
    std::vector<PixelRect> squares;
    for (int y = 0; y < High; y += 8)
        for (int x = 0; x < Wide; x += 8) squares.push_back({x, y, std::min(8, Wide - x), std::min(8, High - y)});
    const std::vector<PixelRect> halves{{0, 0, Wide, High / 2 - 3}, {0, High / 2 - 3, Wide, High / 2 + 3}};
    for (const auto& [name, areas] : {std::pair{"squares", squares}, std::pair{"halves", halves}}) {
        const std::vector<std::uint32_t> shared = draw(3, areas);
        const auto at = std::ranges::mismatch(alone, shared).in1 - alone.begin();
        EXPECT_EQ(at, static_cast<long>(alone.size()))
            << name << " first differs at " << at % Wide << ", " << at / Wide;
    }
}

TEST(Blitter, TheTrianglesOfAMeshDrawTheSameInThinStripsAndSmallAreasAsWhole) {
    // Meshes over all of the frame and beyond, as the ground is: an opaque grid of cells, each two triangles, its
    // corners shaken but in a band of cells that stay upright, and a translucent one, cut by a clip; all moved by the
    // view, so that what of them lies where is known only moved.
    const PackedPicture page = Page(40, 24);
    DrawList list;
    list.Reset({Width, Height});
    list.SetView(Affine(), {13, -7});
    const auto mesh = [&](const Paint& paint, Vec2 from, Vec2 step, int columns, int rows, float shake) {
        std::vector<Vertex> vertices;
        for (int row = 0; row <= rows; ++row)
            for (int column = 0; column <= columns; ++column) {
                const bool upright = row >= 4 && row <= 6;
                const Vec2 shaken = upright ? Vec2{}
                                            : Vec2{shake * static_cast<float>((column * 7 + row * 3) % 5 - 2),
                                                   shake * static_cast<float>((column * 5 + row * 11) % 5 - 2)};
                const Vec2 at = from + step * Vec2(column, row) + shaken;
                vertices.push_back({at,
                                    at / Vec2(Width, Height),
                                    {static_cast<float>(column % 3) / 2, static_cast<float>(row % 4) / 3, 0.5f, 1}});
            }
        std::vector<int> indices;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const int a = row * (columns + 1) + column;
                indices.insert(indices.end(), {a, a + 1, a + columns + 2, a, a + columns + 2, a + columns + 1});
            }
        list.AddTriangles(paint, vertices, indices, Affine(), {1, 1, 1, 1});
    };
    mesh({.opaque = true}, {-30.5f, -20.25f}, {11.5f, 9.75f}, 19, 16, 0.75f);
    list.PushClip({{20.5f, 10}, {120, 100.5f}});
    mesh({}, {-10.25f, 0.5f}, {14.25f, 13.5f}, 12, 9, 1.5f);
    list.PopClip();
    // A ribbon whose triangles each share an edge with the next, as a trail's do, no two of them making a quad that
    // would be left out or drawn together.
    std::vector<Vertex> ribbon;
    for (int k = 0; k < 40; ++k) {
        const Vec2 at{-12.25f + 4.5f * static_cast<float>(k),
                      40.5f + 3.25f * static_cast<float>((k * 7) % 13) + (k % 2 == 0 ? -5.75f : 6.25f)};
        ribbon.push_back({at, at / Vec2(Width, Height), {1, static_cast<float>(k % 5) / 4, 0.5f, 0.8f}});
    }
    std::vector<int> strip;
    for (int k = 0; k + 2 < 40; ++k) strip.insert(strip.end(), {k, k + 1, k + 2});
    list.AddTriangles({}, ribbon, strip, Affine(), {1, 1, 1, 1});
    ASSERT_EQ(list.Items().size(), 3u);
    ASSERT_GE(list.Items()[0].mesh, 0);
    ASSERT_GE(list.Items()[2].mesh, 0);

    const PixelRect all{0, 0, Width, Height};
    Frame whole;
    Draw(list, page, whole, std::span(&all, 1));
    std::vector<std::pair<std::string, std::vector<PixelRect>>> cuts;
    for (const int width : {1, 3}) {
        for (int x = 0; x + width <= Width; x += width + 2)
            cuts.emplace_back(fmt::format("column {} wide at {}", width, x),
                              std::vector{PixelRect{x, 0, width, Height}});
        for (int y = 0; y + width <= Height; y += width + 2)
            cuts.emplace_back(fmt::format("row {} high at {}", width, y), std::vector{PixelRect{0, y, Width, width}});
    }
    // The strips that a pan uncovers, with what moved within the window.
    cuts.emplace_back("a pan's strips", std::vector<PixelRect>{{0, 0, 6, Height}, {6, 114, 154, 6}, {70, 40, 9, 7}});
    std::mt19937 random(9);
    for (int round = 0; round < 20; ++round) {
        std::vector<PixelRect> squares;
        for (PixelRect cell : Grid(random, 8))
            if (std::uniform_int_distribution(0, 3)(random) == 0) squares.push_back({cell.x, cell.y, 1, 2});
        cuts.emplace_back(fmt::format("scattered {}", round), squares);
    }
    for (const auto& [name, areas] : cuts) {
        Frame again = whole;
        Draw(list, page, again, areas);
        EXPECT_EQ(Difference(whole, again), "") << name;
    }
}

TEST(Blitter, LeavesOutOnlyRowsThatReadWhollyClearTexels) {
    // Clear but for a lone texel, a short run, and one texel on each of the last column and the last row, so that a
    // row of pixels that reads a clear row of texels and the drawn one below it, or a drawn column at the edge of
    // what it reads, must still be drawn.
    Bitmap bitmap = Shaded(200, 0);
    bitmap.At(5, 3).a = 200;
    for (int x = 20; x <= 22; ++x) bitmap.At(x, 10).a = 255;
    bitmap.At(31, 17).a = 90;
    bitmap.At(0, 23).a = 255;
    const PackedPicture page = PackedPicture::From(bitmap);

    DrawList list;
    list.Reset({Width, Height});
    const Paint blended{};
    // Enlarged, texel for pixel, mirrored and tinted, made smaller, reading beyond the page, far smaller, and reading
    // the left of the page, its last column of pixels partly from the run's first texel.
    list.AddQuad(blended, {{3.25f, 2.5f}, {108.85f, 81.7f}}, {0, 1}, {1, 0}, Affine(), {1, 1, 1, 1});
    list.AddQuad(blended, {{110, 5}, {142, 29}}, {0, 1}, {1, 0}, Affine(), {1, 1, 1, 1});
    list.AddQuad(blended, {{112.5f, 40.25f}, {158.5f, 79.75f}}, {1, 1}, {0, 0}, Affine(), {1, 0.5f, 0.7f, 0.8f});
    list.AddQuad(blended, {{5.5f, 85.25f}, {25.5f, 100.75f}}, {0, 1}, {1, 0}, Affine(), {1, 1, 1, 1});
    list.AddQuad(blended, {{30.25f, 84.5f}, {90.75f, 119.5f}}, {-0.3f, 1.3f}, {1.4f, -0.2f}, Affine(), {1, 1, 1, 1});
    list.AddQuad(blended, {{100.5f, 90.5f}, {110.5f, 98.5f}}, {0, 1}, {1, 0}, Affine(), {1, 1, 1, 1});
    list.AddQuad(blended, {{112, 82}, {152, 106}}, {0, 1}, {0.625f, 0}, Affine(), {1, 1, 1, 1});
    const PixelRect all{0, 0, Width, Height};
    Frame known;
    EXPECT_EQ(DifferenceWithout(&PackedPicture::drawn, list, page, std::span(&all, 1), known), "");
    EXPECT_GT(std::ranges::count_if(known.pixels, [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0x0A141E; }),
              100);

    // Read from afar, a row's clear columns between runs are left out too: runs of one to four texels, translucent at
    // their ends, with gaps from one column to many, read at two to four texels a pixel from several starts, mirrored
    // or not.
    Bitmap sparse(128, 8, Pixel{0, 0, 0, 0});
    for (int x = 3, gap = 1; x < 124; x += gap + 1 + gap % 4, gap = gap % 13 + 1)
        for (int y = 1; y < 7; ++y)
            for (int k = 0; k <= gap % 4 && x + k < 128; ++k)
                sparse.At(x + k, y) = {static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(40 * y), 90,
                                       static_cast<std::uint8_t>(k == 0 || k == gap % 4 ? 70 : 255)};
    const PackedPicture sparsePage = PackedPicture::From(sparse);
    DrawList far;
    far.Reset({Width, Height});
    int top = 0;
    for (const float step : {2.25f, 2.5f, 3.0f, 3.8f})
        for (const float start : {0.0f, 0.3f, 0.55f})
            for (const bool mirrored : {false, true}) {
                const Rect target{{1.5f + start, static_cast<float>(top)}, {1.5f + start + 120 / step, top + 4.0f}};
                const float left = (mirrored ? 124 : 4) / 128.0f;
                const float right = (mirrored ? 4 : 124) / 128.0f;
                far.AddQuad(blended, target, {left, 7 / 8.0f}, {right, 1 / 8.0f}, Affine(), {1, 1, 1, 1});
                top += 5;
            }
    Frame sparseKnown;
    EXPECT_EQ(DifferenceWithout(&PackedPicture::drawn, far, sparsePage, std::span(&all, 1), sparseKnown), "");
}

TEST(Blitter, LeavesOutWhatIsHiddenOnlyUnderWhollyOpaqueTexels) {
    // Opaque but for a translucent texel, and another whose row lies just below a run of rows, so that pixels that mix
    // them in, even a little, show what is under them.
    Bitmap bitmap = Shaded(90, 255);
    bitmap.At(20, 5).a = 128;
    bitmap.At(8, 12).a = 200;
    const PackedPicture page = PackedPicture::From(bitmap);

    DrawList list;
    list.Reset({Width, Height});
    const Paint blended{};
    // Over a shaded ground: enlarged, tinted translucent, texel for pixel, and the rows above the second texel; what
    // they hide of the ground is left out.
    AddTurned(list, Paint{.grey = true}, {80, 60}, {120, 10}, {-10, 90},
              {{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}});
    list.AddQuad(blended, {{10, 10}, {74, 58}}, {0, 1}, {1, 0}, Affine(), {1, 1, 1, 1});
    list.AddQuad(blended, {{80, 10}, {144, 58}}, {0, 1}, {1, 0}, Affine(), {1, 1, 1, 0.9f});
    list.AddQuad(blended, {{90, 70}, {122, 94}}, {0, 1}, {1, 0}, Affine(), {1, 1, 1, 1});
    list.AddQuad(blended, {{10, 70}, {74, 94.5f}}, {0, 1}, {1, 0.5f}, Affine(), {1, 1, 1, 1});
    // A triangle drawn over one of them, which hides only what comes before it, then a mirrored one over that.
    AddTurned(list, Paint{.grey = true}, {40, 35}, {25, 4}, {-4, 18},
              {{{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}}});
    list.AddQuad(blended, {{30.5f, 20}, {78.5f, 56}}, {1, 1}, {0, 0}, Affine(), {1, 1, 1, 1});
    std::mt19937 random(7);
    for (int round = 0; round < 10; ++round) {
        Frame known;
        ASSERT_EQ(DifferenceWithout(&PackedPicture::opaque, list, page, Grid(random, 40), known), "")
            << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, BlitterCuts, testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Whole" : "HalfSize"; });

} // namespace
} // namespace Mevo
