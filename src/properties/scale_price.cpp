/*
 * Scales a price's amount and keeps its currency: 10 x 0.04 rounds to 0 and becomes 1.
 */
#include "properties/scale_price.h"

#include "core/numbers/math_utils.h"

#include <algorithm>

namespace Mevo {

Currency ScalePrice(const Currency& price, float factor) {
    const float scaled = MathUtils::Round(static_cast<float>(price.Amount()) * factor);
    return {price, std::max<std::int64_t>(Amounts::Truncate(scaled), 1)};
}

} // namespace Mevo
