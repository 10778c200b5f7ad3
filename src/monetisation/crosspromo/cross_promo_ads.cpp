/*
 * Picks which adverts can be shown and keeps their pictures on disk. DownloadRoutine trims the
 * cache, checks the files already there with Reload and fetches others with Download; both add to
 * _posters, the set of files accepted in this run. GetInterstitial and GetListOfType draw on ads
 * whose file is in that set, active campaigns before the general buckets, and have Poster supply
 * the decoded picture. DownloadRoutine holds pointers into the rules across its waits, so this
 * object must outlive it.
 */
#include "monetisation/crosspromo/cross_promo_ads.h"

#include "core/collections/random_picks.h"
#include "engine/engine.h"
#include "engine/files/file_system.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/net/web_request.h"
#include "monetisation/crosspromo/cross_promo_statistics.h"
#include "monetisation/crosspromo/poster_decoder.h"
#include "platform/service_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace Mevo::CrossPromo {

namespace {

constexpr std::string_view JsonRulesStorageKey = "JsonRules";
constexpr std::string_view CreationDateStorageKey = "CreationDate";
constexpr double DownloadTimeoutSeconds = 60;
/// An advert's picture may be larger than any text that the services send.
constexpr std::size_t MaximumPictureBytes = std::size_t{4} << 20;

// Picks by weight. Weights 1 and 3 with a random value of 0.5 give a rest of 2, which the first ad
// lowers to 1 and the second to -1, so the second is picked. A single ad is returned without a
// draw, whatever its weight. Callers must expect null.
const Ad* GetRandomFromList(const std::vector<const Ad*>& list) {
    if (list.size() <= 1) return list.empty() ? nullptr : list.front();
    float total = 0;
    for (const Ad* ad : list) total += ad->Weight;
    float rest = Random::Value() * total;
    for (const Ad* ad : list) {
        rest -= ad->Weight;
        if (rest <= 0) return ad;
    }
    return nullptr;
}

/// Only where the game's own services may be: over https, or over http on this machine.
bool IsAcceptableSource(std::string_view url) {
    // Cuts the URL at the first slash after the host, so that the path plays no part in the check.
    // A URL with no path is checked whole; one without :// is refused.
    const std::size_t scheme = url.find("://");
    const std::size_t path = scheme == url.npos ? url.npos : url.find('/', scheme + 3);
    return scheme != url.npos && ServiceSettings::IsAcceptableAddress(url.substr(0, path));
}

} // namespace

// Copies the path and URL before the first wait and does not touch the ad after it. The file is
// written, and then entered in _posters, once the reply has passed PosterRefusal and a full trial
// decoding; a failure on the way logs a warning and ends the routine.
Routine CrossPromoAds::Download(const Ad& ad) const {
    const std::filesystem::path file = ad.AssetFile();
    const std::string url = ad.AssetUrl;
    if (file.empty() || !IsAcceptableSource(url)) co_return CrossPromoDebug.LogWarning("Refusing the creative {}", url);
    HttpRequest get = HttpRequest::Get(url);
    get.timeoutSeconds = DownloadTimeoutSeconds;
    get.maximumReplyBytes = MaximumPictureBytes;
    const auto request = WebRequest::Send(std::move(get));
    co_await request;
    if (!request->Succeeded()) co_return CrossPromoDebug.LogWarning(Log::Escaped(request->Error()));
    if (const std::string refusal = PosterRefusal(request->Body()); !refusal.empty())
        co_return CrossPromoDebug.LogWarning("Refusing the creative {}: {}", url, refusal);
    {
        // These pixels are just a test, freed at the end of this block; Poster decodes the file
        // again for showing.
        std::optional<Bitmap> pixels;
        co_await DecodePoster(request->Body(), pixels);
        if (!pixels) co_return CrossPromoDebug.LogWarning("Not a picture: {}", url);
    }
    try {
        Engine::Current().Files().WriteAtomically(file, request->Body());
    } catch (const std::system_error& error) {
        co_return CrossPromoDebug.LogWarning(Log::Escaped(error.what()));
    }
    _posters.insert(file);
}

void CrossPromoAds::Reload(const Ad& ad) const {
    const std::filesystem::path file = ad.AssetFile();
    const auto bytes = Engine::Current().Files().TryRead(file);
    // Nothing is decoded here; a file that passes but is no picture is caught by Poster.
    if (bytes && PosterRefusal(*bytes).empty()) {
        _posters.insert(file);
    } else {
        // Fetched again, whole, next time.
        Engine::Current().Files().DeleteQuietly(file);
    }
}

// Gives one list per general bucket, in the same order, even where it is empty.
std::vector<std::vector<const Ad*>> CrossPromoAds::ShowableByKind() const {
    std::vector<std::vector<const Ad*>> showable;
    for (const AdBucket& bucket : _rules.Buckets) {
        auto& list = showable.emplace_back();
        for (const Ad& ad : bucket.Ads)
            if (!ad.AssetFile().empty() && !(bucket.SkipInstalledGames && ad.Game.IsInstalled())) list.push_back(&ad);
    }
    return showable;
}

