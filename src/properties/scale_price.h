// How the balance's multipliers act on a price.
#pragma once

#include "values/currency.h"

namespace Mevo {

/// Multiplies in single precision (10 x 1.15 is 11.5 there, and so 12), rounds halves up and never goes below 1.
Currency ScalePrice(const Currency& price, float factor);

} // namespace Mevo
