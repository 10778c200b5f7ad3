// Sprites from atlases and from image bytes.
#include "engine/support/drawing.h"

namespace Mevo {
namespace {

// Checks sprites found by name in an atlas and sprites decoded from image bytes, first by their
// fields and then by the colours they show when drawn. The Drawing fixture supplies the data
// folder, the atlas and the scene that At samples.
TEST_F(Drawing, AtlasSpritesHonourTrimPivotAndMirroring) {
    const SpriteLibrary atlas = WriteAtlas();
    const Sprite* flag = atlas.Find("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(atlas.Find("banner"), nullptr);
    EXPECT_EQ(flag->Bounds(), (Rect{{0, 10}, {20, 20}}));
    EXPECT_EQ(flag->border, (SpriteBorder{1, 2, 3, 4}));
    EXPECT_EQ(flag->outline, (std::vector<Vec2>{{0, 10}, {20, 20}}));

    SceneObject& object = Show(flag).Object();
    // Bounds of 0 to 20 by 10 to 20 become 0 to 40 by 20 to 40, so (10, 10) now lies outside them
    // and shows the background.
    object.SetLocalScale(2);
    EXPECT_THAT(At(10, 30), Looks(Red));
    EXPECT_THAT(At(30, 30), Looks(Green));
    EXPECT_THAT(At(10, 10), Looks(Black));
    object.SetLocalScale({-2, 2});
    EXPECT_THAT(At(-10, 30), Looks(Red));
    EXPECT_THAT(At(-30, 30), Looks(Green));
    object.SetLocalScale(1);
    EXPECT_THAT(At(5, 15), Looks(Blue)) << "shown small, it comes from the half-size page";
}

TEST_F(Drawing, ASpriteNameInTwoAtlasesIsRefused) {
    WriteAtlas();
    std::filesystem::copy(setup.dataFolder / "test.json", setup.dataFolder / "again.json");
    // The copy repeats the same sprite names under another file name, so loading the folder must
    // throw.
    EXPECT_THROW(SpriteLibrary{setup.dataFolder}, std::runtime_error);
}

TEST_F(Drawing, ImageBytesDecodeIntoASprite) {
    Bitmap(6, 4, Green).SavePng(setup.dataFolder / "advert.png");
    const std::string bytes(std::istreambuf_iterator<char>(std::ifstream(setup.dataFolder / "advert.png").rdbuf()), {});
    const auto sprite = Sprite::Decode(bytes);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, Vec2(6, 4));
    // Show takes a bare pointer, so `sprite` must stay alive while it is drawn.
    Show(sprite.get());
    EXPECT_THAT(At(0, 0), Looks(Green));
    // Forty bytes keep a PNG's signature and header chunk whole, so a valid start alone must not
    // yield a sprite.
    for (const std::string& broken : {std::string(), std::string("<html>"), bytes.substr(0, 40)})
        EXPECT_EQ(Sprite::Decode(broken), nullptr);
}

} // namespace
} // namespace Mevo
