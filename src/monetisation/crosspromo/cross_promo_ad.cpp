/*
 * Builds one showing of an advert and reports its view and its click to the statistics, once each
 * however often the calls come.
 */
#include "monetisation/crosspromo/cross_promo_ad.h"

#include "engine/engine.h"
#include "engine/graphics/pictures/sprite.h"
#include "monetisation/crosspromo/cross_promo_statistics.h"
#include "platform/links.h"

namespace Mevo::CrossPromo {

CrossPromoAd::Ptr CrossPromoAd::TryCreate(std::shared_ptr<CrossPromoStatistics> statistics, std::string currentAppId,
                                          const Ad& ad, std::optional<std::uint32_t> campaignId,
                                          std::shared_ptr<const Mevo::Sprite> poster) {
    if (!poster || !ad.Downloaded()) return nullptr;
    // The constructor is private, so make_shared cannot be used.
    Ptr made(new CrossPromoAd);
    made->_statistics = std::move(statistics);
    made->_currentAppId = std::move(currentAppId);
    made->_ad = ad;
    made->_campaignId = campaignId;
    made->_sprite = std::move(poster);
    return made;
}

void CrossPromoAd::AddView() {
    if (!std::exchange(_isViewed, true)) _statistics->AddAdView(_ad, _campaignId);
}

void CrossPromoAd::AddViewIfFullyVisible(const Rect& advert, const Rect& viewport) {
    // The union stays equal to the viewport while the advert lies wholly inside it; an overhang
    // enlarges it.
    if (viewport.Union(advert) == viewport) AddView();
}

void CrossPromoAd::Click() {
    // Ensures that a click is never counted without a view.
    AddView();
    if (!std::exchange(_isClicked, true)) _statistics->AddAdClick(_ad, _campaignId);
    OpenAppInStore();
}

void CrossPromoAd::OpenAppInStore() const {
    const std::string& url = _ad.Game.DownloadUrl;
    // The %3D and %26 are an escaped = and &, which keep the three utm fields inside one referrer
    // value.
    Links::Open(fmt::format("{}{}referrer=utm_source%3D{}%26utm_campaign%3D{}%26utm_medium%3Dcrosspromo", url,
                            url.find('?') == url.npos ? '?' : '&', _currentAppId, _ad.CreativeName()));
}

} // namespace Mevo::CrossPromo
