#include "engine/graphics/raster/packed_picture.h"

namespace Mevo {
PackedPicture PackedPicture::From(const Bitmap& bitmap, bool grey) {
    PackedPicture picture{bitmap.Width(), bitmap.Height(), {}};
    picture.pixels.resize(static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()));
    picture.Update(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, grey);
    return picture;
}

void PackedPicture::Update(const Bitmap& bitmap, const PixelRect& area, bool grey) {
    drawn.resize(static_cast<std::size_t>(height) * static_cast<std::size_t>(WordsARow()));
    opaque.resize(drawn.size());
    for (int y = area.y; y < area.Bottom(); ++y) {
        const Pixel* from = &bitmap.At(area.x, y);
        std::uint32_t* to =
            &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(area.x)];
        for (int x = 0; x < area.width; ++x) {
            to[x] = Blitting::Pack(grey ? GreyOf(from[x]) : from[x]);
        }
        const std::uint32_t* row = Blitting::Row(*this, y);
        std::uint64_t* bits = drawn.data() + static_cast<std::ptrdiff_t>(y) * WordsARow();
        std::uint64_t* whole = opaque.data() + static_cast<std::ptrdiff_t>(y) * WordsARow();
        std::fill_n(bits, WordsARow(), 0);
        std::fill_n(whole, WordsARow(), 0);
        for (int x = 0; x < width; ++x) {
            bits[x / 64] |= std::uint64_t{(row[x] >> 24) != 0} << (x % 64);
            whole[x / 64] |= std::uint64_t{(row[x] >> 24) == 255} << (x % 64);
        }
    }
}

} // namespace Mevo
