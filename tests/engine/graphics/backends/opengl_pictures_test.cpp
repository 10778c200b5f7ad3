// The OpenGL pictures that the engine's own drawing is held against leave nothing running, since a leak check at the
// end of the process would have to stop and search every thread that is left.
#include "engine/support/engine_test.h"
#include "engine/support/opengl_picture.h"

#include <filesystem>
#include <iterator>

namespace Mevo {
namespace {

std::ptrdiff_t Threads() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

class OpenGlPicturesTest : public EngineTest {};

TEST_F(OpenGlPicturesTest, EndEveryThreadThatDrewForThem) {
    const std::ptrdiff_t before = Threads();
    {
        OpenGlPictures pictures;
        if (!pictures.Exists()) {
            if (OpenGlIsRequired()) FAIL() << "there is no OpenGL here";
            GTEST_SKIP() << "there is no OpenGL here";
        }
        DrawList list;
        list.Reset({64, 64});
        const std::array<Vertex, 3> corners{{{{8, 8}}, {{56, 8}}, {{32, 56}}}};
        list.AddTriangles({}, corners, std::array{0, 1, 2}, Affine(), {1, 0, 0, 1});
        const std::optional<Bitmap> picture = pictures.Of(list, {0, 0, 1, 1}, 64, 64);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->At(32, 20), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(picture->At(2, 2), (Pixel{0, 0, 255, 255}));
    }
    EXPECT_EQ(Threads(), before);
}

} // namespace
} // namespace Mevo
