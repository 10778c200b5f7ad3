/*
 * Turns the server's JSON into PromoRules and maps an advert to its file in the cache folder.
 * Parse reads the games first, then a global bucket of adverts for each kind, then the campaigns,
 * whose ids are looked up in those buckets. The result holds copies, so it needs neither the text
 * nor the tables that helped to build it. One AdvertBudget runs through the whole parse; when it
 * is used up, or something else throws, Parse gives nothing instead of a partial set.
 */
#include "monetisation/crosspromo/promo_rules.h"

#include "core/json/json_helper.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "engine/engine.h"
#include "engine/files/file_system.h"
#include "services/device/install_checker.h"

#include <array>
#include <cstdio>
#include <unordered_map>

namespace Mevo::CrossPromo {

namespace {

using Json::JsonHelper;

constexpr std::string_view RulesVer = "0.2";
constexpr int RulesDefaultLifeTime = 3600;
constexpr std::string_view SaveFileName = "promo";
// Indexed by AdType, as are the buckets and the names in ToString, so the order has to follow that
// of the enumeration.
constexpr std::string_view Kinds[] = {"interstitial", "banner", "icon"};
/// What the adverts of one set of rules may take. Each is a copy of its game, and each id in a campaign a copy of its
/// advert, so rules that name a long text a million times in a few bytes each would need more memory than there is.
constexpr std::size_t MaxAdvertBytes = std::size_t{64} << 20;

using GamesById = std::unordered_map<std::uint32_t, const AdGame*>;
/// For each kind, the first advert of the global bucket with each id.
using AdsById = std::array<std::unordered_map<std::uint32_t, std::size_t>, std::size_t(AdType::Count)>;

// Counts down the room left for adverts. If each carried 1 MiB of text, 63 would fit and the 64th
// would throw, since sizeof(Ad) is charged as well. The exception ends in Parse, which then
// refuses the whole set of rules.
class AdvertBudget {
public:
    const Ad& Charge(const Ad& ad) {
        const std::size_t bytes = sizeof(Ad) + ad.AssetUrl.size() + ad.Game.Name.size() + ad.Game.AppId.size() +
                                  ad.Game.DownloadUrl.size() + ad.Game.UrlScheme.size();
        // Compared before the subtraction, which would wrap round in an unsigned number.
        if (bytes > _left) throw std::length_error("The adverts of the rules take more room than they may use.");
        _left -= bytes;
        return ad;
    }

private:
    std::size_t _left = MaxAdvertBytes;
};

std::vector<JsonHelper> ObjectsIn(const JsonHelper& json, std::string_view path) {
    std::vector<JsonHelper> objects;
    if (const Json::Array* list = json.GetArrayAsList(path))
        for (const Json::Value& element : *list)
            if (element.GetIf<Json::Object>()) objects.push_back(JsonHelper::FromValue(element));
    return objects;
}

DateTime ParseDate(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The separator, a space or a T, is read but not counted. A date alone therefore assigns three
    // numbers and means midnight; one with hours and minutes assigns five and keeps second 0.
    // Fewer than three throw, which makes Parse refuse the whole set of rules.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%*1[ T]%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) < 3)
        throw std::invalid_argument("'" + text + "' is not a date.");
    return {year, month, day, hour, minute, second};
}

AdBucket ReadBucket(const JsonHelper& json, AdType type, const GamesById& games, const CrossPromoConfig& config,
                    AdvertBudget& budget) {
    AdBucket bucket{.SkipInstalledGames = type == AdType::Interstitial};
    const std::string sanitisedAppId = config.SanitisedAppId();
    for (const JsonHelper& ad : ObjectsIn(json, fmt::format("rules.ads.{}", Kinds[int(type)]))) {
        const auto found = games.find(ad.GetUInt("game", 0));
        if (found == games.end()) continue;
        const AdGame& game = *found->second;
        if (game.DownloadUrl.empty() || game.AppId.empty()) continue;
        // A game does not advertise itself, whichever form of its id the rules use.
        if (game.AppId == config.AppId || game.AppId == sanitisedAppId) continue;
        const std::string asset = ad.GetString("asset", "");
        Ad read{ad.GetUInt("id", 0),
                type,
                game,
                float(ad.GetInt("weight", 0)),
                ad.GetInt("cap", 0),
                config.UseSmallAssets ? ad.GetString("asset_small", asset) : asset};
        budget.Charge(read);
        bucket.Ads.push_back(std::move(read));
    }
    return bucket;
}

// Picks adverts by id from the global bucket of the same kind, so one that ReadBucket left out
// cannot come back through a campaign. An unknown id is passed over. Charge runs before the copy
// is made.
AdCampaign ReadCampaign(const JsonHelper& json, const AdBuckets& global, const AdsById& adsById, AdvertBudget& budget) {
    AdCampaign campaign{json.GetUInt("id", 0), json.GetInt("cap", 1), ParseDate(json.GetString("start", "0000-00-00")),
                        ParseDate(json.GetString("end", "0000-00-00"))};
    for (std::size_t kind = 0; kind < global.size(); ++kind)
        for (const int id : json.GetIntArray(fmt::format("ads.{}", Kinds[kind])).value_or(std::vector<int>()))
            if (const auto found = adsById[kind].find(std::uint32_t(id)); found != adsById[kind].end())
                campaign.Buckets[kind].Ads.push_back(budget.Charge(global[kind].Ads[found->second]));
    return campaign;
}

std::string_view LastSegment(std::string_view url) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole text is kept. A slash at
    // the end gives an empty name.
    return url.substr(url.rfind('/') + 1);
}

} // namespace

