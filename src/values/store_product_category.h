// The shelves of the store.
#pragma once

#include "values/printable.h"

namespace Mevo {

enum class StoreProductCategory {
    Unknown = 0,
    ShopCash = 1,
    ShopGold = 2,
    StarterDeals = 3,
    ShopSaleCash = 4,
    ShopSaleGold = 5,
    ShopComboDealCash = 6,
    ShopSaleComboDealCash = 7,
    ShopComboDealGold = 8,
    ShopSaleComboDealGold = 9,
};
template <>
inline constexpr bool IsPrintable<StoreProductCategory> = true;

std::string ToString(StoreProductCategory value);

namespace EnumExtentions {

/// The category shown in its place during a sale; warns and gives Unknown when there is none.
StoreProductCategory ToSalesCategory(StoreProductCategory category);

} // namespace EnumExtentions

} // namespace Mevo