// Leaves nothing to chance, as CleanCache and DownloadRoutine must arrive at the same set, or one
// would delete what the other keeps. With a cap of 3 and lists A1 A2 A3 and B1, it keeps A1, B1
// and A2. A file shared by several ads counts once.
std::set<std::filesystem::path> CrossPromoAds::KeptFiles() const {
    const auto showable = ShowableByKind();
    std::size_t longest = 0;
    for (const auto& list : showable) longest = std::max(longest, list.size());
    // Each kind in turn, as they are fetched, so that no kind crowds out the others.
    std::set<std::filesystem::path> kept;
    for (std::size_t position = 0; position < longest; ++position)
        for (const auto& list : showable) {
            if (kept.size() == MaxPosters) return kept;
            if (position < list.size()) kept.insert(list[position]->AssetFile());
        }
    return kept;
}

std::unique_ptr<CrossPromoAds> CrossPromoAds::TryProcessRules(std::string json, DateTime creationDate,
                                                              const CrossPromoConfig& config,
                                                              std::shared_ptr<CrossPromoStatistics> statistics) {
    // Must be parsed before json is moved away. The text is kept because Serialize stores it
    // rather than the parsed rules.
    auto rules = PromoRules::Parse(json, config);
    if (!rules) return nullptr;
    std::unique_ptr<CrossPromoAds> ads(new CrossPromoAds);
    ads->_rules = std::move(*rules);
    ads->_jsonRules = std::move(json);
    ads->_creationDate = creationDate;
    ads->_appId = config.SanitisedAppId();
    ads->_statistics = std::move(statistics);
    return ads;
}

std::unique_ptr<CrossPromoAds> CrossPromoAds::ProcessRules(const SaveGame::SaveObject& storage,
                                                           const CrossPromoConfig& config,
                                                           std::shared_ptr<CrossPromoStatistics> statistics) {
    return TryProcessRules(storage.Get<std::string>(JsonRulesStorageKey),
                           storage.Get<DateTime>(CreationDateStorageKey, DateTime::UtcNow()), config,
                           std::move(statistics));
}

SaveGame::SaveObject CrossPromoAds::Serialize() const {
    SaveGame::SaveObject storage;
    storage.Set(JsonRulesStorageKey, _jsonRules);
    storage.Set(CreationDateStorageKey, _creationDate);
    return storage;
}

std::vector<CrossPromoAds::Source> CrossPromoAds::Sources(AdType type) const {
    std::vector<Source> sources;
    const DateTime now = DateTime::Now();
    // The start is inclusive and the end exclusive. A MaxViews of 0 shuts a campaign off, whereas
    // in IsMaxedOut 0 means no limit.
    for (const AdCampaign& campaign : _rules.Campaigns)
        if (_statistics->GetCampaignViewsToday(campaign.Id) < campaign.MaxViews && campaign.Start <= now &&
            now < campaign.End)
            sources.push_back({campaign.Buckets[int(type)], campaign.Id});
    // Comes last and without a campaign id, to fill in where the campaigns offer nothing.
    sources.push_back({_rules.Buckets[int(type)], std::nullopt});
    return sources;
}

bool CrossPromoAds::IsMaxedOut(const Ad& ad) const {
    if (ad.MaxViews > 0 && _statistics->GetAdViewsToday(ad.Id) >= ad.MaxViews) return true;
    // The limit per game binds interstitials alone.
    return ad.Type == AdType::Interstitial && ad.Game.MaxViews > 0 &&
           _statistics->GetGameViewsToday(ad.Game.Id) >= ad.Game.MaxViews;
}

std::vector<const Ad*> CrossPromoAds::GetViewableAds(const AdBucket& bucket) const {
    std::vector<const Ad*> viewable;
    for (const Ad& ad : bucket.Ads)
        if (_posters.contains(ad.AssetFile()) && ad.Downloaded() && !IsMaxedOut(ad) &&
            !(bucket.SkipInstalledGames && ad.Game.IsInstalled()))
            viewable.push_back(&ad);
    return viewable;
}

CrossPromoAd::Ptr CrossPromoAds::GetInterstitial() const {
    // The first source that yields a showing wins. If Poster has no picture for the ad drawn, the
    // next source is tried, not another ad of the same one.
    for (const Source& source : Sources(AdType::Interstitial))
        if (const Ad* ad = GetRandomFromList(GetViewableAds(source.bucket)))
            if (auto shown = CrossPromoAd::TryCreate(_statistics, _appId, *ad, source.campaignId, Poster(*ad)))
                return shown;
    return nullptr;
}

CrossPromoAds::List CrossPromoAds::GetListOfType(AdType type) const {
    List list;
    std::set<std::string> taken;
    for (const Source& source : Sources(type)) {
        // Grouping gives a game with several creatives one place in the list rather than several.
        OrderedMap<std::string, std::vector<const Ad*>> byGame;
        for (const Ad* ad : GetViewableAds(source.bucket))
            if (!taken.contains(ad->Game.AppId)) byGame[ad->Game.AppId].push_back(ad);
        std::vector<const Ad*> picked;
        for (const auto& [game, ads] : byGame)
            if (const Ad* ad = GetRandomFromList(ads)) picked.push_back(ad);
        for (const Ad* ad : VostLinq::WeightedShuffle(picked, [](const Ad* each) { return each->Weight; })) {
            // Marked before the showing is made, so a game whose picture fails here is not offered
            // by a later source either.
            taken.insert(ad->Game.AppId);
            if (auto shown = CrossPromoAd::TryCreate(_statistics, _appId, *ad, source.campaignId, Poster(*ad)))
                list.push_back(std::move(shown));
        }
    }
    return list;
}

