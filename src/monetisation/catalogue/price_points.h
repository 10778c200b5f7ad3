// Reads the text that lists the store's products: lines of group.field=value, a run of one group being one product.
#pragma once

#include "monetisation/catalogue/store_product.h"

#include <string_view>
#include <vector>

namespace Mevo {

struct PricePoints {
    /// Never fails. A product without a name is skipped with a warning.
    static PricePoints Parse(std::string_view text);

    std::vector<StoreProduct> Products;
    int Version = -1;
    /// Whether the first product has a name and a price, which tells a price list from, say, an error page.
    bool IsValid = false;
};

} // namespace Mevo
