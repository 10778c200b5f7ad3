/*
 * Feeds successive draw lists to a damage tracker and checks which pixels it reports for drawing
 * again, then checks triangles kept between frames and the merging of rectangles. A tracker
 * compares with the frame it was given before, so the order of the calls within a test matters and
 * some calls serve just to set that baseline. Lists are drawn with y upwards while damage counts
 * from the top left, so expected rectangles are flipped within the height of 100. Reported
 * rectangles are spread into sets of pixels, which keeps the checks independent of how an area is
 * cut up.
 */
#include "engine/graphics/damage_tracker.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace Mevo {
namespace {

struct Square {
    Rect area;
    // Red unless given. The recolouring step leaves the colour out to turn the green mover red.
    Color color{1, 0, 0, 1};
};

/// A frame of 200 by 100 pixels with these squares, drawn in screen space in this order.
const DrawList& Frame(DrawList& list, const std::vector<Square>& squares) {
    // One list is filled again for frame after frame, so the tracker cannot look up the last frame
    // in it and has to keep what it needs.
    list.Reset({200, 100});
    for (const Square& square : squares) list.AddRect(square.area, Affine(), square.color);
    return list;
}

// The flag is set when a pixel turns up in a second rectangle and is not cleared here, so the
// caller must start it at false. Rectangles without width or height add nothing.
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
    // An empty rectangle counts as covered. False means that at least one pixel is missing, not
    // that the damage keeps clear of the rectangle.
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
    // The damage must hold both the old place, 100..120, and the new one, 110..130, which together
    // are 30 pixels wide.
    EXPECT_TRUE(Covers(moved, {100, 70, 30, 20}));
    EXPECT_FALSE(Covers(moved, {10, 70, 20, 20}));

    const FrameDamage recoloured = tracker.Compare(Frame(list, {still, {{{110, 10}, {130, 30}}}}), {}, {}, {});
    EXPECT_TRUE(Covers(recoloured, {110, 70, 20, 20}));
    // The mover left 100..110 one comparison earlier, so damage there now would mean that an older
    // frame was compared.
    EXPECT_FALSE(Covers(recoloured, {100, 70, 10, 20}));

    // Two that overlap swap places in the order: what is on top changes.
    const Square low{{{40, 40}, {70, 70}}, {0, 0, 1, 1}};
    const Square high{{{50, 50}, {80, 80}}, {1, 1, 0, 1}};
    // Its result is dropped: the call makes this order the one that the swap is compared with.
    tracker.Compare(Frame(list, {still, low, high}), {}, {}, {});
    const FrameDamage swapped = tracker.Compare(Frame(list, {still, high, low}), {}, {}, {});
    // The two share 50..70 both ways from the bottom left, which is 30..50 from the top.
    EXPECT_TRUE(Covers(swapped, {50, 30, 20, 20}));
    EXPECT_FALSE(Covers(swapped, {10, 70, 20, 20}));

    EXPECT_TRUE(tracker.Compare(Frame(list, {still, high, low}), {0, 0, 1, 1}, {}, {}).full) << "a new background";
    // The same list and background would give no damage if the tracker still remembered them.
    tracker.Forget();
    EXPECT_TRUE(tracker.Compare(Frame(list, {still, high, low}), {0, 0, 1, 1}, {}, {}).full);
}

TEST(DamageTracker, APanMovesThePictureAndDrawsTheUncoveredStrip) {
    DamageTracker tracker;
    DrawList list;
    // What comes before BeginScreen belongs to the world and takes the offset. The view is set
    // back afterwards, so the second square stays put on the screen.
    const auto world = [&](Vec2i offset) -> const DrawList& {
        list.Reset({200, 100});
        list.SetView(Affine(), offset);
        list.AddRect({{60, 40}, {80, 60}}, Affine(), {1, 0, 0, 1});
        list.BeginScreen();
        list.SetView(Affine());
        list.AddRect({{0, 90}, {20, 100}}, Affine(), {0, 1, 0, 1});
        return list;
    };
    tracker.Compare(world({0, 0}), {}, {}, {});
    // The view's offset counts y upwards and the last argument counts it downwards, so 2 up is 2
    // in one and -2 in the other.
    const FrameDamage panned = tracker.Compare(world({-4, 2}), {}, {}, {-4, -2});
    ASSERT_FALSE(panned.full);
    EXPECT_EQ(panned.scroll, Vec2i(-4, -2));
    // A picture moved 4 left and 2 up has nothing to show in the last 4 columns, from 196, and the
    // last 2 rows, from 98.
    EXPECT_TRUE(Covers(panned, {196, 0, 4, 100}));
    EXPECT_TRUE(Covers(panned, {0, 98, 200, 2}));
    EXPECT_TRUE(Covers(panned, {0, 0, 20, 10})) << "what is drawn on the screen stays where the picture moved from";
    // The square now fills 56..76 x 38..58, and the pixels asked about lie within both its old and
    // its new place.
    EXPECT_FALSE(Covers(panned, {60, 40, 16, 16})) << "the square moved with the picture";

    // The world alone needs only the strips.
    ASSERT_TRUE(panned.worldAreas);
    const FrameDamage worldAlone{.areas = *panned.worldAreas};
    EXPECT_TRUE(Covers(worldAlone, {196, 0, 4, 100}));
    EXPECT_TRUE(Covers(worldAlone, {0, 98, 200, 2}));
    // The strips count 400 pixels each but share 4 by 2 at the corner, so they make 792. The 200
    // pixels of the square on the screen would break the limit.
    EXPECT_LT(Pixels(worldAlone.areas).size(), 4u * 100 + 2 * 200) << "nor what is drawn over it";

    EXPECT_TRUE(tracker.Compare(world({-4, 2}), {}, Affine{{2, 0}, {0, 2}}, {-4, -2}).full) << "a zoom";
    EXPECT_TRUE(tracker.Compare(world({-4, 2}), {}, Affine{{2, 0}, {0, 2}}, {-4, -2}).IsEmpty());
}

