#include "engine/text/glyph_atlas.h"

#include "engine/engine.h"
#include "engine/graphics/pictures/texture.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/text/typeface.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace Mevo {
namespace {

constexpr int PageWidth = 1024;
/// A page is as tall as its first glyph needs, and no shorter than this: most texts fill a small part of one, and each
/// row of a page is held twice, as its texture's pixels and as the page that the frame draws from.
constexpr int LeastPageHeight = 256;
constexpr int MostPageHeight = 1024;
/// What may pile up beyond what one frame needs before the atlas starts afresh.
constexpr int SpareRows = 2 * MostPageHeight;
constexpr int Oversampling = GlyphAtlas::Phases;
constexpr float OutlineStepsPerPixel = 4;
constexpr float MaxOutlineWidth = 24;
constexpr Pixel Blank{255, 255, 255, 0};

int FloorDivide(int value, int divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

/// Averages an oversampled glyph down to pixels, `margin` blank ones around it. `topLeft` receives its place.
Bitmap Reduce(const Typeface::Coverage& fine, int phase, int margin, Vec2& topLeft) {
    const int left = FloorDivide(fine.left + phase, Oversampling) - margin;
    const int top = -FloorDivide(-fine.top, Oversampling) + margin;
    const int startX = fine.left + phase - left * Oversampling;
    const int startY = top * Oversampling - fine.top;
    const int width = (startX + fine.width - 1) / Oversampling + 1 + margin;
    const int height = (startY + fine.height - 1) / Oversampling + 1 + margin;

    std::vector<int> sums(static_cast<std::size_t>(width * height));
    const std::uint8_t* value = fine.values.data();
    for (int y = 0; y < fine.height; ++y) {
        int* row = sums.data() + (startY + y) / Oversampling * width;
        for (int x = 0; x < fine.width; ++x) {
            row[(startX + x) / Oversampling] += *value++;
        }
    }
    Bitmap picture(width, height, Blank);
    for (std::size_t i = 0; i < sums.size(); ++i) {
        picture.Data()[i].a = static_cast<std::uint8_t>(sums[i] / (Oversampling * Oversampling));
    }
    topLeft = Vec2(left, top);
    return picture;
}

/// Stamps a soft disc on every pixel of the glyph's edge. A partly covered pixel has its edge further in, so its disc
/// is that much smaller. The picture needs a blank margin wider than the radius.
Bitmap Grow(const Bitmap& glyph, float radius) {
    const int reach = static_cast<int>(std::ceil(radius));
    std::vector<int> disc;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            disc.push_back(static_cast<int>(255 * (radius - std::sqrt(static_cast<float>(dx * dx + dy * dy)))));
        }
    }
    const auto isInside = [&](int x, int y) {
        return (glyph.At(x - 1, y).a & glyph.At(x + 1, y).a & glyph.At(x, y - 1).a & glyph.At(x, y + 1).a) == 255;
    };

    Bitmap grown = glyph;
    for (int y = reach; y < glyph.Height() - reach; ++y) {
        for (int x = reach; x < glyph.Width() - reach; ++x) {
            const int coverage = glyph.At(x, y).a;
            if (coverage == 0 || isInside(x, y)) {
                continue;
            }
            const int* depth = disc.data();
            for (int dy = -reach; dy <= reach; ++dy) {
                Pixel* pixel = &grown.At(x - reach, y + dy);
                for (int dx = -reach; dx <= reach; ++dx, ++pixel) {
                    pixel->a = static_cast<std::uint8_t>(std::clamp(coverage + *depth++, int{pixel->a}, 255));
                }
            }
        }
    }
    return grown;
}

} // namespace

GlyphAtlas::GlyphAtlas() : _rowLimit(SpareRows) {
    Engine::State<RenderQueue>().FrameStartingEvent.Subscribe(this, &GlyphAtlas::Trim);
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t character, float pixelSize, int phase, float outlineWidth) {
    const auto fineSize =
        static_cast<std::uint64_t>(std::lround(std::clamp(pixelSize, 1.0f, MaxPixelSize) * Oversampling));
    const auto outlineSteps =
        static_cast<std::uint64_t>(std::lround(std::clamp(outlineWidth, 0.0f, MaxOutlineWidth) * OutlineStepsPerPixel));
    const std::uint64_t key = character | fineSize << 32 | outlineSteps << 48 | static_cast<std::uint64_t>(phase) << 60;
    const auto [entry, isNew] = _glyphs.try_emplace(key);
    if (isNew) {
        const auto fine = Engine::State<Typeface>().Rasterise(character, static_cast<int>(fineSize));
        if (!fine.values.empty()) {
            const float radius = static_cast<float>(outlineSteps) / OutlineStepsPerPixel;
            Vec2 topLeft{};
            const Bitmap picture = Reduce(fine, phase, static_cast<int>(std::ceil(radius)) + 1, topLeft);
            entry->second = Pack(radius > 0 ? Grow(picture, radius) : picture, topLeft);
        }
    }
    return entry->second;
}

GlyphAtlas::Glyph GlyphAtlas::Pack(const Bitmap& picture, Vec2 topLeft) {
    if (picture.Width() > PageWidth || picture.Height() > MostPageHeight) {
        return {};
    }
    if (_shelfX + picture.Width() > PageWidth) {
        _shelfY += _shelfHeight;
        _shelfX = _shelfHeight = 0;
    }
    if (_pages.empty() || _shelfY + picture.Height() > _pages.back()->Pixels().Height()) {
        // A power of two, so that a place in the page is told exactly by its share of the height.
        const int height = std::max(LeastPageHeight, static_cast<int>(std::bit_ceil(unsigned(picture.Height()))));
        _pages.push_back(std::make_unique<Texture>(Bitmap(PageWidth, height, Blank)));
        _rows += height;
        _shelfX = _shelfY = _shelfHeight = 0;
    }
    _pages.back()->Write(_shelfX, _shelfY, picture);
    const Vec2 corner(_shelfX, _shelfY);
    const Vec2 size(picture.Width(), picture.Height());
    const Vec2 pageSize(PageWidth, _pages.back()->Pixels().Height());
    _shelfX += picture.Width();
    _shelfHeight = std::max(_shelfHeight, picture.Height());
    return {.texture = _pages.back().get(),
            .area = Rect{topLeft - Vec2(0, size.y), topLeft + Vec2(size.x, 0)},
            .uvMin = (corner + Vec2(0, size.y)) / pageSize,
            .uvMax = (corner + Vec2(size.x, 0)) / pageSize};
}

void GlyphAtlas::Trim() {
    if (std::exchange(_refilling, false)) {
        // What one frame needs must always fit, or a large screen would start afresh every frame.
        _rowLimit = _rows + SpareRows;
    } else if (_rows > _rowLimit) {
        _glyphs.clear();
        _pages.clear();
        _rows = 0;
        _refilling = true;
        ++_generation;
    }
}

} // namespace Mevo
