// Any bytes as the island's terrain either fail with an exception, or give a square grid of known surfaces.
#include "engine/files/resources.h"
#include "engine/support/engine_test.h"
#include "game/grid/tiles_file.h"
#include "world/ground/generated_island.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mevo;
    static TestEngine engine;
    engine.log.clear();

    Resources::Override("fuzzed", std::string(reinterpret_cast<const char*>(data), size));
    try {
        const TilesFile terrain("fuzzed");
        const int last = terrain.Width() * TilesFile::VISUAL_TILE_SIZE - 1;
        if (terrain.Width() != terrain.Height() || terrain.GridElements()[{last, last}] > ElementType::Land)
            std::abort();
        const GeneratedIsland meshes(terrain);
    } catch (const std::exception&) {
    }
    return 0;
}
