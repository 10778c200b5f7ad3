// Reads any bytes as the store's price list, which never fails and is valid only with a priced first product.
#include "engine/support/engine_test.h"
#include "monetisation/catalogue/price_points.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mevo;
    static TestEngine engine;
    engine.log.clear();

    const PricePoints list = PricePoints::Parse({reinterpret_cast<const char*>(data), size});
    if (list.IsValid && list.Products.at(0).FormattedPrice.empty()) std::abort();
    if (!engine.TakeProblems().empty()) std::abort();
    return 0;
}
