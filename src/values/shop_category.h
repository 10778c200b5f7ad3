// The four shelves of the building shop.
#pragma once

namespace Mevo {

enum class ShopCategory {
    Residential = 1,
    Commercial = 2,
    Community = 3,
    Decoration = 4,
};

} // namespace Mevo