void CrossPromoAds::CleanCache() const {
    const std::set<std::filesystem::path> used = KeptFiles();
    FileSystem& files = Engine::Current().Files();
    try {
        // Files with other extensions are left alone. An error ends the loop, and the rest waits
        // for another cleaning.
        for (const auto& file : files.ListFiles(CrossPromoConstants::CacheDir()))
            if ((file.extension() == ".jpg" || file.extension() == ".png") && !used.contains(file)) files.Delete(file);
    } catch (const std::system_error& error) {
        CrossPromoDebug.LogWarning(Log::Escaped(error.what()));
    }
}

// Shares a picture that is still in use, or else decodes the file if the memory limit allows. The
// entries of _shown do not keep a sprite alive; the loop drops the expired ones and adds up the
// decoded size of the others.
std::shared_ptr<const Sprite> CrossPromoAds::Poster(const Ad& ad) const {
    const std::filesystem::path file = ad.AssetFile();
    if (!_posters.contains(file)) return nullptr;
    std::size_t decodedBytes = 0;
    for (auto shown = _shown.begin(); shown != _shown.end();) {
        std::shared_ptr<const Sprite> sprite = shown->second.lock();
        if (!sprite) {
            shown = _shown.erase(shown);
            continue;
        }
        if (shown->first == file) return sprite;
        decodedBytes += std::size_t(sprite->size.x) * std::size_t(sprite->size.y) * sizeof(Pixel);
        ++shown;
    }

    FileSystem& files = Engine::Current().Files();
    const auto bytes = files.TryRead(file);
    const auto size = bytes ? PictureSize(*bytes) : std::nullopt;
    std::optional<Bitmap> pixels;
    if (size) {
        // Reckoned from the picture's size before decoding: 1024 by 512 adds 524,288 times
        // sizeof(Pixel). Over the limit, the file stays accepted and can be shown once other
        // pictures are gone.
        if (decodedBytes + std::size_t(size->x) * std::size_t(size->y) * sizeof(Pixel) > MaxDecodedPosterBytes)
            return nullptr;
        pixels = Bitmap::Decode(*bytes);
    }
    if (!pixels) {
        CrossPromoDebug.LogWarning("Not a picture: " + Log::Escaped(ad.AssetUrl));
        // Without its entry in _posters the ad is not viewable until its file is accepted anew.
        _posters.erase(file);
        files.DeleteQuietly(file);
        return nullptr;
    }
    std::shared_ptr<const Sprite> sprite = Sprite::FromBitmap(std::move(*pixels));
    _shown[file] = sprite;
    return sprite;
}

Routine CrossPromoAds::DownloadRoutine() const {
    CleanCache();
    const std::set<std::filesystem::path> kept = KeptFiles();
    std::set<std::filesystem::path> showable;
    for (const auto& list : ShowableByKind())
        for (const Ad* ad : list) showable.insert(ad->AssetFile());
    // Both sets hold files, not ads, so ads that share a file do not set off the warning.
    if (showable.size() > kept.size())
        CrossPromoDebug.LogWarning(
            fmt::format("Keeping only the first {} of {} creatives.", kept.size(), showable.size()));
    // What an earlier run fetched is taken first, so that it can be shown soon; it is decoded only when shown.
    for (const AdBucket& bucket : _rules.Buckets)
        for (const Ad& ad : bucket.Ads)
            if (kept.contains(ad.AssetFile()) && ad.Downloaded() && !_posters.contains(ad.AssetFile())) Reload(ad);
    // Each bucket's ads are shuffled, and the last loop takes one from each list in turn, so no
    // kind waits for another to finish.
    std::vector<std::vector<const Ad*>> wanted;
    std::size_t longest = 0;
    for (const AdBucket& bucket : _rules.Buckets) {
        auto& list = wanted.emplace_back();
        for (const Ad& ad : bucket.Ads)
            // One that can have no file is refused with a word.
            if ((ad.AssetFile().empty() || kept.contains(ad.AssetFile())) && !ad.Downloaded() &&
                !(bucket.SkipInstalledGames && ad.Game.IsInstalled()))
                list.push_back(&ad);
        longest = std::max(longest, VostLinq::ShuffleNonAlloc(list).size());
    }
    // Downloads run one at a time. Downloaded() is asked again because an earlier turn may have
    // fetched a file that two ads share.
    for (std::size_t position = 0; position < longest; ++position)
        for (const auto& list : wanted)
            if (position < list.size() && !list[position]->Downloaded()) co_await Download(*list[position]);
}

} // namespace Mevo::CrossPromo
