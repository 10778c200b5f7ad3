#include "engine/graphics/raster/packed_picture.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace Mevo {
namespace {

std::atomic<std::uint64_t> stamps{0};

/// Asks for the room taken for a large page's texels to be held in huge pages of memory, where the system lends them:
/// a page's rows lie thousands of bytes apart, and a picture's part reads a few texels of each of many rows.
void AskForHugePages(std::vector<std::uint32_t>& pixels) {
    constexpr std::uintptr_t Huge = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(pixels.data());
    const std::uintptr_t end = begin + pixels.capacity() * sizeof(std::uint32_t);
    const std::uintptr_t first = (begin + Huge - 1) & ~(Huge - 1);
    const std::uintptr_t last = end & ~(Huge - 1);
    if (first < last) {
        // Reached from the texels' own pointer, so that the address keeps where it came from.
        madvise(pixels.data() + (first - begin) / sizeof(std::uint32_t), last - first, MADV_HUGEPAGE);
    }
}

} // namespace

PackedPicture PackedPicture::From(const Bitmap& bitmap, bool grey) {
    PackedPicture picture{bitmap.Width(), bitmap.Height(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()));
    AskForHugePages(picture.pixels);
    picture.pixels.resize(static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()));
    picture.Update(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, grey);
    return picture;
}

PackedPicture PackedPicture::From(PictureRows& rows, bool grey) {
    // A band of rows is let go once it is packed.
    constexpr int Band = 32;
    PackedPicture picture{rows.Width(), rows.Height(), {}};
    // Room for every row at once, taken up only as each is written.
    picture.pixels.reserve(static_cast<std::size_t>(rows.Width()) * static_cast<std::size_t>(rows.Height()));
    AskForHugePages(picture.pixels);
    picture.drawn.resize(static_cast<std::size_t>(picture.height) * static_cast<std::size_t>(picture.WordsARow()));
    picture.opaque.resize(picture.drawn.size());
    for (int y = 0; y < picture.height; ++y) {
        picture.pixels.resize(picture.pixels.size() + static_cast<std::size_t>(picture.width));
        picture.PackRow(y, rows.Row(y), 0, picture.width, grey);
        if ((y + 1) % Band == 0 || y + 1 == picture.height) {
            rows.LetGoAbove(y + 1);
        }
    }
    picture.stamp = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
    return picture;
}

void PackedPicture::Update(const Bitmap& bitmap, const PixelRect& area, bool grey) {
    drawn.resize(static_cast<std::size_t>(height) * static_cast<std::size_t>(WordsARow()));
    opaque.resize(drawn.size());
    for (int y = area.y; y < area.Bottom(); ++y) {
        PackRow(y, &bitmap.At(area.x, y), area.x, area.width, grey);
    }
    stamp = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

void PackedPicture::PackRow(int y, const Pixel* from, int x, int count, bool grey) {
    std::uint32_t* to =
        &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    for (int at = 0; at < count; ++at) {
        to[at] = Blitting::Pack(grey ? GreyOf(from[at]) : from[at]);
    }
    // Only the words of the row's bits that hold a texel written are worked out again: a glyph written into a wide
    // page changes a few.
    const std::uint32_t* row = Blitting::Row(*this, y);
    std::uint64_t* bits = drawn.data() + static_cast<std::ptrdiff_t>(y) * WordsARow();
    std::uint64_t* whole = opaque.data() + static_cast<std::ptrdiff_t>(y) * WordsARow();
    const int firstWord = x / 64;
    const int endWord = std::min((x + count + 63) / 64, WordsARow());
    for (int word = firstWord; word < endWord; ++word) {
        std::uint64_t drawnBits = 0;
        std::uint64_t opaqueBits = 0;
        for (int column = word * 64; column < std::min(word * 64 + 64, width); ++column) {
            drawnBits |= std::uint64_t{(row[column] >> 24) != 0} << (column % 64);
            opaqueBits |= std::uint64_t{(row[column] >> 24) == 255} << (column % 64);
        }
        bits[word] = drawnBits;
        whole[word] = opaqueBits;
    }
}

} // namespace Mevo
