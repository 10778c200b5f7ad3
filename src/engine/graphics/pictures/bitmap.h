// Pixels in memory: rows from the top, eight bits a channel, straight alpha.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

/// The pixel in grey, as bright to the eye as it was, with its alpha.
inline Pixel GreyOf(Pixel pixel) {
    const auto luma = static_cast<std::uint8_t>((77 * pixel.r + 150 * pixel.g + 29 * pixel.b) >> 8);
    return {luma, luma, luma, pixel.a};
}

/// A rectangle of whole pixels, from the top left. One without width or height holds no pixel.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;

    /// Just past its last column and its last row.
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    long long Area() const { return IsEmpty() ? 0 : static_cast<long long>(width) * height; }

    /// The pixels of both; empty, with no width or height, where they share none.
    PixelRect Intersection(const PixelRect& other) const {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        return {left, top, std::max(std::min(Right(), other.Right()) - left, 0),
                std::max(std::min(Bottom(), other.Bottom()) - top, 0)};
    }
    /// The least rectangle holding both, empty ones too.
    PixelRect Union(const PixelRect& other) const {
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        return {left, top, std::max(Right(), other.Right()) - left, std::max(Bottom(), other.Bottom()) - top};
    }
    PixelRect Moved(int right, int down) const { return {x + right, y + down, width, height}; }
    /// Whether they share a pixel.
    bool Overlaps(const PixelRect& other) const {
        return x < other.Right() && other.x < Right() && y < other.Bottom() && other.y < Bottom() && !IsEmpty() &&
               !other.IsEmpty();
    }
    /// Whether every pixel of `other` is one of these.
    bool Contains(const PixelRect& other) const {
        return other.x >= x && other.y >= y && other.Right() <= Right() && other.Bottom() <= Bottom();
    }
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// The picture in the bytes of a PNG or JPEG file, or nothing when they hold none.
    static std::optional<Bitmap> Decode(std::string_view bytes);
    /// As Decode, on one of the shared worker threads; the future may be dropped before then.
    static std::future<std::optional<Bitmap>> DecodeElsewhere(std::string bytes);
    /// Both throw std::runtime_error when they fail.
    static Bitmap Load(const std::string& path);
    void SavePng(const std::string& path) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    Pixel& At(int x, int y) { return _pixels[y * _width + x]; }
    const Pixel& At(int x, int y) const { return _pixels[y * _width + x]; }
    Pixel* Data() { return _pixels.data(); }
    const Pixel* Data() const { return _pixels.data(); }
    /// Bytes from one row to the next.
    int Pitch() const { return _width * static_cast<int>(sizeof(Pixel)); }

    void MakeGrey();

private:
    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

} // namespace Mevo
