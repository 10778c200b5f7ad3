/*
 * Finds a provider by comparing the trimmed name with ToString of each listed one; a new
 * enumerator stays unknown here until the list has it.
 */
#include "values/ad_provider_type.h"

#include "core/text/strings.h"

namespace Mevo {

std::optional<AdProviderType> ParseAdProviderType(std::string_view name) {
    using enum AdProviderType;
    for (const AdProviderType provider : {OtherNetworkA, OtherNetworkB, NetworkInterstitial, NetworkVideo}) {
        if (Strings::EqualsIgnoreCase(ToString(provider), Strings::Trim(name))) {
            return provider;
        }
    }
    return std::nullopt;
}

} // namespace Mevo