TEST(DamageTracker, WhatTheWindowsEdgeCutsIsDrawnAgainOnlyWhereCutsChangePixels) {
    // A square across the left edge, panned left and up.
    const auto world = [](DrawList& list, Vec2i offset) -> const DrawList& {
        list.Reset({200, 100});
        list.SetView(Affine(), offset);
        list.AddRect({{-10, 40}, {10, 60}}, Affine(), {1, 0, 0, 1});
        return list;
    };
    for (const bool redraws : {true, false}) {
        DamageTracker tracker;
        // Set before the first comparison, so that both frames are compared under the same
        // setting.
        tracker.SetRedrawsEdgeCuts(redraws);
        DrawList list;
        tracker.Compare(world(list, {0, 0}), {}, {}, {});
        const FrameDamage panned = tracker.Compare(world(list, {-4, 2}), {}, {}, {-4, -2});
        ASSERT_FALSE(panned.full);
        // The square showed 10 columns before the pan and shows 6 after it, now at rows 38..58.
        // Those moved along with the picture, so they are damaged just when cuts are to be drawn
        // again.
        EXPECT_EQ(Covers(panned, {0, 38, 6, 20}), redraws) << redraws;
        EXPECT_TRUE(Covers(panned, {196, 0, 4, 100})) << redraws;
    }
}

/// What a list holds, bit for bit, so that two lists can be compared.
std::vector<std::uint64_t> Contents(const DrawList& list) {
    std::vector<std::uint64_t> words;
    // Copies the bits in words of four bytes, so 0.0 and -0.0 differ here though == calls them
    // equal. The size of a value must be a multiple of four, or the copy would run past the array.
    const auto add = [&words](const auto& value) {
        std::array<std::uint32_t, sizeof value / 4> parts;
        std::memcpy(parts.data(), &value, sizeof value);
        words.insert(words.end(), parts.begin(), parts.end());
    };
    for (const DrawList::ScreenVertex& vertex : list.Vertices()) {
        add(vertex.position);
        add(vertex.color);
        add(vertex.uv);
    }
    words.insert(words.end(), list.Indices().begin(), list.Indices().end());
    for (const DrawList::Item& item : list.Items()) {
        add(std::array{item.batch, item.firstIndex, item.indexCount, item.offset.x, item.offset.y, item.bounds.x,
                       item.bounds.y, item.bounds.width, item.bounds.height});
        add(item.hash);
    }
    for (const DrawList::Batch& batch : list.Batches()) {
        // The array takes one type, so the flag is turned into an int, and a batch without a clip
        // is written as -1.
        add(std::array{batch.firstVertex, batch.vertexCount, batch.firstIndex, batch.indexCount,
                       int{batch.paint.opaque}, batch.clip ? batch.clip->x : -1, batch.clip ? batch.clip->width : -1});
    }
    return words;
}

