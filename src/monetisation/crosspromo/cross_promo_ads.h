// The rules in force: keeps their creatives in the cache and picks what to show.
#pragma once

#include "engine/scene/routine.h"
#include "monetisation/crosspromo/cross_promo_ad.h"
#include "persistence/save_game/save_object.h"

#include <filesystem>
#include <map>
#include <set>

namespace Mevo::CrossPromo {

class CrossPromoAds {
public:
    using List = std::vector<CrossPromoAd::Ptr>;

    /// Creatives kept in the cache, the kinds taking turns; those of later ads are neither fetched nor shown.
    static constexpr std::size_t MaxPosters = 16;
    /// What the posters being shown may take decoded together: two of the largest.
    static constexpr std::size_t MaxDecodedPosterBytes = std::size_t{128} << 20;

    /// Null when the text holds no usable rules.
    static std::unique_ptr<CrossPromoAds> TryProcessRules(std::string json, DateTime creationDate,
                                                          const CrossPromoConfig& config,
                                                          std::shared_ptr<CrossPromoStatistics> statistics);
    /// From what Serialize made, with the expiry that they had.
    static std::unique_ptr<CrossPromoAds> ProcessRules(const SaveGame::SaveObject& storage,
                                                       const CrossPromoConfig& config,
                                                       std::shared_ptr<CrossPromoStatistics> statistics);
    SaveGame::SaveObject Serialize() const;

    bool IsValid() const { return (DateTime::UtcNow() - _creationDate).TotalSeconds() < _rules.LifetimeSeconds; }
    const std::string& RulesTag() const { return _rules.Tag; }

    /// From the first active campaign that has one, else from all.
    CrossPromoAd::Ptr GetInterstitial() const;
    /// At most one for each game, those of active campaigns first.
    List GetListOfType(AdType type) const;

    /// Cleans the cache, then fetches what is missing, one file at a time and each kind in turn.
    Routine DownloadRoutine() const;

private:
    struct Source {
        const AdBucket& bucket;
        std::optional<std::uint32_t> campaignId;
    };

    CrossPromoAds() = default;

    std::vector<Source> Sources(AdType type) const;
    std::vector<const Ad*> GetViewableAds(const AdBucket& bucket) const;
    bool IsMaxedOut(const Ad& ad) const;
    void CleanCache() const;
    /// By kind, in the rules' order, the adverts that have a file and may be shown on this device.
    std::vector<std::vector<const Ad*>> ShowableByKind() const;
    /// The cache files of the first MaxPosters showable creatives, taking the kinds in turn.
    std::set<std::filesystem::path> KeptFiles() const;
    /// Fetches the creative, and keeps it when its bytes are a picture small enough to show.
    Routine Download(const Ad& ad) const;
    /// Takes what an earlier run fetched when its header shows a picture small enough, or deletes it.
    void Reload(const Ad& ad) const;
    /// Decoded from the cache, or the one being shown already; null until the creative is in the cache, when it
    /// cannot be decoded, or when those being shown leave no room for it.
    std::shared_ptr<const Sprite> Poster(const Ad& ad) const;

    PromoRules _rules;
    std::string _jsonRules;
    DateTime _creationDate;
    std::string _appId;
    std::shared_ptr<CrossPromoStatistics> _statistics;
    /// The cache files that hold a picture; the ads are shown only once theirs is here.
    mutable std::set<std::filesystem::path> _posters;
    /// By cache file, the decoded creatives for as long as something shows them.
    mutable std::map<std::filesystem::path, std::weak_ptr<const Sprite>> _shown;
};

} // namespace Mevo::CrossPromo
