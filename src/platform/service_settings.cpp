#include "platform/service_settings.h"

#include "engine/engine.h"

#include <regex>

namespace Mevo {

const ServiceSettings& ServiceSettings::Current() {
    static const ServiceSettings defaults;
    const ServiceSettings* provided = Engine::FindService<ServiceSettings>();
    return provided ? *provided : defaults;
}

bool ServiceSettings::IsAcceptableAddress(std::string_view address) {
    static const std::regex pattern(
        R"((https://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:]+\])|http://(localhost|127(\.\d{1,3}){3}|\[::1\]))(:\d{1,5})?)");
    return std::regex_match(address.begin(), address.end(), pattern);
}

bool ServiceSettings::HasAnyAddress() const {
    return !gameServicesUrl.empty() || !analyticsUrl.empty() || !crossPromoUrl.empty() || !remoteConfigUrl.empty();
}

} // namespace Mevo
