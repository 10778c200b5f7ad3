// The cross-promotion server's rules: promoted games, their adverts, and the campaigns that come first.
#pragma once

#include "core/packages/debug_utility.h"
#include "engine/time/date_time.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Mevo::CrossPromo {

inline const DebugTools::DebugUtility CrossPromoDebug{"CrossPromoSDK"};

enum class AdType { Interstitial = 0, Banner = 1, Icon = 2, Count = 3 };

std::string ToString(AdType type);

struct CrossPromoConfig {
    /// The promoting game's own.
    std::string AppId;
    bool EnableInterstitials = true;
    bool EnableBanners = true;
    bool EnableIcons = true;
    bool UseSmallAssets = false;

    /// Without anything but letters, digits, white space, "-" and ".".
    std::string SanitisedAppId() const;
};

namespace CrossPromoConstants {
std::filesystem::path CacheDir();
std::filesystem::path SaveFilePath();
} // namespace CrossPromoConstants

struct AdGame {
    bool IsInstalled() const;

    std::uint32_t Id = 0;
    /// Interstitial views in a day; 0 for no cap.
    int MaxViews = 0;
    /// Shown beside the game's icon in the list of games, whose line 24 "W"s fill; a longer name is laid out smaller.
    static constexpr std::size_t MaxNameLength = 24;
    std::string Name;
    std::string AppId;
    std::string DownloadUrl;
    std::string UrlScheme;
};

struct Ad {
    /// Named by the server's address of the creative. Empty when that is no web address or makes no safe name.
    std::filesystem::path AssetFile() const;
    bool Downloaded() const;
    /// The file's name without its ending.
    std::string CreativeName() const;

    std::uint32_t Id = 0;
    AdType Type = AdType::Interstitial;
    AdGame Game;
    float Weight = 0;
    /// Views in a day; 0 for no cap.
    int MaxViews = 0;
    std::string AssetUrl;
};

struct AdBucket {
    std::vector<Ad> Ads;
    bool SkipInstalledGames = false;
};

using AdBuckets = std::array<AdBucket, std::size_t(AdType::Count)>;

struct AdCampaign {
    std::uint32_t Id = 0;
    int MaxViews = 1;
    /// In local time; the end is not included.
    DateTime Start;
    DateTime End;
    AdBuckets Buckets;
};

struct PromoRules {
    /// Nothing for a reply without rules, with rules of another version, or, after a warning, with malformed ones.
    /// Adverts of unknown games, of games without a store link, and of this game itself are left out.
    static std::optional<PromoRules> Parse(std::string_view json, const CrossPromoConfig& config);

    std::string Tag;
    int LifetimeSeconds = 0;
    AdBuckets Buckets;
    std::vector<AdCampaign> Campaigns;
};

} // namespace Mevo::CrossPromo
