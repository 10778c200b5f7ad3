/*
 * Maps the four plain cash and gold categories to their sale counterparts; all others, the sale
 * categories among them, give a warning and Unknown, so a mapped category can't be mapped again.
 */
#include "values/store_product_category.h"

#include "engine/log/log.h"

namespace Mevo {

StoreProductCategory EnumExtentions::ToSalesCategory(StoreProductCategory category) {
    using enum StoreProductCategory;
    switch (category) {
    case ShopCash: return ShopSaleCash;
    case ShopGold: return ShopSaleGold;
    case ShopComboDealCash: return ShopSaleComboDealCash;
    case ShopComboDealGold: return ShopSaleComboDealGold;
    default: Log::Warning("Missing Sales Category mapping for {}", category); return Unknown;
    }
}

} // namespace Mevo
