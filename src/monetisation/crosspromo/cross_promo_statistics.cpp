/*
 * Keeps two sets of counts by id: those not yet accepted by the server, and those of the current
 * local day. AddAdView adds to both, AddAdClick only to the first. GenerateReport writes the
 * unreported counts and returns a copy, which the caller hands to ServerAcceptedReport once the
 * server has agreed, so that only what was sent is taken off. The day's counts are to be reached
 * through Today, which empties them when the date has changed.
 */
#include "monetisation/crosspromo/cross_promo_statistics.h"

#include "core/text/parsing_utils.h"
#include "monetisation/crosspromo/report_generator.h"
#include "services/analytics/murex/murex_analytics.h"

namespace Mevo::CrossPromo {

namespace {

using Counts = CrossPromoStatistics::Counts;

constexpr std::string_view AdViewsKey = "AdViews";
constexpr std::string_view AdClicksKey = "AdClicks";
constexpr std::string_view CampaignViewsKey = "CampaignViews";
constexpr std::string_view CampaignClicksKey = "CampaignClicks";
constexpr std::string_view ViewsTodayDateKey = "ViewsTodayDate";
constexpr std::string_view AdViewsTodayKey = "AdViewsToday";
constexpr std::string_view CampaignViewTodayKey = "CampaignViewsToday";
constexpr std::string_view GameViewsTodayKey = "GameViewsToday";

void Increment(Counts& counts, std::uint32_t id) {
    ++counts[std::to_string(id)];
}

std::uint32_t CountOf(const Counts& counts, std::string_view key) {
    const std::uint32_t* count = counts.Find(key);
    return count ? *count : 0;
}

// Drops an id once nothing is left of it, since AnythingToReport only looks at whether the maps
// are empty. A count of 5 with 3 sent leaves 2; a count of 3 with 3 sent loses its entry. The
// comparison also keeps the unsigned difference from wrapping round.
void Subtract(Counts& counts, const Counts& sent) {
    Counts rest;
    for (const auto& [key, count] : counts)
        if (count > CountOf(sent, key)) rest[key] = count - CountOf(sent, key);
    counts = std::move(rest);
}

// Returns the sum of what it listed.
std::uint32_t AddSection(ReportGenerator& generator, std::string_view name, const Counts& views, const Counts& clicks) {
    Counts ids = views;
    // Gives an id that was clicked but not viewed since the last report an entry with 0 views.
    // Views of 3 for id 7, with clicks of 1 for id 7 and 2 for id 9, list 7 with 3 and 1, 9 with 0
    // and 2, and return 6.
    for (const auto& [key, count] : clicks) ids[key];
    if (ids.empty()) return 0;

    std::uint32_t sum = 0;
    std::vector<ReportGenerator> entries;
    for (const auto& [key, viewCount] : ids) {
        const auto id = ParsingUtils::TryParseUInt(key);
        const std::uint32_t clickCount = CountOf(clicks, key);
        if (!id || (viewCount == 0 && clickCount == 0)) continue;
        ReportGenerator& entry = entries.emplace_back();
        entry.AddValue("id", *id);
        entry.AddValue("views", viewCount);
        entry.AddValue("clicks", clickCount);
        sum += viewCount + clickCount;
    }
    generator.AddList(name, entries);
    return sum;
}

void LogEvent(const std::string& name, const Ad& ad) {
    MurexAnalytics::LogEvent(name, {{"ad_id", std::int64_t{ad.Id}}, {"ad_type", ToString(ad.Type)}});
}

} // namespace

// The day's counts are loaded even when their date has passed; the first call of Today then
// empties them.
CrossPromoStatistics::CrossPromoStatistics(SaveGame::SaveObject storage)
    : _storage(storage),
      _unreported{storage.GetDictionaryUInt(AdViewsKey), storage.GetDictionaryUInt(AdClicksKey),
                  storage.GetDictionaryUInt(CampaignViewsKey), storage.GetDictionaryUInt(CampaignClicksKey)},
      _day{storage.Get<DateTime>(ViewsTodayDateKey, DateTime::Now().Date()), storage.GetDictionaryUInt(AdViewsTodayKey),
           storage.GetDictionaryUInt(CampaignViewTodayKey), storage.GetDictionaryUInt(GameViewsTodayKey)} {}

SaveGame::SaveObject CrossPromoStatistics::Serialize() {
    _storage.Set(AdViewsKey, _unreported.adViews);
    _storage.Set(AdClicksKey, _unreported.adClicks);
    _storage.Set(CampaignViewsKey, _unreported.campaignViews);
    _storage.Set(CampaignClicksKey, _unreported.campaignClicks);
    // Today has to be called before the lines below, because it may empty the _day that they
    // write.
    _storage.Set(ViewsTodayDateKey, Today().date);
    _storage.Set(AdViewsTodayKey, _day.adViews);
    _storage.Set(CampaignViewTodayKey, _day.campaignViews);
    _storage.Set(GameViewsTodayKey, _day.gameViews);
    return _storage;
}

CrossPromoStatistics::Day& CrossPromoStatistics::Today() {
    // A date that differs in either direction starts afresh, so setting the clock back a day
    // empties the counts too.
    if (const DateTime today = DateTime::Now().Date(); _day.date != today) _day = {today};
    return _day;
}

std::uint32_t CrossPromoStatistics::Get(const Counts& counts, std::uint32_t id) {
    return CountOf(counts, std::to_string(id));
}

void CrossPromoStatistics::AddAdView(const Ad& ad, std::optional<std::uint32_t> campaignId) {
    Increment(_unreported.adViews, ad.Id);
    Increment(Today().adViews, ad.Id);
    LogEvent("ad_impression", ad);
    // Only interstitials add to a game's views of the day; a banner or an icon of the same game
    // leaves that number alone.
    if (ad.Type == AdType::Interstitial) Increment(Today().gameViews, ad.Game.Id);
    if (!campaignId) return;
    Increment(_unreported.campaignViews, *campaignId);
    Increment(Today().campaignViews, *campaignId);
}

void CrossPromoStatistics::AddAdClick(const Ad& ad, std::optional<std::uint32_t> campaignId) {
    Increment(_unreported.adClicks, ad.Id);
    LogEvent("ad_click", ad);
    if (campaignId) Increment(_unreported.campaignClicks, *campaignId);
}

bool CrossPromoStatistics::AnythingToReport() const {
    return !_unreported.adViews.empty() || !_unreported.adClicks.empty() || !_unreported.campaignViews.empty();
}

CrossPromoStatistics::Unreported CrossPromoStatistics::GenerateReport(ReportGenerator& generator) const {
    const std::uint32_t ads = AddSection(generator, "ads", _unreported.adViews, _unreported.adClicks);
    const std::uint32_t campaigns =
        AddSection(generator, "campaigns", _unreported.campaignViews, _unreported.campaignClicks);
    // A view within a campaign is counted in both sections, so a single one makes a sum of 2.
    generator.AddValue("sum", ads + campaigns);
    return _unreported;
}

void CrossPromoStatistics::ServerAcceptedReport(const Unreported& sent) {
    Subtract(_unreported.adViews, sent.adViews);
    Subtract(_unreported.adClicks, sent.adClicks);
    Subtract(_unreported.campaignViews, sent.campaignViews);
    Subtract(_unreported.campaignClicks, sent.campaignClicks);
}

} // namespace Mevo::CrossPromo
