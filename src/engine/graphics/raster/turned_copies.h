// Pictures of turned quads drawn again and again with the same turn, size, colour and page, as a hand that taps:
// each is drawn once into a picture of its own, texel for pixel, and from then on copied from it wherever it moves by
// whole pixels, rather than filtered and turned again.
#pragma once

#include "engine/graphics/raster/blitter_primitive.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Mevo::Blitting {

/// The most pixels of a turned quad's copy.
constexpr long MostCopiedPixels = 1L << 19;

/// A turned quad's two triangles, counted from the first whole pixel of their bounds: all that decides which pixels
/// they put down there and what they mix into each. Moved by whole pixels, the same shape puts down the same pixels
/// moved.
struct TurnedShape {
    struct Triangle {
        std::array<double, 3> xs{}, ys{};
        std::array<Plane, 6> planes{};
        std::uint32_t tint = 0;
        bool varying = false;
        bool blended = false;
        bool operator==(const Triangle&) const = default;
    };
    std::array<Triangle, 2> triangles;
    const PackedPicture* page = nullptr;
    /// The page's texels as they were, by PackedPicture::stamp.
    std::uint64_t pageStamp = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TurnedShape&) const = default;
};

/// What the blitter keeps of turned quads: a shape is drawn from a picture of its own once it was drawn in an earlier
/// draw too, and such a picture goes once it has not been drawn in a while.
class TurnedCopies {
public:
    /// A shape's picture: the colour and alpha that its triangles mix into each pixel, clear where they draw nothing.
    struct Copy {
        TurnedShape shape;
        PackedPicture picture;
        /// The draw it was last used in.
        std::uint64_t used = 0;
        /// Where its pixels could not be told from its triangles drawn over black and over white.
        bool failed = false;
    };

    /// Begins another draw: what has not been used in a while is let go.
    void Begin();
    /// The picture to draw `shape` from in this draw, if it is kept or the shape was drawn in an earlier draw; it is
    /// then made by `draw(blended, background, pixels)`, which draws the shape's triangles, blended or not, into
    /// pixels of its size filled with the background.
    template <class Draw>
    const PackedPicture* Find(const TurnedShape& shape, const Draw& draw);
    std::size_t Count() const { return _copies.size(); }

private:
    /// The kept copy of the shape, or a new one to be made, if it was seen before; null for one seen for the first
    /// time.
    Copy* Kept(const TurnedShape& shape, bool& isNew);
    /// Fills in the copy from its triangles drawn over black, over white and unblended.
    static void Take(Copy& copy, const std::vector<std::uint32_t>& overBlack,
                     const std::vector<std::uint32_t>& overWhite, const std::vector<std::uint32_t>& plain);

    std::uint64_t _draws = 0;
    std::vector<std::unique_ptr<Copy>> _copies;
    /// Shapes drawn and not kept, with the draw each was last drawn in.
    std::vector<std::pair<TurnedShape, std::uint64_t>> _seen;
};

template <class Draw>
const PackedPicture* TurnedCopies::Find(const TurnedShape& shape, const Draw& draw) {
    bool isNew = false;
    Copy* copy = Kept(shape, isNew);
    if (copy != nullptr && isNew) {
        const auto size = static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height);
        std::vector<std::uint32_t> overBlack(size, 0xFF000000U);
        std::vector<std::uint32_t> overWhite(size, 0xFFFFFFFFU);
        std::vector<std::uint32_t> plain(size, 0xFF000000U);
        draw(true, 0xFF000000U, overBlack.data());
        draw(true, 0xFFFFFFFFU, overWhite.data());
        draw(false, 0xFF000000U, plain.data());
        Take(*copy, overBlack, overWhite, plain);
    }
    return copy == nullptr || copy->failed ? nullptr : &copy->picture;
}

} // namespace Mevo::Blitting
