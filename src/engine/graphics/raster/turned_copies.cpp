/*
 * Draws a turned quad's two triangles into a picture once their shape turns up again, and then
 * queues a rectangle that copies it. DrawsTurnedCopy forms the key and Find asks Kept for the
 * copy; for a new one, Find calls back into DrawApart three times, and Take works out each pixel's
 * colour and alpha from the results. Queued rectangles point into the kept pictures, so a copy
 * used in the current draw must outlive it.
 */
#include "engine/graphics/raster/turned_copies.h"

#include "engine/graphics/raster/span_recording.h"

#include <algorithm>
#include <climits>
#include <span>
#include <utility>

namespace Mevo {
namespace Blitting {
namespace {

/// A copy, or a shape seen, is let go once this many draws have gone by without it: a hand that stops tapping, a
/// sign that turns on.
constexpr std::uint64_t DrawsKept = 64;
constexpr std::size_t MostCopies = 4;
constexpr std::size_t MostSeen = 8;

constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t White = 0xFFFFFFFF;

} // namespace

void TurnedCopies::Begin() {
    ++_draws;
    // Last used in draw 10, a copy is still there in draw 74 and goes as draw 75 begins.
    std::erase_if(_copies, [&](const std::unique_ptr<Copy>& copy) { return copy->used + DrawsKept < _draws; });
    std::erase_if(_seen, [&](const auto& seen) { return seen.second + DrawsKept < _draws; });
}

// Looks among the copies first, then among the shapes seen, so that a shape drawn once costs no
// picture. The pointer stays good while other copies come and go, since each Copy has its own
// allocation.
TurnedCopies::Copy* TurnedCopies::Kept(const TurnedShape& shape, bool& isNew) {
    isNew = false;
    for (const std::unique_ptr<Copy>& copy : _copies) {
        if (copy->shape == shape) {
            copy->used = _draws;
            return copy.get();
        }
    }
    const auto seen = std::ranges::find_if(_seen, [&](const auto& one) { return one.first == shape; });
    if (seen == _seen.end()) {
        if (_seen.size() == MostSeen) {
            _seen.erase(std::ranges::min_element(_seen, {}, &std::pair<TurnedShape, std::uint64_t>::second));
        }
        _seen.emplace_back(shape, _draws);
        return nullptr;
    }
    if (_copies.size() == MostCopies) {
        // What this draw uses stays: its pixels are read when the bands are drawn.
        const auto oldest = std::ranges::min_element(_copies, {}, [](const auto& copy) { return copy->used; });
        // If even the oldest was used in this draw, all of them were, and none can go. The shape
        // stays among the seen with a fresh number, to be tried again.
        if ((*oldest)->used == _draws) {
            seen->second = _draws;
            return nullptr;
        }
        _copies.erase(oldest);
    }
    _seen.erase(seen);
    isNew = true;
    _copies.push_back(std::make_unique<Copy>(Copy{.shape = shape, .used = _draws}));
    return _copies.back().get();
}

void TurnedCopies::Take(Copy& copy, const std::vector<std::uint32_t>& overBlack,
                        const std::vector<std::uint32_t>& overWhite, const std::vector<std::uint32_t>& plain) {
    PackedPicture& picture = copy.picture;
    picture.width = copy.shape.width;
    picture.height = copy.shape.height;
    picture.pixels.resize(overBlack.size());
    for (std::size_t i = 0; i < overBlack.size(); ++i) {
        const std::uint32_t black = overBlack[i] | Black;
        const std::uint32_t white = overWhite[i] | Black;
        if (black == Black && white == White) {
            picture.pixels[i] = 0;
            continue;
        }
        // Over white each colour comes out 255 less its alpha above what it comes out over black; unblended, as it is.
        const int clear = static_cast<int>(white & 0xFF) - static_cast<int>(black & 0xFF);
        // With a lowest byte of 200 and an alpha of 128, black gives 100 and white 227; their
        // difference of 127 gives back 255 - 127 = 128.
        const std::uint32_t source = (plain[i] & 0xFFFFFF) | static_cast<std::uint32_t>(255 - std::clamp(clear, 0, 255))
                                                                 << 24;
        // Mixing the source again must give both results exactly. That can fail where two blended
        // triangles overlap: plain holds the upper one's colour, but the alpha is of both
        // together.
        if (clear < 0 || clear > 255 || MixOver(Black, std::span(&source, 1)) != black ||
            MixOver(White, std::span(&source, 1)) != white) {
            // The failed copy keeps its slot, so that while it is there Find returns null without
            // drawing the shape three times again.
            copy.failed = true;
            picture = {};
            return;
        }
        picture.pixels[i] = source;
    }
    const int words = picture.WordsARow();
    picture.drawn.assign(static_cast<std::size_t>(picture.height) * static_cast<std::size_t>(words), 0);
    picture.opaque.assign(picture.drawn.size(), 0);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = Row(picture, y);
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t word =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(words) + static_cast<std::size_t>(x / 64);
            // Each row starts on a word of its own: x = 70 is bit 6 of its second word. The flag
            // is widened first, as the shift goes up to 63.
            picture.drawn[word] |= std::uint64_t{(row[x] >> 24) != 0} << (x % 64);
            picture.opaque[word] |= std::uint64_t{(row[x] >> 24) == 255} << (x % 64);
        }
    }
}

} // namespace Blitting

