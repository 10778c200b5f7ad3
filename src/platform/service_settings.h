// Where the online services are and where the game's links lead. Whatever is left empty is switched off.
#pragma once

#include <string>
#include <string_view>

namespace Mevo {

struct ServiceSettings {
    /// What was handed to Engine::Provide, or else the defaults.
    static const ServiceSettings& Current();

    /// Whether the text is a scheme, host and port that may be talked to: HTTPS, or HTTP on loopback.
    static bool IsAcceptableAddress(std::string_view address);

    bool HasAnyAddress() const;

    std::string gameServicesUrl = {};
    std::string analyticsUrl = {};
    std::string crossPromoUrl = {};
    std::string remoteConfigUrl = {};
    std::string attributionAppToken = {};

    std::string termsUrl = {};
    std::string privacyUrl = {};
    std::string helpUrl = {};
    /// An e-mail address.
    std::string feedbackAddress = {};
    /// The store's page for an application; "?id=" and the application's id are appended.
    std::string storeUrl = {};
};

} // namespace Mevo
