// Glyphs and their outlines, rasterised when first shown at a size and packed into a few textures.
#pragma once

#include "engine/events/handle.h"
#include "engine/math/geometry.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Mevo {

class Bitmap;
class Texture;

/// Trims itself as each frame is built anew.
class GlyphAtlas : public Receiver {
public:
    /// Small glyphs come in this many horizontal shifts within a pixel, which keeps their spacing even.
    static constexpr int Phases = 3;
    static constexpr float MaxPixelSize = 256;

    struct Glyph {
        /// Null for a blank.
        const Texture* texture = nullptr;
        /// In pixels from the glyph's origin.
        Rect area{};
        Vec2 uvMin{}, uvMax{};
    };

    GlyphAtlas();
    ~GlyphAtlas();

    /// With an outline width above zero, the glyph grown by that many pixels.
    const Glyph& Get(char32_t character, float pixelSize, int phase, float outlineWidth);
    /// Starts afresh when old sizes have piled up. Only between frames: a draw list points at the pages.
    void Trim();
    /// Changes whenever it starts afresh, when every glyph that it gave is gone.
    std::uint64_t Generation() const { return _generation; }

private:
    Glyph Pack(const Bitmap& picture, Vec2 topLeft);

    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::vector<std::unique_ptr<Texture>> _pages;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    /// The pages' rows, all told, and how many there may be before the atlas starts afresh.
    int _rows = 0;
    int _rowLimit;
    bool _refilling = false;
    std::uint64_t _generation = 0;
};

} // namespace Mevo
