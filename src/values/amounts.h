// Arithmetic on currency amounts. Results beyond 64 bits stop at the nearest limit, so that an absurd price stays
// absurd instead of turning into a gift.
#pragma once

#include <cstdint>

namespace Mevo {

class Decimal;

namespace Amounts {

std::int64_t Add(std::int64_t left, std::int64_t right);
std::int64_t Subtract(std::int64_t left, std::int64_t right);
std::int64_t Multiply(std::int64_t left, std::int64_t right);
/// A divisor of 0 gives 0.
std::int64_t Divide(std::int64_t dividend, std::int64_t divisor);

/// Drops the fraction; what is not a number gives 0.
std::int64_t Truncate(float value);
std::int64_t Truncate(const Decimal& value);

} // namespace Amounts
} // namespace Mevo