TEST(DrawList, TrianglesKeptFromTheLastFrameComeOutAsIfWorkedOutAnew) {
    struct Scene {
        std::vector<Vertex> fan{{{0, 0}, {0, 0}, {1, 0, 0, 1}},
                                {{40.25f, 0}, {1, 0}, {0, 1, 0, 1}},
                                {{40.25f, 30}, {1, 1}, {0, 0, 1, 1}},
                                {{0, 30}, {0, 1}, {1, 1, 1, 0.5f}}};
        std::vector<int> indices{0, 1, 2, 0, 2, 3};
        Affine view{{2, 0}, {0, 2}, {0, 0}};
        Vec2i offset{};
        Color tint{1, 1, 1, 1};
        float opacity = 1;
        std::optional<Rect> clip;
        bool twice = false;
    };
    const auto draw = [](DrawList& list, const Scene& scene) {
        list.Reset({200, 100});
        list.SetView(scene.view, scene.offset);
        list.SetOpacity(scene.opacity);
        if (scene.clip) list.PushClip(*scene.clip);
        list.AddTriangles({}, scene.fan, scene.indices, Affine(), scene.tint);
        // The same triangles a second time in one frame under another transform, so what was kept
        // for one must not be taken for the other.
        if (scene.twice) list.AddTriangles({}, scene.fan, scene.indices, Affine{{1, 0}, {0, 1}, {5, 5}}, scene.tint);
        if (scene.clip) list.PopClip();
    };
    // Each frame changes one thing of the one before.
    using Change = std::function<void(Scene&)>;
    // The changes add up, as the scene is not set back between frames: by the time it is clipped
    // it is also zoomed, tinted and faded.
    const std::vector<std::pair<std::string, Change>> frames{
        {"the first", [](Scene&) {}},
        {"the same again", [](Scene&) {}},
        {"moved by whole pixels",
         [](Scene& s) {
             s.offset = {7, -3};
         }},
        {"a corner moved", [](Scene& s) { s.fan[2].position.x += 0.5f; }},
        {"a corner recoloured", [](Scene& s) { s.fan[1].color.a = 0.75f; }},
        {"other triangles", [](Scene& s) { s.indices = {0, 1, 3, 1, 2, 3}; }},
        {"zoomed",
         [](Scene& s) {
             s.view = {{1.5f, 0}, {0, 1.5f}, {0, 0}};
         }},
        {"tinted",
         [](Scene& s) {
             s.tint = {1, 0.5f, 0.5f, 1};
         }},
        {"faded", [](Scene& s) { s.opacity = 0.5f; }},
        {"clipped",
         [](Scene& s) {
             s.clip = Rect{{10, 10}, {50, 40}};
         }},
        {"clipped elsewhere",
         [](Scene& s) {
             s.clip = Rect{{12, 10}, {50, 40}};
         }},
        {"clipped and moved",
         [](Scene& s) {
             s.offset = {3, 4};
         }},
        {"a zero of the other sign", [](Scene& s) { s.fan[0].position.x = -0.0f; }},
        {"drawn twice", [](Scene& s) { s.twice = true; }},
        {"drawn once again", [](Scene& s) { s.twice = false; }},
    };
    // This list lives through the frames and can reuse earlier work, while a new one for each
    // frame has nothing to reuse. Equal contents show that nothing outdated was kept.
    DrawList kept;
    Scene scene;
    for (const auto& [name, change] : frames) {
        change(scene);
        DrawList fresh;
        draw(fresh, scene);
        draw(kept, scene);
        EXPECT_EQ(Contents(kept), Contents(fresh)) << name;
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
        bool overlapping = false;
        const auto merged = MergeAreas(areas, screen, limit);
        const auto covered = Pixels(merged, &overlapping);
        EXPECT_FALSE(overlapping) << name;
        // The limit may be passed by up to three rectangles, so 16 allows 19.
        EXPECT_LE(merged.size(), limit + 3) << name;
        std::vector<PixelRect> inside;
        for (const PixelRect& area : areas) {
            const int left = std::max(area.x, 0), top = std::max(area.y, 0);
            // Cuts the area to the screen: 20 by 20 at -10, -10 leaves 10 by 10 at 0, 0.
            inside.push_back(
                {left, top, std::min(area.x + area.width, 400) - left, std::min(area.y + area.height, 300) - top});
        }
        const auto wanted = Pixels(inside);
        // This needs both ranges sorted, which sets are. Covering more than was wanted is allowed.
        EXPECT_TRUE(std::ranges::includes(covered, wanted)) << name;
        EXPECT_TRUE(std::ranges::all_of(covered, [](const auto& p) {
            return p.first >= 0 && p.first < 400 && p.second >= 0 && p.second < 300;
        })) << name;
    }
    // The strips hold 2400 and 1600 pixels and share 32, which makes 3968. The rectangle around
    // both would be the whole 120000.
    EXPECT_LT(Pixels(MergeAreas({{392, 0, 8, 300}, {0, 296, 400, 4}}, screen, 16)).size(), 4000u)
        << "crossing strips are not joined into the whole screen";
}

} // namespace
} // namespace Mevo
