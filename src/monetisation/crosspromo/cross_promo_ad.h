// One showing of an advert for another game: its picture, its store link, and the counting of its view and click.
#pragma once

#include "engine/math/geometry.h"
#include "monetisation/crosspromo/promo_rules.h"

namespace Mevo {

struct Sprite;

namespace CrossPromo {

class CrossPromoStatistics;

/// Holds all that it needs, so it outlives the rules it came from.
class CrossPromoAd {
public:
    using Ptr = std::shared_ptr<CrossPromoAd>;

    /// Null when the creative is missing. One that is no picture is also deleted.
    static Ptr TryCreate(std::shared_ptr<CrossPromoStatistics> statistics, std::string currentAppId, const Ad& ad,
                         std::optional<std::uint32_t> campaignId, std::shared_ptr<const Mevo::Sprite> poster);

    std::uint32_t Id() const { return _ad.Id; }
    const std::string& DisplayName() const { return _ad.Game.Name; }
    const Mevo::Sprite* Sprite() const { return _sprite.get(); }
    bool IsValid() const { return _sprite != nullptr; }
    bool IsInstalled() const { return _ad.Game.IsInstalled(); }
    bool IsViewed() const { return _isViewed; }
    bool IsClicked() const { return _isClicked; }

    /// A view and a click each count once.
    void AddView();
    /// Both in the world's space.
    void AddViewIfFullyVisible(const Rect& advert, const Rect& viewport);
    void Click();
    void OpenAppInStore() const;
    /// Frees the picture, which no image may be showing.
    void Release() { _sprite.reset(); }

private:
    CrossPromoAd() = default;

    std::shared_ptr<CrossPromoStatistics> _statistics;
    std::string _currentAppId;
    Ad _ad;
    std::optional<std::uint32_t> _campaignId;
    std::shared_ptr<const Mevo::Sprite> _sprite;
    bool _isViewed = false;
    bool _isClicked = false;
};

} // namespace CrossPromo

using CrossPromo::CrossPromoAd;

} // namespace Mevo
