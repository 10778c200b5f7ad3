// Counts views and clicks: since the last accepted report, for the server, and in the local day, for the caps.
#pragma once

#include "monetisation/crosspromo/promo_rules.h"
#include "persistence/save_game/save_object.h"

namespace Mevo::CrossPromo {

class ReportGenerator;

class CrossPromoStatistics {
public:
    /// By id, written as text.
    using Counts = OrderedMap<std::string, std::uint32_t>;

    struct Unreported {
        Counts adViews;
        Counts adClicks;
        Counts campaignViews;
        Counts campaignClicks;
    };

    explicit CrossPromoStatistics(SaveGame::SaveObject storage);
    SaveGame::SaveObject Serialize();

    void AddAdView(const Ad& ad, std::optional<std::uint32_t> campaignId);
    void AddAdClick(const Ad& ad, std::optional<std::uint32_t> campaignId);

    std::int64_t GetAdViewsToday(std::uint32_t adId) { return Get(Today().adViews, adId); }
    std::int64_t GetGameViewsToday(std::uint32_t gameId) { return Get(Today().gameViews, gameId); }
    std::int64_t GetCampaignViewsToday(std::uint32_t campaignId) { return Get(Today().campaignViews, campaignId); }
    std::int64_t GetAdViews(std::uint32_t adId) const { return Get(_unreported.adViews, adId); }
    std::int64_t GetAdClicks(std::uint32_t adId) const { return Get(_unreported.adClicks, adId); }
    std::int64_t GetCampaignViews(std::uint32_t campaignId) const { return Get(_unreported.campaignViews, campaignId); }
    std::int64_t GetCampaignClicks(std::uint32_t campaignId) const {
        return Get(_unreported.campaignClicks, campaignId);
    }

    bool AnythingToReport() const;
    /// Returns the counts that it wrote.
    Unreported GenerateReport(ReportGenerator& generator) const;
    /// What was counted while the report was on its way stays for the next one.
    void ServerAcceptedReport(const Unreported& sent);

private:
    struct Day {
        DateTime date;
        Counts adViews;
        Counts campaignViews;
        Counts gameViews;
    };

    static std::uint32_t Get(const Counts& counts, std::uint32_t id);
    Day& Today();

    SaveGame::SaveObject _storage;
    Unreported _unreported;
    Day _day;
};

} // namespace Mevo::CrossPromo
