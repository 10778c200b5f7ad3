/*
 * Puts a facade before the cross-promotion object that gives null or an empty list when the
 * library is off, the kind of advert is disabled or no rules have arrived. CrosspromoManager owns
 * the API, which holds the running behaviour by a handle; resetting the API releases the
 * behaviour, which saves its state.
 */
#include "monetisation/crosspromo/crosspromo_manager.h"

#include "engine/log/log.h"
#include "monetisation/crosspromo/cross_promo_behaviour.h"
#include "platform/service_settings.h"
#include "values/constants.h"

#include <algorithm>

namespace Mevo {

namespace CrossPromo {

std::unique_ptr<CrossPromoAPI> CrossPromoAPI::Create(const CrossPromoConfig& config) {
    const std::string& address = ServiceSettings::Current().crossPromoUrl;
    if (!CheckConfig(config) || address.empty()) return nullptr;
    try {
        return std::make_unique<CrossPromoAPI>(config, address + "/");
    } catch (const std::exception& failure) {
        Log::Error("[CrossPromo] Switched off, since it could not start: {}", failure.what());
        return nullptr;
    }
}

CrossPromoAPI::CrossPromoAPI(const CrossPromoConfig& config, std::string apiUrl)
    : _behaviour(CrossPromoBehaviour::Create(config, std::move(apiUrl))) {}

// Takes the config switch of one kind as a pointer to member, so that the three getters share the
// same checks.
const CrossPromoAds* CrossPromoAPI::Ads(bool CrossPromoConfig::*enabled) const {
    return _behaviour && _behaviour->Config().*enabled ? _behaviour->Ads() : nullptr;
}

CrossPromoAd::Ptr CrossPromoAPI::GetInterstitial() const {
    const CrossPromoAds* ads = Ads(&CrossPromoConfig::EnableInterstitials);
    return ads ? ads->GetInterstitial() : nullptr;
}

CrossPromoAPI::List CrossPromoAPI::GetIcons() const {
    const CrossPromoAds* ads = Ads(&CrossPromoConfig::EnableIcons);
    return ads ? ads->GetListOfType(AdType::Icon) : List();
}

CrossPromoAPI::List CrossPromoAPI::GetBanners() const {
    const CrossPromoAds* ads = Ads(&CrossPromoConfig::EnableBanners);
    return ads ? ads->GetListOfType(AdType::Banner) : List();
}

void CrossPromoAPI::Release() {
    // Empties the handle before the call, so that the destructor's Release does nothing after an
    // explicit one.
    if (_behaviour) std::exchange(_behaviour, nullptr)->Release();
}

} // namespace CrossPromo

CrosspromoManager::CrosspromoManager()
    : _api(CrossPromo::CrossPromoAPI::Create({.AppId = Constants::CrossPromoAppId})) {}

CrosspromoManager::List CrosspromoManager::Icons() const {
    const List icons = Banners();
    if (icons.empty()) return {};
    // If the first icon's game is installed and the second's is not, the second is given; if all
    // are installed, the first.
    const auto notInstalled = std::ranges::find_if_not(icons, &CrossPromoAd::IsInstalled);
    return {notInstalled == icons.end() ? icons.front() : *notInstalled};
}

bool CrosspromoManager::CheckAllPromoItemsInstalled(const List& items) {
    // True for an empty list too.
    return std::ranges::all_of(items, &CrossPromoAd::IsInstalled);
}

} // namespace Mevo
