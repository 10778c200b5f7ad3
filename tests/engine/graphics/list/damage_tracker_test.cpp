/*
 * Compares successive frames through damage trackers and checks the reported pixels against
 * rectangles worked out by hand, rendered pictures, a small painter of its own or a separate
 * merge. Two kinds of mistake are looked for: a changed pixel left out of the damage, which would
 * leave an old picture on the screen, and damage far larger than the change. A comparison also
 * makes its frame the baseline of the next, so calls whose result is dropped still matter. Draw
 * lists count y upwards and damage counts it downwards within a height of 100. The last test
 * checks the merging of rectangles by itself.
 */
#include "engine/graphics/list/damage_tracker.h"

#include "engine/graphics/backends/compositor.h"
#include "engine/graphics/pictures/texture.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace Mevo {
namespace {

struct Square {
    Rect area;
    // The default red matters: one step below turns the green mover red just by leaving its colour
    // out.
    Color color{1, 0, 0, 1};
};

/// A frame of 200 by 100 pixels with these squares, drawn in screen space in this order.
const DrawList& Frame(DrawList& list, const std::vector<Square>& squares) {
    // The list is emptied and filled again while the tracker lives on, so a baseline cannot be a
    // mere reference to the list.
    list.Reset({200, 100});
    for (const Square& square : squares) list.AddRect(square.area, Affine(), square.color);
    return list;
}

// Counts a shared pixel once, so the size of the set is the true area even where rectangles
// overlap. The flag is only ever raised here, so the caller has to lower it first.
std::set<std::pair<int, int>> Pixels(const std::vector<PixelRect>& rects, bool* overlapping = nullptr) {
    std::set<std::pair<int, int>> pixels;
    for (const PixelRect& rect : rects)
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                if (!pixels.emplace(x, y).second && overlapping) *overlapping = true;
    return pixels;
}

/// Whether the damage covers the pixels of this rectangle, in pixels from the top left.
bool Covers(const FrameDamage& damage, const PixelRect& rect) {
    const auto covered = Pixels(damage.areas);
    // Asks for the whole rectangle: one missing pixel gives false, and an empty rectangle gives
    // true.
    return std::ranges::all_of(Pixels({rect}), [&](const auto& pixel) { return covered.contains(pixel); });
}

TEST(DamageTracker, FindsWhatMovedChangedOrChangedPlaceAndNothingElse) {
    DamageTracker tracker;
    DrawList list;
    const Square still{{{10, 10}, {30, 30}}};
    const Square mover{{{100, 10}, {120, 30}}, {0, 1, 0, 1}};
    EXPECT_TRUE(tracker.Compare(Frame(list, {still, mover}), {}, {}, {}).full) << "the first frame";
    EXPECT_TRUE(tracker.Compare(Frame(list, {still, mover}), {}, {}, {}).IsEmpty());

    // Bottom left 100..120 x 10..30 is top left 100..120 x 70..90.
    const FrameDamage moved = tracker.Compare(Frame(list, {still, {{{110, 10}, {130, 30}}, mover.color}}), {}, {}, {});
    ASSERT_FALSE(moved.full);
    // Old place 100..120 and new place 110..130: the first has to be cleared and the second drawn.
    EXPECT_TRUE(Covers(moved, {100, 70, 30, 20}));
    EXPECT_FALSE(Covers(moved, {10, 70, 20, 20}));

    const FrameDamage recoloured = tracker.Compare(Frame(list, {still, {{{110, 10}, {130, 30}}}}), {}, {}, {});
    EXPECT_TRUE(Covers(recoloured, {110, 70, 20, 20}));
    // Nothing was at 100..110 in the last frame or is in this one, so damage there would come from
    // an older baseline.
    EXPECT_FALSE(Covers(recoloured, {100, 70, 10, 20}));

    // Two that overlap swap places in the order: what is on top changes.
    const Square low{{{40, 40}, {70, 70}}, {0, 0, 1, 1}};
    const Square high{{{50, 50}, {80, 80}}, {1, 1, 0, 1}};
    // Compared for its effect alone: the next call needs this order as its last frame.
    tracker.Compare(Frame(list, {still, low, high}), {}, {}, {});
    const FrameDamage swapped = tracker.Compare(Frame(list, {still, high, low}), {}, {}, {});
    // The overlap is 50..70 both ways from the bottom left, so its top row is 100 - 70 = 30.
    EXPECT_TRUE(Covers(swapped, {50, 30, 20, 20}));
    EXPECT_FALSE(Covers(swapped, {10, 70, 20, 20}));

    EXPECT_TRUE(tracker.Compare(Frame(list, {still, high, low}), {0, 0, 1, 1}, {}, {}).full) << "a new background";
    // Without this the next call would find the same frame and background and report nothing.
    tracker.Forget();
    EXPECT_TRUE(tracker.Compare(Frame(list, {still, high, low}), {0, 0, 1, 1}, {}, {}).full);
}

TEST(DamageTracker, OfTwoApartThatSwapPlacesInTheOrderOnlyOneIsDrawnAgain) {
    // All else stands where it stood in the list, as in a still frame in which only a few things change.
    DamageTracker tracker;
    DrawList list;
    const Square still{{{10, 10}, {30, 30}}};
    const Square left{{{60, 10}, {80, 30}}, {0, 1, 0, 1}};
    const Square right{{{120, 10}, {140, 30}}, {0, 0, 1, 1}};
    tracker.Compare(Frame(list, {still, left, right}), {}, {}, {});
    const FrameDamage swapped = tracker.Compare(Frame(list, {still, right, left}), {}, {}, {});
    ASSERT_FALSE(swapped.full);
    // Passes when exactly one of the two is covered in full. Either will do, since the one that
    // keeps its place in the order gives the tracker something to hold on to.
    EXPECT_NE(Covers(swapped, {60, 70, 20, 20}), Covers(swapped, {120, 70, 20, 20}));
    EXPECT_FALSE(Covers(swapped, {10, 70, 20, 20}));
}

TEST(DamageTracker, AStillFrameInWhichFewItemsChangeInTheirPlacesIsDamagedAsMatchingEveryPieceWould) {
    // The list holds as many items as the last frame's, all but one of them as they stood in their places.
    const Square still{{{10, 10}, {30, 30}}};
    const Square was{{{60, 10}, {80, 30}}, {0, 1, 0, 1}};
    const Square now{{{60, 10}, {80, 30}}, {0, 0, 1, 1}};
    const Square added{{{150, 60}, {170, 80}}};
    const PixelRect wasPixels{60, 70, 20, 20};
    const PixelRect stillPixels{10, 70, 20, 20};
    // A world below and what is drawn over it, split at `worldItems`; `offset` moves the first square's view alone.
    const auto frame = [](DrawList& list, const std::vector<Square>& squares, std::size_t worldItems,
                          Vec2i offset = {}) -> const DrawList& {
        list.Reset({200, 100});
        for (std::size_t index = 0; index < squares.size(); ++index) {
            // If the split equals the number of squares, this is not reached and the whole list
            // counts as world.
            if (index == worldItems) list.BeginScreen();
            list.SetView(Affine(), index == 0 ? offset : Vec2i{});
            list.AddRect(squares[index].area, Affine(), squares[index].color);
        }
        return list;
    };
    // The damage of the last of `shown`, each compared in turn by a tracker of its own, none after the first whole.
    struct Shown {
        std::vector<Square> squares;
        std::size_t worldItems;
        Vec2i offset{};
    };
    const auto damageAfter = [&frame](std::initializer_list<Shown> shown) {
        DamageTracker tracker;
        DrawList list;
        FrameDamage damage;
        for (const Shown& each : shown) {
            // The elements of an initializer list lie in one array and its iterators are pointers,
            // so the address tells which frame this is. The first has nothing before it and may be
            // full.
            const bool first = &each == shown.begin();
            damage = tracker.Compare(frame(list, each.squares, each.worldItems, each.offset), {}, {}, {});
            EXPECT_TRUE(first || !damage.full) << "frame " << &each - shown.begin();
        }
        return damage;
    };
    {
        SCOPED_TRACE("changed back after a frame that matched in place, among more items");
        // The square goes from green to blue and back to green. The third frame has as many items
        // as the second and differs in one place. If it did not replace that item in what is
        // remembered, the fourth would find the old green there and report no change.
        const FrameDamage back = damageAfter(
            {{{still, was}, 2}, {{still, was, added}, 3}, {{still, now, added}, 3}, {{still, was, added, added}, 4}});
        EXPECT_TRUE(Covers(back, wasPixels)) << "what the last frame drew there is not what this one does";
        EXPECT_FALSE(Covers(back, stillPixels));
    }
    {
        SCOPED_TRACE("the same items, one of them moved from the world to over it");
        // The split goes from 2 to 1, so the second square looks the same but changes layer. The
        // world's own picture has to lose it.
        const FrameDamage crossed = damageAfter({{{still, was, added}, 2}, {{still, was, added}, 1}});
        EXPECT_TRUE(Covers(crossed, wasPixels));
        ASSERT_TRUE(crossed.worldAreas);
        EXPECT_TRUE(Covers(FrameDamage{.areas = *crossed.worldAreas}, wasPixels)) << "the world drew it";
    }
    {
        SCOPED_TRACE("moved by its view's offset alone, the world standing where it stood");
        // The tracker is told of no pan, so the 50 pixels count as this square's own move, from
        // 60..80 to 110..130.
        const FrameDamage moved = damageAfter({{{was, still}, 2}, {{was, still}, 2, {50, 0}}});
        EXPECT_TRUE(Covers(moved, wasPixels));
        EXPECT_TRUE(Covers(moved, {110, 70, 20, 20}));
        EXPECT_FALSE(Covers(moved, stillPixels));
    }
    {
        SCOPED_TRACE("what changes over the world leaves the world as it is");
        const FrameDamage over = damageAfter({{{still, was, added}, 1}, {{still, now, added}, 1}});
        EXPECT_TRUE(Covers(over, wasPixels));
        ASSERT_TRUE(over.worldAreas);
        // Present but empty says that the world is known to need nothing, which differs from
        // having no answer for the world.
        EXPECT_TRUE(over.worldAreas->empty());
    }
}

TEST(DamageTracker, APanMovesThePictureAndDrawsTheUncoveredStrip) {
    DamageTracker tracker;
    DrawList list;
    // The second argument is the left edge of the square on the screen, which lets a later step
    // move it while the world stands still.
    const auto world = [&](Vec2i offset, float panel = 0) -> const DrawList& {
        list.Reset({200, 100});
        list.SetView(Affine(), offset);
        list.AddRect({{60, 40}, {80, 60}}, Affine(), {1, 0, 0, 1});
        list.BeginScreen();
        list.SetView(Affine());
        list.AddRect({{panel, 90}, {panel + 20, 100}}, Affine(), {0, 1, 0, 1});
        return list;
    };
    tracker.Compare(world({0, 0}), {}, {}, {});
    // The view moves 2 up, which is +2 in the list and -2 in the tracker's pixels. The two must
    // describe the same move for the old picture to be reused.
    const FrameDamage panned = tracker.Compare(world({-4, 2}), {}, {}, {-4, -2});
    ASSERT_FALSE(panned.full);
    EXPECT_EQ(panned.scroll, Vec2i(-4, -2));
    EXPECT_TRUE(Covers(panned, {196, 0, 4, 100}));
    EXPECT_TRUE(Covers(panned, {0, 98, 200, 2}));
    EXPECT_TRUE(Covers(panned, {0, 0, 20, 10})) << "what is drawn on the screen stays where the picture moved from";
    // From 60..80 x 40..60 the square went to 56..76 x 38..58. The rectangle asked about lies in
    // both, so it needs no drawing.
    EXPECT_FALSE(Covers(panned, {60, 40, 16, 16})) << "the square moved with the picture";

    // The world alone needs only the strips.
    ASSERT_TRUE(panned.worldAreas);
    const FrameDamage worldAlone{.areas = *panned.worldAreas};
    EXPECT_TRUE(Covers(worldAlone, {196, 0, 4, 100}));
    EXPECT_TRUE(Covers(worldAlone, {0, 98, 200, 2}));
    // Two strips of 400 pixels sharing a corner of 8 make 792, just under the limit, so the 200
    // pixels of the square on the screen cannot be among them.
    EXPECT_LT(Pixels(worldAlone.areas).size(), 4u * 100 + 2 * 200) << "nor what is drawn over it";

    // The list is the one compared last, so the new transform alone makes the frame full.
    EXPECT_TRUE(tracker.Compare(world({-4, 2}), {}, Affine{{2, 0}, {0, 2}}, {-4, -2}).full) << "a zoom";
    EXPECT_TRUE(tracker.Compare(world({-4, 2}), {}, Affine{{2, 0}, {0, 2}}, {-4, -2}).IsEmpty());
    // What moved in a frame drawn whole is damaged in the next, where it was then and where it is now.
    EXPECT_TRUE(tracker.Compare(world({-4, 2}, 40), {}, Affine{{3, 0}, {0, 3}}, {-4, -2}).full);
    const FrameDamage back = tracker.Compare(world({-4, 2}), {}, Affine{{3, 0}, {0, 3}}, {-4, -2});
    EXPECT_TRUE(Covers(back, {0, 0, 20, 10}));
    EXPECT_TRUE(Covers(back, {40, 0, 20, 10}));
}

TEST(DamageTracker, WhatTheWindowsEdgeCutsIsDrawnAgainOnlyWhereCutsChangePixels) {
    // A square across the left edge, panned left and up.
    const auto world = [](DrawList& list, Vec2i offset) -> const DrawList& {
        list.Reset({200, 100});
        list.SetView(Affine(), offset);
        list.AddRect({{-10, 40}, {10, 60}}, Affine(), {1, 0, 0, 1});
        return list;
    };
    // A new tracker for each setting, as a baseline left by the first would change what the second
    // reports.
    for (const bool redraws : {true, false}) {
        DamageTracker tracker;
        tracker.SetRedrawsEdgeCuts(redraws);
        DrawList list;
        tracker.Compare(world(list, {0, 0}), {}, {}, {});
        const FrameDamage panned = tracker.Compare(world(list, {-4, 2}), {}, {}, {-4, -2});
        ASSERT_FALSE(panned.full);
        // Of the square, 0..10 was visible before the pan and 0..6 is after it, at rows 38..58.
        // Those pixels came along with the picture, so whether they are drawn again rests on the
        // setting alone.
        EXPECT_EQ(Covers(panned, {0, 38, 6, 20}), redraws) << redraws;
        EXPECT_TRUE(Covers(panned, {196, 0, 4, 100})) << redraws;
    }
}

TEST(DamageTracker, WhatChangesPixelsUnderAnUnchangedQuadDamagesItAlone) {
    // Two quads cut from one page in memory, as text is from its glyphs: the left reads its first quarter, the right
    // its third. Bottom left 10..30 x 10..30 is top left 10..30 x 70..90; 100..120 is 100..120.
    Texture page(Bitmap(64, 16, {200, 200, 200, 255}));
    // Written to before any frame draws from it.
    Texture other(Bitmap(64, 16, {200, 200, 200, 255}));
    other.Write(0, 0, Bitmap(4, 16, {0, 0, 0, 255}));
    const Texture* rightPage = &page;
    // Handed to the tracker as the state of a paint. Any value does, as long as it changes when
    // the same paint would give other pixels.
    int pageState = 1;
    Rect clip{{0, 0}, {200, 100}};
    DrawList list;
    // Reads the clip, the page and the state through references, so a change made between two
    // comparisons shows in the next frame without further calls.
    const auto frame = [&]() -> const DrawList& {
        list.Reset({200, 100});
        list.PushClip(clip);
        list.AddQuad({.texture = &page}, {{10, 10}, {30, 30}}, {0, 0}, {0.25f, 1}, Affine(), Color::White());
        list.PopClip();
        // Added after the clip is popped, so narrowing the clip touches the left quad alone.
        list.AddQuad({.texture = rightPage}, {{100, 10}, {120, 30}}, {0.5f, 0}, {0.75f, 1}, Affine(), Color::White());
        return list;
    };
    DamageTracker tracker;
    const auto compare = [&] { return tracker.Compare(frame(), {}, {}, {}, [&](const Paint&) { return pageState; }); };
    compare();
    // The baseline must be at rest first, or damage found later could not be put down to the
    // change just made.
    ASSERT_TRUE(compare().IsEmpty());

    // Of the left, what its narrowest clip leaves.
    const PixelRect left{10, 70, 10, 20};
    const PixelRect right{100, 70, 20, 20};
    // The steps build on one another: the clip stays narrowed and the right quad stays on the
    // other page, so their order cannot be changed freely.
    const struct {
        const char* change;
        std::function<void()> make;
        bool leftDamaged;
        bool rightDamaged;
    } changes[] = {
        {"a glyph written where neither reads",
         [&] {
             // The page is 64 wide, so the left reads columns 0..16 and the right 32..48. A glyph
             // at 22..26 falls between them.
             page.Write(22, 0, Bitmap(4, 16, {0, 0, 0, 255}));
         },
         false, false},
        {"a glyph written where the right reads",
         [&] {
             // Columns 36..40 lie within the 32..48 that the right reads.
             page.Write(36, 0, Bitmap(4, 16, {0, 0, 0, 255}));
         },
         false, true},
        {"the left's clip narrowed",
         [&] {
             clip = {{0, 0}, {20, 100}};
         },
         true, false},
        {"the page shown by its other size", [&] { pageState = 2; }, true, true},
        // From the frame that first draws from it, with nothing written in between, a picture's writes are watched.
        {"the right drawn from another page", [&] { rightPage = &other; }, false, true},
        {"a glyph written where the right reads on the other page",
         [&] {
             other.Write(36, 0, Bitmap(4, 16, {0, 0, 0, 255}));
         },
         false, true},
    };
    for (const auto& [change, make, leftDamaged, rightDamaged] : changes) {
        make();
        const FrameDamage damage = compare();
        EXPECT_FALSE(damage.full) << change;
        EXPECT_EQ(Covers(damage, left), leftDamaged) << change;
        EXPECT_EQ(Covers(damage, right), rightDamaged) << change;
        // The change is reported once and then becomes the baseline, which also readies the
        // tracker for the next step.
        EXPECT_TRUE(compare().IsEmpty()) << "the frame after " << change;
    }
}

/// Ten by five squares of 20 pixels over the whole frame, each cut from its own place in a picture of colours.
struct Patchwork {
    Patchwork() {
        Bitmap pixels(64, 64);
        // No two pixels of the picture have the same colour, so cutting from a slightly different
        // place can show in the result. The largest value is 4 * 63 = 252, which fits a byte.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) pixels.At(x, y) = {std::uint8_t(4 * x), std::uint8_t(4 * y), 128, 255};
        picture = std::make_unique<Texture>(std::move(pixels));
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 10; ++column) {
                const auto corner = [&](int right, int up) {
                    const Vec2 at(20 * (column + right), 20 * (row + up));
                    // Dividing by 12 keeps the furthest corner, 10 across, at about 0.83, so
                    // reading stays within the picture.
                    return Vertex{at, Vec2(column + right, row + up) / 12.0f, {1, 1, 1, 1}};
                };
                // Taken before the four corners are added, so the indices point at this square's
                // own. Corners are not shared: square n, counted row by row, owns vertices 4n to
                // 4n + 3, and changing one touches no neighbour.
                const auto first = int(vertices.size());
                vertices.insert(vertices.end(), {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
                indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            }
    }

    std::unique_ptr<Texture> picture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

TEST(DamageTracker, WhatChangesInABigMeshDamagesAboutItsOwnPlace) {
    const Patchwork patchwork;
    // Lies across four of the squares, in columns and rows 2 and 3, and has 900 pixels.
    const Square cover{{{45, 45}, {75, 75}}, {0, 0, 1, 1}};
    const Paint paint{.texture = patchwork.picture.get(), .opaque = true};
    struct Frame {
        // Left empty, the vertices are filled in later: the first frame takes those of the
        // patchwork and the second those of the first.
        std::vector<Vertex> vertices;
        Vec2i offset{};
        bool twice = false;
        bool coverFirst = false;
    };
    const auto draw = [&](DrawList& list, const Mesh& mesh, const Frame& frame) -> const DrawList& {
        list.Reset({200, 100});
        list.SetView(Affine(), frame.offset);
        if (frame.coverFirst) list.AddRect(cover.area, Affine(), cover.color);
        // The same again, but for what changed.
        if (frame.twice) list.AddTriangles(paint, Mesh(patchwork.vertices, patchwork.indices), Affine());
        list.AddTriangles(paint, mesh, Affine());
        if (!frame.coverFirst) list.AddRect(cover.area, Affine(), cover.color);
        return list;
    };
    // The corner is 4 times the square plus 0 to 3, anticlockwise from the bottom left. So 13 * 4
    // + 2 is the top right corner of the square in row 1, column 3.
    const auto changed = [&](int corner, auto&& change) {
        std::vector<Vertex> vertices = patchwork.vertices;
        change(vertices[std::size_t(corner)]);
        return vertices;
    };
    const struct {
        const char* name;
        Frame before;
        Frame after;
        // An upper bound on the damage. One square has 400 pixels, so 800 leaves room for twice
        // the square that changed, out of 20000 in the frame.
        std::size_t mostPixels;
    } cases[] = {
        {"a corner recoloured",
         {},
         {changed(41 * 4,
                  [](Vertex& v) {
                      v.color = {1, 0.5f, 1, 1};
                  })},
         800},
        {"a corner cut from elsewhere", {}, {changed(13 * 4 + 2, [](Vertex& v) { v.uv.x += 0.01f; })}, 800},
        {"a corner moved", {}, {changed(22 * 4 + 1, [](Vertex& v) { v.position.y += 3; })}, 900},
        {"a mesh that is drawn twice changed in one", {.twice = true}, {.twice = true}, 800},
        {"a square drawn under it that was over it", {}, {.coverFirst = true}, 900},
        {"panned", {}, {.offset = {3, -2}}, 3 * 100 + 2 * 200},
    };
    for (const auto& [name, before, after, mostPixels] : cases) {
        Frame first = before;
        Frame second = after;
        if (first.vertices.empty()) first.vertices = patchwork.vertices;
        if (second.vertices.empty()) second.vertices = first.vertices;
        // Square 7 has one corner turned green, in the second frame alone. The copy drawn below it
        // stays as it was.
        if (second.twice) second.vertices = changed(7 * 4, [](Vertex& v) { v.color = {0, 1, 0, 1}; });
        const Mesh kept(first.vertices, patchwork.indices);
        const Mesh changedMesh(second.vertices, patchwork.indices);

        // The engine's own drawing, which pans without drawing again what the window's edge cuts.
        DamageTracker tracker;
        tracker.SetRedrawsEdgeCuts(false);
        DrawList list;
        const auto compare = [&](const Mesh& mesh, const Frame& frame) {
            return tracker.Compare(draw(list, mesh, frame), {}, {}, {frame.offset.x, -frame.offset.y});
        };
        compare(kept, first);
        // Draws what the list holds now, so it has to come before the next comparison fills the
        // list again.
        const Bitmap old = Compositor::Photograph(list, {}, 200, 100);
        EXPECT_TRUE(compare(kept, first).IsEmpty()) << name;
        EXPECT_TRUE(compare(Mesh(kept), first).IsEmpty()) << name << ": a copy is the same";
        // A mesh built anew from equal vertices must count as unchanged, so being another object
        // is not enough to cause damage.
        EXPECT_TRUE(compare(Mesh(first.vertices, patchwork.indices), first).IsEmpty()) << name << ": made anew";

        const FrameDamage damage = compare(changedMesh, second);
        const Bitmap now = Compositor::Photograph(list, {}, 200, 100);
        ASSERT_FALSE(damage.full) << name;
        // The offset counts y upwards, so its difference is turned round: {3, -2} gives a scroll
        // of 3 right and 2 down.
        const Vec2i scroll(second.offset.x - first.offset.x, first.offset.y - second.offset.y);
        EXPECT_EQ(damage.scroll, scroll) << name;
        const auto covered = Pixels(damage.areas);
        std::size_t differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                // Where the moved picture took this pixel from. If that is outside the old frame,
                // nothing was there to move and the pixel must be damaged, whatever its colour.
                const int fromX = x - scroll.x, fromY = y - scroll.y;
                const bool inside = fromX >= 0 && fromX < 200 && fromY >= 0 && fromY < 100;
                if (inside && now.At(x, y) == old.At(fromX, fromY)) continue;
                ++differing;
                EXPECT_TRUE(covered.contains({x, y})) << name << " at " << x << ", " << y;
                // Leaves the current row alone, so a failing case reports at most one pixel per
                // row.
                if (!covered.contains({x, y})) break;
            }
        // A case that changed no pixel would pass the check above without testing anything.
        EXPECT_GT(differing, 0u) << name;
        EXPECT_LE(covered.size(), mostPixels) << name;
    }
}

TEST(DamageTracker, EveryPixelThatChangesIsDamagedThroughRandomEdits) {
    // Squares on whole pixels in few colours, so that many stand for one another, edited at random: recoloured,
    // moved, swapped in the order, moved along it, added and taken away. Every pixel of the picture that changes must
    // lie in the damage.
    static constexpr std::array<Color, 3> Colours{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    // A fixed seed, so that a failing frame can be met again.
    std::mt19937 random(40);
    // Gives 0 to below - 1. The bound must be above zero, since the remainder by zero is
    // undefined.
    const auto any = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    const auto square = [&] {
        // The corner is within the frame but the far side may pass its edge: 189 + 30 is 219.
        const Vec2 corner(any(190), any(90));
        return Square{{corner, corner + Vec2(1 + any(30), 1 + any(30))}, Colours[any(3)]};
    };
    // Paints the squares without the engine, as the number of a colour or -1 for the background.
    // Later squares overwrite earlier ones. Two squares of one colour that trade places change
    // nothing here, so no damage is demanded for them.
    const auto picture = [](const std::vector<Square>& squares) {
        std::vector<int> pixels(200 * 100, -1);
        for (std::size_t index = 0; index < squares.size(); ++index) {
            const Rect& area = squares[index].area;
            // Turns y round and cuts at the frame: a square from 10 to 30 above the bottom fills
            // rows 70 to 89.
            for (int y = std::max(0, 100 - static_cast<int>(area.max.y));
                 y < std::min(100, 100 - static_cast<int>(area.min.y)); ++y)
                for (int x = std::max(0, static_cast<int>(area.min.x)); x < std::min(200, static_cast<int>(area.max.x));
                     ++x)
                    pixels[(static_cast<std::size_t>(y) * 200) + static_cast<std::size_t>(x)] =
                        static_cast<int>(std::ranges::find(Colours, squares[index].color) - Colours.begin());
        }
        return pixels;
    };
    std::vector<Square> squares;
    for (int each = 0; each < 40; ++each) squares.push_back(square());
    DamageTracker tracker;
    DrawList list;
    tracker.Compare(Frame(list, squares), {}, {}, {});
    int partial = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const std::vector<int> before = picture(squares);
        // One to three edits go into one comparison, so the tracker also meets changes that act on
        // the same square or on its neighbours in the order.
        for (int edits = 1 + any(3); edits > 0; --edits) {
            const auto at = static_cast<std::size_t>(any(static_cast<int>(squares.size())));
            switch (any(6)) {
            case 0: squares[at].color = Colours[any(3)]; break;
            case 1: {
                const Vec2 by(any(5) - 2, any(5) - 2);
                squares[at].area = {squares[at].area.min + by, squares[at].area.max + by};
                break;
            }
            case 2:
                std::swap(squares[at], squares[static_cast<std::size_t>(any(static_cast<int>(squares.size())))]);
                break;
            case 3: {
                // Copied before it is erased, as its place then holds another square. The new
                // place is drawn from one more than the remaining count, so the end of the list
                // can be chosen too.
                const Square moving = squares[at];
                squares.erase(squares.begin() + static_cast<std::ptrdiff_t>(at));
                squares.insert(squares.begin() + any(static_cast<int>(squares.size()) + 1), moving);
                break;
            }
            case 4:
                // Together with the lower bound of 20 below, this keeps the count between 20 and
                // 60, so there is a square to pick for the next edit.
                if (squares.size() < 60) squares.insert(squares.begin() + static_cast<std::ptrdiff_t>(at), square());
                break;
            default:
                if (squares.size() > 20) squares.erase(squares.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            }
        }
        const FrameDamage damage = tracker.Compare(Frame(list, squares), {}, {}, {});
        // A full frame cannot miss a pixel. The comparison has still moved the baseline on, as the
        // next round needs.
        if (damage.full) continue;
        ++partial;
        const std::vector<int> after = picture(squares);
        const auto covered = Pixels(damage.areas);
        // Looks for missed pixels only. Damage beyond the change is allowed here.
        for (int pixel = 0; pixel < 200 * 100; ++pixel)
            if (before[static_cast<std::size_t>(pixel)] != after[static_cast<std::size_t>(pixel)])
                ASSERT_TRUE(covered.contains({pixel % 200, pixel / 200}))
                    << "frame " << frame << ", pixel " << pixel % 200 << ", " << pixel / 200;
    }
    // A tracker that called each frame full would skip the check above, so more than half of the
    // 400 must be partial.
    EXPECT_GT(partial, 200) << "most frames are drawn in part";
}

TEST(DamageTracker, APanDamagesWhatStaysOnTheScreenAsTheMergeOfAllItsPiecesWould) {
    // What is drawn on the screen over the moving world: where it is and where the picture moved it from, and where
    // the last frame's was. The merge of all of them, however much of it lies within the rest, is the damage.
    DamageTracker tracker;
    DrawList list;
    // The last four are the pieces of one panel, which make one rectangle: a column of two, and one beside them as
    // high as both.
    std::vector<Rect> panels{{{10, 60}, {110, 95}},  {{90, 50}, {150, 80}},  {{-6, 0}, {30, 12}},
                             {{120, 10}, {160, 20}}, {{120, 20}, {160, 34}}, {{160, 10}, {172, 34}}};
    // The first two are the same square twice, and both lie within the first panel. One is moved
    // out later and the other taken away.
    std::vector<Rect> icons{
        {{20, 70}, {30, 80}}, {{20, 70}, {30, 80}}, {{40, 65}, {70, 90}}, {{100, 55}, {120, 70}}, {{0, 2}, {8, 10}}};
    const auto frame = [&](Vec2i offset) -> const DrawList& {
        list.Reset({200, 100});
        list.SetView(Affine(), offset);
        list.AddRect({{60, 40}, {80, 60}}, Affine(), {1, 0, 0, 1});
        list.BeginScreen();
        list.SetView(Affine());
        for (const Rect& panel : panels) list.AddRect(panel, Affine(), {0, 1, 0, 1});
        for (const Rect& icon : icons) list.AddRect(icon, Affine(), {0, 0, 1, 1});
        return list;
    };
    // Reads the bounds from the list as it stands, so it describes the frame drawn last and must
    // be called before the next one is drawn.
    const auto onScreen = [&] {
        std::vector<PixelRect> bounds;
        for (std::size_t item = list.WorldItems(); item < list.Items().size(); ++item)
            bounds.push_back(list.Items()[item].bounds);
        return bounds;
    };
    Vec2i offset{};
    tracker.Compare(frame(offset), {}, {}, {});
    std::vector<PixelRect> last = onScreen();
    const struct {
        const char* step;
        // The move of this step alone, with y downwards. The tracker is given the sum of the moves
        // so far.
        Vec2i scroll;
        std::function<void()> change;
    } steps[] = {
        {"a pan", {-4, 2}, [] {}},
        {"the same again", {-4, 2}, [] {}},
        {"back the other way", {3, -1}, [] {}},
        {"an icon moved within its panel",
         {2, 2},
         [&] {
             icons[2] = {{45, 66}, {75, 88}};
         }},
        {"an icon moved out of it",
         {-1, -3},
         [&] {
             icons[0] = {{150, 10}, {170, 30}};
         }},
        {"one that lies within another gone", {5, 0}, [&] { icons.erase(icons.begin() + 1); }},
        {"a popup over most of it",
         {0, 4},
         [&] {
             panels.push_back({{5, 5}, {195, 95}});
         }},
        {"its panels gone", {-2, 1}, [&] { panels.clear(); }},
    };
    for (const auto& [step, scroll, change] : steps) {
        change();
        // Steps add up in the view's own direction of y: two scrolls of {-4, 2} lead to an offset
        // of {-8, -4}, which is handed over as {-8, 4}.
        offset += Vec2i(scroll.x, -scroll.y);
        const FrameDamage damage = tracker.Compare(frame(offset), {}, {}, {offset.x, -offset.y});
        std::vector<PixelRect> all;
        // The uncovered strip is on the side that the picture moves away from: -4 gives columns
        // 196 to 199, and 5 gives 0 to 4. Without a sideways move the strip has no width and adds
        // nothing.
        all.push_back({scroll.x > 0 ? 0 : 200 + scroll.x, 0, std::abs(scroll.x), 100});
        all.push_back({0, scroll.y > 0 ? 0 : 100 + scroll.y, 200, std::abs(scroll.y)});
        const std::vector<PixelRect> now = onScreen();
        for (const PixelRect& bounds : now) all.push_back(bounds.Union(bounds.Moved(scroll.x, scroll.y)));
        // The moved picture carries the last frame's items along, so each leaves a trace at its
        // old place plus the scroll, even if the item is gone by now.
        for (const PixelRect& bounds : last) all.push_back(bounds.Moved(scroll.x, scroll.y));
        last = now;
        const std::vector<PixelRect> merged = MergeAreas(all, {0, 0, 200, 100}, DamageTracker::MaxAreas);
        long long covered = 0;
        // Adding up the areas is right because merged rectangles do not overlap.
        for (const PixelRect& area : merged) covered += area.Area();
        // Above 60 percent, or 12000 of the 20000 pixels, the frame is to be full. The popup alone
        // has 190 * 90 = 17100, so its own step passes that mark, and so does the next, where its
        // trace has to be cleared.
        ASSERT_EQ(damage.full, covered > 0.6 * 200 * 100) << step;
        if (!damage.full) {
            EXPECT_EQ(damage.scroll, scroll) << step;
            // Compares the rectangles themselves and their order, not merely the pixels they
            // cover.
            EXPECT_EQ(damage.areas, merged) << step;
        }
    }
}

TEST(MergeAreas, CoversEveryPixelWithFewRectanglesThatDoNotOverlap) {
    const PixelRect screen{0, 0, 400, 300};
    std::vector<PixelRect> scattered;
    for (int i = 0; i < 150; ++i) scattered.push_back({(i * 37) % 390, (i * 53) % 290, 3 + i % 7, 4 + i % 5});
    const struct {
        const char* name;
        std::vector<PixelRect> areas;
        std::size_t limit;
    } cases[] = {
        {"two strips that cross", {{392, 0, 8, 300}, {0, 296, 400, 4}}, 16},
        {"nested and overlapping", {{10, 10, 50, 50}, {20, 20, 10, 10}, {40, 40, 60, 10}}, 16},
        {"beyond the screen", {{-10, -10, 20, 20}, {390, 290, 20, 20}}, 16},
        {"many scattered", scattered, 16},
    };
    for (const auto& [name, areas, limit] : cases) {
        // Lowered for each case, since the count of pixels can only raise it.
        bool overlapping = false;
        const auto merged = MergeAreas(areas, screen, limit);
        const auto covered = Pixels(merged, &overlapping);
        EXPECT_FALSE(overlapping) << name;
        // Three rectangles beyond the limit are accepted, so up to 19 for a limit of 16.
        EXPECT_LE(merged.size(), limit + 3) << name;
        std::vector<PixelRect> inside;
        for (const PixelRect& area : areas) {
            const int left = std::max(area.x, 0), top = std::max(area.y, 0);
            // Cut to the screen by hand: the area at 390, 290 keeps 10 by 10 of its 20 by 20.
            inside.push_back(
                {left, top, std::min(area.x + area.width, 400) - left, std::min(area.y + area.height, 300) - top});
        }
        const auto wanted = Pixels(inside);
        // Both sides are sets and so in order, as this search requires. Pixels beyond the wanted
        // ones are accepted.
        EXPECT_TRUE(std::ranges::includes(covered, wanted)) << name;
        EXPECT_TRUE(std::ranges::all_of(covered, [](const auto& p) {
            return p.first >= 0 && p.first < 400 && p.second >= 0 && p.second < 300;
        })) << name;
    }
    // Apart, the strips cover 2400 + 1600 - 32 = 3968 pixels, while one rectangle around them
    // would take all 120000.
    EXPECT_LT(Pixels(MergeAreas({{392, 0, 8, 300}, {0, 296, 400, 4}}, screen, 16)).size(), 4000u)
        << "crossing strips are not joined into the whole screen";
    // Tiles that make up a panel, out of order, with what lies on them and the panel's own edge: one rectangle, and
    // no pixel more, also on a screen whose corner is not the picture's.
    std::vector<PixelRect> tiles;
    // As 7 and 108 share no factor, i * 7 % 108 meets each number from 0 to 107 once, in mixed
    // order. That makes 12 columns by 9 rows of 16 pixels, or 192 by 144.
    for (int i = 0; i < 108; ++i)
        tiles.push_back({60 + 16 * ((i * 7) % 108 % 12), 40 + 16 * ((i * 7) % 108 / 12), 16, 16});
    tiles.push_back({70, 50, 30, 3});
    tiles.push_back({60, 40, 192, 1});
    const std::vector<PixelRect> panel{{60, 40, 192, 144}};
    EXPECT_EQ(MergeAreas(tiles, screen, 16), panel);
    // This screen spans 50..350 x 30..230 and so holds the whole panel. The result must still be
    // in the picture's coordinates, not counted from the screen's corner.
    EXPECT_EQ(MergeAreas(tiles, {50, 30, 300, 200}, 16), panel);
    // Row 45 lies free between the first two, and column 90 between them and the third.
    EXPECT_EQ(MergeAreas({{60, 40, 30, 5}, {60, 46, 30, 5}, {91, 40, 4, 11}}, screen, 16).size(), 3u)
        << "strips a pixel apart stay apart";
    // Only what lies within no other area counts, in any order: so what is known to lie within another may be left
    // out before merging.
    std::mt19937 random(46);
    const auto any = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    for (int round = 0; round < 200; ++round) {
        std::vector<PixelRect> outer;
        // Some of these are empty and some lie partly or wholly beyond the screen, so both kinds
        // go through the merge as well.
        for (int i = any(40) + 1; i > 0; --i) outer.push_back({any(420) - 10, any(320) - 10, any(90), any(70)});
        std::vector<PixelRect> more = outer;
        for (const PixelRect& area : outer) {
            // The test for emptiness must come first: without width or height the draws below
            // would divide by zero.
            if (area.IsEmpty() || any(2) == 0) continue;
            const int left = area.x + any(area.width), top = area.y + any(area.height);
            // Starts within the area and ends at its far sides at the latest, so it adds no pixel.
            // It may also be empty.
            more.push_back({left, top, any(area.Right() - left + 1), any(area.Bottom() - top + 1)});
            if (any(3) == 0) more.push_back(area);
        }
        std::ranges::shuffle(more, random);
        // Equal lists mean that neither the order of the input, nor repeats, nor areas inside
        // others have any effect on the result.
        ASSERT_EQ(MergeAreas(more, screen, 16), MergeAreas(outer, screen, 16)) << "round " << round;
    }
    // The rectangle around both has 33 * 28 = 924 pixels and the two together cover 922, so
    // joining them draws just two corner pixels too many.
    const std::vector<PixelRect> moved{{100, 49, 33, 28}};
    EXPECT_EQ(MergeAreas({{100, 50, 32, 27}, {101, 49, 32, 27}}, screen, 16), moved)
        << "what moved by a pixel is drawn as one rectangle, not cut into slivers";
}

} // namespace
} // namespace Mevo
