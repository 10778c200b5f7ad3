#include "engine/text/glyph_atlas.h"

#include "engine/engine.h"
#include "engine/graphics/pictures/texture.h"
#include "engine/support/engine_test.h"

namespace Mevo {
namespace {

class GlyphAtlases : public EngineTest {
protected:
    static GlyphAtlas& Atlas() { return Engine::State<GlyphAtlas>(); }

    /// The glyph's texels, as its corners in the page tell them.
    static PixelRect TexelsOf(const GlyphAtlas::Glyph& glyph) {
        const Bitmap& page = glyph.texture->Pixels();
        const Vec2 size(page.Width(), page.Height());
        const Vec2 topLeft = Vec2(glyph.uvMin.x, glyph.uvMax.y) * size;
        const Vec2 bottomRight = Vec2(glyph.uvMax.x, glyph.uvMin.y) * size;
        return {int(topLeft.x), int(topLeft.y), int(bottomRight.x - topLeft.x), int(bottomRight.y - topLeft.y)};
    }

    static int InkIn(const Bitmap& page, const PixelRect& area) {
        int ink = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x) ink += page.At(x, y).a > 0 ? 1 : 0;
        return ink;
    }
};

// Each glyph's corners in its page name its own texels, whatever the page's height: as many as the glyph's area, all
// within the page, with its ink, apart from the glyph packed before it. The largest outlined glyph is taller than a
// page of small ones.
TEST_F(GlyphAtlases, EveryGlyphNamesItsOwnTexelsInAPageTallEnoughForIt) {
    struct Case {
        char32_t character;
        float pixelSize;
        float outline;
    };
    const GlyphAtlas::Glyph* previous = nullptr;
    for (const auto& [character, pixelSize, outline] : std::initializer_list<Case>{
             {U'a', 16, 0}, {U'W', 40, 2}, {U'g', 120, 0}, {U'[', GlyphAtlas::MaxPixelSize, 24}, {U'j', 24, 1}}) {
        const GlyphAtlas::Glyph& glyph = Atlas().Get(character, pixelSize, 0, outline);
        ASSERT_NE(glyph.texture, nullptr) << pixelSize;
        const Bitmap& page = glyph.texture->Pixels();
        const PixelRect texels = TexelsOf(glyph);
        EXPECT_EQ(texels.width, int(glyph.area.Width())) << pixelSize;
        EXPECT_EQ(texels.height, int(glyph.area.Height())) << pixelSize;
        EXPECT_GE(texels.x, 0);
        EXPECT_GE(texels.y, 0);
        EXPECT_LE(texels.x + texels.width, page.Width()) << pixelSize;
        EXPECT_LE(texels.y + texels.height, page.Height()) << pixelSize;
        EXPECT_GT(InkIn(page, texels), 0) << pixelSize;
        // Glyphs packed before it keep their texels apart from it.
        if (previous != nullptr && previous->texture == glyph.texture) {
            const PixelRect before = TexelsOf(*previous);
            EXPECT_FALSE(before.x < texels.x + texels.width && texels.x < before.x + before.width &&
                         before.y < texels.y + texels.height && texels.y < before.y + before.height)
                << pixelSize;
        }
        previous = &glyph;
    }
    EXPECT_GT(Atlas().Get(U'[', GlyphAtlas::MaxPixelSize, 0, 24).area.Height(), 256);
}

// The texts of a screen take a small part of a page, which is held twice: as the texture and as what frames draw from.
TEST_F(GlyphAtlases, APageIsNoTallerThanItsGlyphsNeed) {
    const GlyphAtlas::Glyph& glyph = Atlas().Get(U'a', 16, 0, 0);
    ASSERT_NE(glyph.texture, nullptr);
    EXPECT_LE(glyph.texture->Pixels().Height(), 256);
    EXPECT_EQ(glyph.texture->Pixels().Width(), 1024);
}

} // namespace
} // namespace Mevo
