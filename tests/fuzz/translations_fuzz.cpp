// Reads any bytes as a translation file, and shapes them as Arabic text.
#include "core/text/utf8.h"
#include "engine/files/resources.h"
#include "engine/support/engine_test.h"
#include "localization/arabic/arabic_shaper.h"
#include "localization/cultures/translations.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mevo;
    // One engine serves every input, so the log is emptied for each run; entries would otherwise
    // pile up over the whole session.
    static TestEngine engine;
    engine.log.clear();

    const std::string input(reinterpret_cast<const char*>(data), size);
    // The added entry has a line break before it, so an input that ends in the middle of a line
    // can't swallow it: whatever came earlier, the parser must still reach it.
    Resources::Override("fuzzed", input + "\nlast$n = line");
    const Translations texts("fuzzed");
    const std::string* last = texts.Find("last$n");
    if (!last || *last != "line") std::abort();

    for (const bool showTashkeel : {false, true}) {
        const std::string shaped = ArabicShaper::Fix(input, showTashkeel);
        // Sanitizing must change nothing, which means that shaping gave valid UTF-8 even for
        // broken input.
        if (shaped != Utf8::Sanitize(shaped) || std::ranges::count(shaped, '\n') != std::ranges::count(input, '\n'))
            std::abort();
    }
    return 0;
}
