#include "platform/service_settings.h"

#include "engine/engine.h"

#include <regex>
#include <string>

namespace Mevo {

const ServiceSettings& ServiceSettings::Current() {
    static const ServiceSettings defaults;
    const ServiceSettings* provided = Engine::FindService<ServiceSettings>();
    return provided ? *provided : defaults;
}

bool ServiceSettings::IsAcceptableAddress(std::string_view address) {
    // A host name has at most 253 characters. The pattern's matcher goes deeper into the stack with every character,
    // so a longer text, such as an advert's address from a server, is refused before it is matched.
    constexpr std::size_t LongestAddress =
        std::string_view("https://").size() + 253 + std::string_view(":65535").size();
    if (address.size() > LongestAddress) return false;
    static const std::regex pattern(
        R"((https://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:]+\])|http://(localhost|127\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})|\[::1\]))(:(\d{1,5}))?)");
    std::match_results<std::string_view::const_iterator> parts;
    if (!std::regex_match(address.begin(), address.end(), parts, pattern)) return false;
    // A port, and each number of an address, within what it can be.
    const auto within = [&](std::size_t part, int lowest, int highest) {
        return !parts[part].matched ||
               (std::stoi(parts[part].str()) >= lowest && std::stoi(parts[part].str()) <= highest);
    };
    return within(4, 0, 255) && within(5, 0, 255) && within(6, 0, 255) && within(8, 1, 65535);
}

bool ServiceSettings::HasAnyAddress() const {
    return !gameServicesUrl.empty() || !analyticsUrl.empty() || !crossPromoUrl.empty() || !remoteConfigUrl.empty();
}

} // namespace Mevo
