// A picture put on whole pixels moves only by whole pixels, so that what moves a little draws nothing new.
#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/support/ui_test.h"
#include "engine/ui/image.h"

#include <cmath>
#include <vector>

namespace Mevo {
namespace {

class ImageOnWholePixels : public UITest {
protected:
    std::shared_ptr<const Sprite> sprite = Sprite::FromBitmap(Bitmap(20, 30, {200, 120, 40, 255}));
    SceneObject& hand = Area<Image>(screen, "Hand", {0, 0}, {20, 30});
    Image& image = *hand.Get<Image>();

    ImageOnWholePixels() {
        image.SetSprite(sprite.get());
        hand.SetRotation(35);
    }

    /// Its corners, drawn with its pivot at `place`.
    std::vector<Vec2> Corners(Vec2 place) {
        hand.SetPosition(place);
        DrawList list;
        list.Reset({400, 300});
        image.Draw(list, {});
        std::vector<Vec2> corners;
        for (const ScreenVertex& vertex : list.Vertices()) corners.push_back(vertex.position);
        return corners;
    }
};

TEST_F(ImageOnWholePixels, ATurnedPictureMovesOnlyByWholePixels) {
    const std::vector<Vec2> at = Corners({100.2f, 80.7f});
    ASSERT_EQ(at.size(), 4U);
    // Turned, its corners lie between pixels however it is put.
    EXPECT_NE(at[0].x, std::round(at[0].x));
    EXPECT_NE(Corners({100.45f, 80.55f}), at) << "put as it is";
    image.SetOnWholePixels(true);
    EXPECT_EQ(Corners({100.45f, 80.55f}), Corners({99.8f, 81.3f})) << "the same pixel";
    const std::vector<Vec2> placed = Corners({100.2f, 80.7f});
    const std::vector<Vec2> moved = Corners({103.1f, 78.9f});
    for (std::size_t corner = 0; corner < 4; ++corner) {
        EXPECT_NEAR(moved[corner].x - placed[corner].x, 3, 1e-3) << corner;
        EXPECT_NEAR(moved[corner].y - placed[corner].y, 2, 1e-3) << corner;
        // Within half a pixel of where it would be put otherwise.
        EXPECT_NEAR(placed[corner].x, at[corner].x, 0.5f) << corner;
        EXPECT_NEAR(placed[corner].y, at[corner].y, 0.5f) << corner;
    }
}

} // namespace
} // namespace Mevo
