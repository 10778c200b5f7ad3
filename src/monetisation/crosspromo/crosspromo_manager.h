// Hands out promotions of the maker's other games. Without a cross-promotion address there are none.
#pragma once

#include "engine/events/handle.h"
#include "monetisation/crosspromo/cross_promo_ad.h"

namespace Mevo {

namespace CrossPromo {

class CrossPromoAds;
class CrossPromoBehaviour;

/// The library's facade. It releases the library when it ends.
class CrossPromoAPI {
public:
    using List = std::vector<CrossPromoAd::Ptr>;

    static bool CheckConfig(const CrossPromoConfig& config) { return !config.AppId.empty(); }
    /// Null without an app id or an address.
    static std::unique_ptr<CrossPromoAPI> Create(const CrossPromoConfig& config);

    CrossPromoAPI(const CrossPromoConfig& config, std::string apiUrl);
    CrossPromoAPI(const CrossPromoAPI&) = delete;
    CrossPromoAPI& operator=(const CrossPromoAPI&) = delete;
    ~CrossPromoAPI() { Release(); }

    CrossPromoAd::Ptr GetInterstitial() const;
    List GetIcons() const;
    List GetBanners() const;
    void Release();

private:
    const CrossPromoAds* Ads(bool CrossPromoConfig::*enabled) const;

    Handle<CrossPromoBehaviour> _behaviour;
};

} // namespace CrossPromo

class CrosspromoManager {
public:
    using List = CrossPromo::CrossPromoAPI::List;

    CrosspromoManager();

    /// Each call makes new adverts, whose views count anew.
    CrossPromoAd::Ptr Interstitial() const { return _api ? _api->GetInterstitial() : nullptr; }
    /// At most one, of a game that is not installed if there is any.
    List Icons() const;
    /// The whole list of icons.
    List Banners() const { return _api ? _api->GetIcons() : List(); }
    static bool CheckAllPromoItemsInstalled(const List& items);

    void Release() { _api.reset(); }

private:
    std::unique_ptr<CrossPromo::CrossPromoAPI> _api;
};

} // namespace Mevo
