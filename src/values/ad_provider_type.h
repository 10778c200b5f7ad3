// The sources of adverts, as the balance names them.
#pragma once

#include "values/printable.h"

#include <optional>
#include <string_view>

namespace Mevo {

enum class AdProviderType {
    OtherNetworkA = 0,
    OtherNetworkB = 1,
    NetworkInterstitial = 2,
    NetworkVideo = 3,
};
template <>
inline constexpr bool IsPrintable<AdProviderType> = true;

std::string ToString(AdProviderType value);

/// The provider of that name, whatever its letter case and the white space around it.
std::optional<AdProviderType> ParseAdProviderType(std::string_view name);

} // namespace Mevo