std::string ToString(AdType type) {
    constexpr const char* Names[] = {"Interstitial", "Banner", "Icon", "Count"};
    return Names[int(type)];
}

std::string CrossPromoConfig::SanitisedAppId() const {
    std::string id = AppId;
    // Keeps ASCII letters, digits, white space, '-' and '.', so "my_game.two" becomes
    // "mygame.two". The character is taken as unsigned because isalnum is undefined for most
    // negative values.
    std::erase_if(id, [](unsigned char each) {
        return each > 127 || !(std::isalnum(each) || std::isspace(each) || each == '-' || each == '.');
    });
    return id;
}

std::filesystem::path CrossPromoConstants::CacheDir() {
    return Engine::Current().DataFolder() / "promocache";
}

std::filesystem::path CrossPromoConstants::SaveFilePath() {
    return CacheDir() / SaveFileName;
}

bool AdGame::IsInstalled() const {
    return InstallChecker::IsAppInstalled(AppId, UrlScheme);
}

// The file is named after the last segment alone, so adverts whose URLs end alike share one file.
// An empty path means that the creative cannot be cached: the scheme is not a web one, the name is
// unusable, or it is reserved in this folder, where the save file lies too. The scheme is compared
// in lower case, while the file name keeps its case.
std::filesystem::path Ad::AssetFile() const {
    const std::string url = Strings::ToLower(AssetUrl);
    const std::string_view name = LastSegment(AssetUrl);
    const bool isWeb = url.starts_with("http://") || url.starts_with("https://");
    const bool isOurs =
        name == SaveFileName || name == "promo_temp" || name == "promo_back" || name.starts_with("tmp_");
    const bool isFileName =
        !name.empty() && name != "." && name != ".." && name.size() < 200 && name.find('\0') == name.npos;
    return isWeb && isFileName && !isOurs ? CrossPromoConstants::CacheDir() / name : std::filesystem::path();
}

bool Ad::Downloaded() const {
    const auto file = AssetFile();
    return !file.empty() && Engine::Current().Files().FileExists(file);
}

std::string Ad::CreativeName() const {
    const std::string_view name = LastSegment(AssetUrl);
    // "hero.v2.png" gives "hero.v2"; a name without a dot is kept whole.
    return std::string(name.substr(0, name.rfind('.')));
}

std::optional<PromoRules> PromoRules::Parse(std::string_view text, const CrossPromoConfig& config) {
    try {
        const JsonHelper json(text);
        // The outer version only has to be present, while the inner one has to match exactly. A
        // mismatch gives nothing, without a warning in the log.
        if (json.GetString("version", "").empty() || json.GetString("rules.version", "") != RulesVer)
            return std::nullopt;

        std::vector<AdGame> games;
        for (const JsonHelper& game : ObjectsIn(json, "rules.games")) {
            // A game whose name the list cannot show is not advertised, as one without a store link.
            std::string name = game.GetString("name", "");
            // Measured in decoded characters, so letters that take several bytes count once.
            if (const std::size_t length = Utf8::Decode(name).size(); length > AdGame::MaxNameLength) {
                CrossPromoDebug.LogWarning("Leaving out the game {}: its name is {} characters long, more than {}.",
                                           game.GetUInt("id", 0), length, AdGame::MaxNameLength);
                continue;
            }
            games.push_back({game.GetUInt("id", 0), game.GetInt("cap", 0), std::move(name),
                             game.GetString("app_id", ""), game.GetString("download_url", ""),
                             game.GetString("url_scheme", "")});
        }

        // The first of those with the same id is the one named.
        GamesById gamesById;
        // The map points into `games`, so that vector must not grow from here on.
        for (const AdGame& game : games) gamesById.try_emplace(game.Id, &game);

        AdvertBudget budget;
        PromoRules rules{json.GetString("rules.uuid", ""), json.GetInt("rules.lifetime", RulesDefaultLifeTime)};
        AdsById adsById;
        for (const AdType type : {AdType::Interstitial, AdType::Banner, AdType::Icon}) {
            const AdBucket& bucket = rules.Buckets[int(type)] = ReadBucket(json, type, gamesById, config, budget);
            // Holds positions in the bucket just filled. The tables of all three kinds are
            // complete before the first campaign is read.
            for (std::size_t index = 0; index < bucket.Ads.size(); ++index)
                adsById[int(type)].try_emplace(bucket.Ads[index].Id, index);
        }
        for (const JsonHelper& campaign : ObjectsIn(json, "rules.campaigns"))
            rules.Campaigns.push_back(ReadCampaign(campaign, rules.Buckets, adsById, budget));
        return rules;
    } catch (const std::exception& exception) {
        CrossPromoDebug.LogWarning(fmt::format("An error occurred: {}", Log::Escaped(exception.what())));
        return std::nullopt;
    }
}

} // namespace Mevo::CrossPromo
