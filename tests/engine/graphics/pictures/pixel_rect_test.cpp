// Rectangles of pixels that meet, touch, hold one another or hold nothing.
#include "engine/graphics/pictures/bitmap.h"

namespace Mevo {
namespace {

// Checks PixelRect arithmetic against a table of rectangle pairs, then against single rectangles
// with hand-worked results. Each row gives two rectangles as x, y, width, height, with the
// intersection, union and answers they must yield. One loop runs every row, taking Intersection
// and Overlaps in both orders, but Contains only as whether `a` holds `b`.
struct Pair {
    const char* what;
    PixelRect a, b;
    PixelRect intersection;
    PixelRect both;
    bool overlaps;
    bool aContainsB;
};

TEST(PixelRect, MeetsAndHoldsOthers) {
    // An empty intersection still has a definite place, as all four fields are compared. For
    // "touching right", x is max(0, 10) = 10 and the width is min(10, 15) - 10 = 0, while the
    // height stays 10.
    const Pair pairs[] = {
        {"crossing", {0, 0, 10, 10}, {5, 6, 10, 10}, {5, 6, 5, 4}, {0, 0, 15, 16}, true, false},
        {"within", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}, true, true},
        {"the same", {-3, -4, 7, 8}, {-3, -4, 7, 8}, {-3, -4, 7, 8}, {-3, -4, 7, 8}, true, true},
        // Sharing an edge is sharing no pixel.
        {"touching right", {0, 0, 10, 10}, {10, 0, 5, 10}, {10, 0, 0, 10}, {0, 0, 15, 10}, false, false},
        {"touching below", {0, 0, 10, 10}, {0, 10, 10, 2}, {0, 10, 10, 0}, {0, 0, 10, 12}, false, false},
        {"far apart", {0, 0, 2, 2}, {20, 30, 2, 2}, {20, 30, 0, 0}, {0, 0, 22, 32}, false, false},
        {"an empty one inside", {0, 0, 10, 10}, {4, 4, 0, 0}, {4, 4, 0, 0}, {0, 0, 10, 10}, false, true},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        EXPECT_EQ(pair.a.Intersection(pair.b), pair.intersection);
        EXPECT_EQ(pair.b.Intersection(pair.a), pair.intersection);
        EXPECT_EQ(pair.a.Union(pair.b), pair.both);
        EXPECT_EQ(pair.a.Overlaps(pair.b), pair.overlaps);
        EXPECT_EQ(pair.b.Overlaps(pair.a), pair.overlaps);
        EXPECT_EQ(pair.a.Contains(pair.b), pair.aContainsB);
        // Ties Area to Overlaps: 5 * 4 = 20 for "crossing", but 0 for "touching right", whose
        // height is still 10.
        EXPECT_EQ(pair.a.Intersection(pair.b).Area(),
                  pair.overlaps ? pair.intersection.width * pair.intersection.height : 0);
    }
}

TEST(PixelRect, MovesAndCounts) {
    const PixelRect rect{3, 4, 5, 6};
    EXPECT_EQ(rect.Moved(-10, 2), (PixelRect{-7, 6, 5, 6}));
    EXPECT_EQ(rect.Right(), 8);
    EXPECT_EQ(rect.Bottom(), 10);
    EXPECT_EQ(rect.Area(), 30);
    // Wide, so that the count does not overflow; and one turned inside out holds nothing.
    EXPECT_EQ((PixelRect{0, 0, 100000, 100000}).Area(), 10'000'000'000LL);
    // The plain product would be -15, which would spoil any sum of areas.
    EXPECT_EQ((PixelRect{0, 0, -5, 3}).Area(), 0);
    EXPECT_TRUE((PixelRect{0, 0, -5, 3}).IsEmpty());
}

} // namespace
} // namespace Mevo
