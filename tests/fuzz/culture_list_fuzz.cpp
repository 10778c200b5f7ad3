// Reads any bytes as the list of cultures, which must leave at least one usable culture and never quit the game.
#include "engine/files/resources.h"
#include "engine/support/engine_test.h"
#include "localization/cultures/culture_list.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mevo;
    static TestEngine engine;
    engine.log.clear();

    Resources::Override(CultureList::CulturesFile, std::string(reinterpret_cast<const char*>(data), size));
    const auto cultures = CultureList::Load();
    if (cultures.empty() || !engine.TakeLog(LogLevel::Exception).empty()) std::abort();
    // Each writes numbers in its own digits, the Arabic-Indic ones among them: seven is one digit of that value.
    for (const Culture& culture : cultures) {
        const std::string seven = culture.Info().FormatInteger(7);
        std::int32_t at = 0;
        UChar32 digit = 0;
        U8_NEXT(seven.data(), at, std::int32_t(seven.size()), digit);
        if (at != std::int32_t(seven.size()) || u_charDigitValue(digit) != 7) std::abort();
    }
    return 0;
}
