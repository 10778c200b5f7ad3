// Pixels in memory: rows from the top, eight bits a channel, straight alpha.
#pragma once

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

/// A rectangle of whole pixels, from the top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// The picture in the bytes of a PNG or JPEG file, or nothing when they hold none.
    static std::optional<Bitmap> Decode(std::string_view bytes);
    /// As Decode, on a thread of its own that ends with the decoding; the future may be dropped before then.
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
