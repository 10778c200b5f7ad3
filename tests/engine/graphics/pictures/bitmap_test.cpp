// Pictures decoded away from the game's thread, as the promotion posters are.
#include "engine/graphics/pictures/bitmap.h"
#include "engine/support/engine_test.h"
#include "engine/threads/worker_pool.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Mevo {
namespace {

std::ptrdiff_t Threads() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

class BitmapTest : public EngineTest {};

TEST_F(BitmapTest, DecodesElsewhereOnTheSharedWorkersAlone) {
    Bitmap poster(3, 2, {10, 200, 30, 255});
    poster.At(2, 1) = {250, 0, 0, 128};
    poster.SavePng(setup.dataFolder / "poster.png");
    const std::string bytes(std::istreambuf_iterator<char>(std::ifstream(setup.dataFolder / "poster.png").rdbuf()), {});
    static_cast<void>(WorkerPool::Shared());
    const std::ptrdiff_t before = Threads();

    const std::optional<Bitmap> decoded = Bitmap::DecodeElsewhere(bytes).get();
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Width(), 3);
    ASSERT_EQ(decoded->Height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(decoded->At(x, y), poster.At(x, y)) << x << ", " << y;
    }
    for (const std::string& broken : {std::string(), std::string("<html>"), bytes.substr(0, 40)}) {
        EXPECT_FALSE(Bitmap::DecodeElsewhere(broken).get()) << broken.size() << " bytes";
    }
    // Nor does one whose result is dropped leave a thread of its own behind.
    static_cast<void>(Bitmap::DecodeElsewhere(bytes));
    EXPECT_TRUE(Bitmap::DecodeElsewhere(bytes).get());
    EXPECT_EQ(Threads(), before);
}

} // namespace
} // namespace Mevo
