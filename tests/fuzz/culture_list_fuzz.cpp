// Reads any bytes as the list of cultures, which must leave at least one usable culture and never quit the game.
#include "engine/files/resources.h"
#include "engine/support/engine_test.h"
#include "localization/cultures/culture_list.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mevo;
    static TestEngine engine;
    engine.log.clear();

    Resources::Override(CultureList::CulturesFile, std::string(reinterpret_cast<const char*>(data), size));
    const auto cultures = CultureList::Load();
    if (cultures.empty() || !engine.TakeLog(LogLevel::Exception).empty()) std::abort();
    for (const Culture& culture : cultures) {
        if (culture.Info().FormatInteger(7) != "7") std::abort();
    }
    return 0;
}