using namespace Blitting;

bool Blitter::DrawsTurnedCopy(std::array<Primitive, 2> triangles, const PixelRect& clip) {
    // The triangles are moved to the corner of their bounds, as the copy is drawn.
    const auto shape = [&] {
        TurnedShape made;
        PixelRect bounds = triangles[0].Bounds().Union(triangles[1].Bounds());
        made.width = bounds.width;
        made.height = bounds.height;
        made.page = triangles[0].page;
        made.pageStamp = made.page->stamp;
        for (std::size_t k = 0; k < 2; ++k) {
            Primitive& triangle = triangles[k];
            for (std::size_t c = 0; c < 3; ++c) {
                // Only whole pixels come off, so the fraction stays in the key: with bounds from
                // 10, a corner at 10.25 becomes 0.25, which matches again at 13.25 but not at
                // 13.5.
                triangle.xs[c] -= bounds.x;
                triangle.ys[c] -= bounds.y;
            }
            triangle.firstColumn -= bounds.x;
            triangle.x0 -= bounds.x;
            triangle.x1 -= bounds.x;
            triangle.y0 -= bounds.y;
            triangle.y1 -= bounds.y;
            made.triangles[k] = {triangle.xs,   triangle.ys,      triangle.planes,
                                 triangle.tint, triangle.varying, triangle.blended};
        }
        return std::pair(made, bounds);
    };
    const auto [found, bounds] = shape();
    if (found.width <= 0 || found.height <= 0 || static_cast<long>(found.width) * found.height > MostCopiedPixels) {
        return false;
    }
    if (!_copies) {
        _copies = std::make_unique<TurnedCopies>();
        _copies->Begin();
    }
    const PackedPicture* picture =
        _copies->Find(found, [&](bool blended, std::uint32_t background, std::uint32_t* pixels) {
            std::array<Primitive, 2> apart = triangles;
            for (Primitive& triangle : apart) {
                triangle.blended = blended;
            }
            DrawApart(apart, {pixels, found.width, found.height, found.width}, background);
        });
    if (picture == nullptr) {
        return false;
    }
    // Texel for pixel from the corner of its bounds, mixed by each texel's alpha.
    Primitive copy;
    copy.page = picture;
    copy.isRect = true;
    copy.blended = true;
    copy.xs[0] = bounds.x;
    copy.ys[0] = bounds.y;
    copy.firstColumn = bounds.x;
    copy.planes[0] = {-0.5, 1, 0};
    copy.planes[1] = {-0.5, 0, 1};
    // Only the drawn range is clipped; the corner stays where the bounds begin. With bounds from
    // -5 and a clip from 0, drawing starts at the copy's sixth column.
    const PixelRect within = bounds.Intersection(clip);
    copy.x0 = within.x;
    copy.y0 = within.y;
    copy.x1 = within.Right();
    copy.y1 = within.Bottom();
    if (!within.IsEmpty() && MayMeet(within) && Meets(within)) {
        _primitives.push_back(copy);
    }
    // True even where nothing was queued, since the quad is dealt with either way.
    return true;
}

std::size_t Blitter::TurnedCopiesKept() const {
    return _copies ? _copies->Count() : 0;
}

// Lends the blitter's own band drawing to another frame: its frame, background, primitives and
// order are swapped out and put back after DrawBand. Nothing else may use this blitter meanwhile.
void Blitter::DrawApart(std::span<const Primitive> primitives, const FrameView& frame, std::uint32_t background) {
    std::vector<Primitive> own(primitives.begin(), primitives.end());
    std::vector<std::uint32_t> order(own.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<std::uint32_t>(i);
    }
    const FrameView frameWas = std::exchange(_frame, frame);
    const std::uint32_t backgroundWas = std::exchange(_background, background);
    std::swap(_primitives, own);
    std::swap(_sorted, order);
    Band band{{0, 0, frame.width, frame.height}, 0, 0, _sorted.size()};
    DrawBand(band);
    std::swap(_primitives, own);
    std::swap(_sorted, order);
    _frame = frameWas;
    _background = backgroundWas;
}

} // namespace Mevo
