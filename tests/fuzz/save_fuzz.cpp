// Any bytes either fail the reading with an exception, or give a tree that can be written and read again unchanged.
// Half of the mutations damage the bytes as the format lays them out.
#include "engine/support/engine_test.h"
#include "fuzz/support/save_mutator.h"
#include "persistence/format/save_format.h"
#include "persistence/format/storable_collections.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mevo;
    using namespace Mevo::SaveFormat;

    static TestEngine engine;
    // An alias short enough for the fuzzer to find its way into an object.
    [[maybe_unused]] static const auto& list = StorableTypes::Register<StorableList<int>>({{"L"}});
    engine.log.clear();

    for (const Dialect dialect : {Dialect::Game, Dialect::Package}) {
        StoredValue tree;
        try {
            tree = Decode(AsChars({data, size}), dialect);
        } catch (const std::logic_error&) {
            continue;
        }
        const std::string bytes = Encode(tree, dialect);
        if (Encode(Decode(bytes, dialect), dialect) != bytes) std::abort();
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    return Mevo::Fuzzing::MutateSave(data, size, maxSize, seed);
}
