#include "monetisation/crosspromo/poster_decoder.h"

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>

namespace Mevo::CrossPromo {

namespace {

std::atomic<int> beingDecoded = 0;

constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t number = 0;
    for (std::size_t index = 0; index < count; ++index) number = number << 8 | std::uint8_t(bytes[at + index]);
    return number;
}

std::optional<Vec2i> Sides(std::uint32_t width, std::uint32_t height) {
    // Beyond this, the sides are not those of any picture; refused as such, they cannot overflow an int.
    constexpr std::uint32_t Absurd = 1 << 30;
    if (width == 0 || height == 0 || width > Absurd || height > Absurd) return std::nullopt;
    return Vec2i(int(width), int(height));
}

std::optional<Vec2i> PngSize(std::string_view bytes) {
    // The signature, then the header chunk: its length, "IHDR", the width and the height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return Sides(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

std::optional<Vec2i> JpegSize(std::string_view bytes) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (std::uint8_t(bytes[at]) != 0xFF) return std::nullopt;
        const std::uint8_t marker = std::uint8_t(bytes[at + 1]);
        if (marker == 0xFF) { // fill
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length follows these
            at += 2;
            continue;
        }
        const std::size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        // A start of frame: the precision, then the height and the width. DHT, JPG and DAC share the range.
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            return Sides(BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2));
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt; // the pixels began with no frame before them
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Vec2i> PictureSize(std::string_view bytes) {
    if (bytes.size() >= PngSignature.size() &&
        std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin(),
                   [](std::uint8_t expected, char byte) { return expected == std::uint8_t(byte); }))
        return PngSize(bytes);
    if (bytes.size() >= 2 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xD8) return JpegSize(bytes);
    return std::nullopt;
}

std::string PosterRefusal(std::string_view bytes) {
    const std::optional<Vec2i> size = PictureSize(bytes);
    if (!size) return "it is not a PNG or JPEG picture";
    if (size->x > MaxPosterSide || size->y > MaxPosterSide)
        return fmt::format("it is {}x{} pixels, more than {}x{}", size->x, size->y, MaxPosterSide, MaxPosterSide);
    return {};
}

int PostersBeingDecoded() {
    return beingDecoded;
}

Routine DecodePoster(std::string bytes, std::optional<Bitmap>& decoded) {
    decoded.reset();
    if (!PosterRefusal(bytes).empty()) co_return;
    ++beingDecoded;
    auto pixels = Bitmap::DecodeElsewhere(std::move(bytes));
    // Counted until the pixels are taken, or until a stopped routine lets them go.
    const std::shared_ptr<void> counted(nullptr, [](void*) { --beingDecoded; });
    co_await Until([&] { return pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    decoded = pixels.get();
}

} // namespace Mevo::CrossPromo
