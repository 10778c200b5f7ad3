#include "monetisation/crosspromo/promo_rules.h"

#include "core/json/json_helper.h"
#include "core/text/strings.h"
#include "engine/engine.h"
#include "engine/files/file_system.h"
#include "services/device/install_checker.h"

#include <algorithm>
#include <cstdio>

namespace Mevo::CrossPromo {

namespace {

using Json::JsonHelper;

constexpr std::string_view RulesVer = "0.2";
constexpr int RulesDefaultLifeTime = 3600;
constexpr std::string_view SaveFileName = "promo";
constexpr std::string_view Kinds[] = {"interstitial", "banner", "icon"};

std::vector<JsonHelper> ObjectsIn(const JsonHelper& json, std::string_view path) {
    std::vector<JsonHelper> objects;
    if (const Json::Array* list = json.GetArrayAsList(path))
        for (const Json::Value& element : *list)
            if (element.GetIf<Json::Object>()) objects.push_back(JsonHelper::FromValue(element));
    return objects;
}

DateTime ParseDate(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%*1[ T]%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) < 3)
        throw std::invalid_argument("'" + text + "' is not a date.");
    return {year, month, day, hour, minute, second};
}

AdBucket ReadBucket(const JsonHelper& json, AdType type, const std::vector<AdGame>& games,
                    const CrossPromoConfig& config) {
    AdBucket bucket{.SkipInstalledGames = type == AdType::Interstitial};
    for (const JsonHelper& ad : ObjectsIn(json, fmt::format("rules.ads.{}", Kinds[int(type)]))) {
        const auto game = std::ranges::find(games, ad.GetUInt("game", 0), &AdGame::Id);
        if (game == games.end() || game->DownloadUrl.empty() || game->AppId.empty()) continue;
        if (game->AppId == config.AppId || game->AppId == config.SanitisedAppId()) continue;
        const std::string asset = ad.GetString("asset", "");
        bucket.Ads.push_back({ad.GetUInt("id", 0), type, *game, float(ad.GetInt("weight", 0)), ad.GetInt("cap", 0),
                              config.UseSmallAssets ? ad.GetString("asset_small", asset) : asset});
    }
    return bucket;
}

AdCampaign ReadCampaign(const JsonHelper& json, const AdBuckets& global) {
    AdCampaign campaign{json.GetUInt("id", 0), json.GetInt("cap", 1), ParseDate(json.GetString("start", "0000-00-00")),
                        ParseDate(json.GetString("end", "0000-00-00"))};
    for (std::size_t kind = 0; kind < global.size(); ++kind)
        for (const int id : json.GetIntArray(fmt::format("ads.{}", Kinds[kind])).value_or(std::vector<int>()))
            if (const auto ad = std::ranges::find(global[kind].Ads, std::uint32_t(id), &Ad::Id);
                ad != global[kind].Ads.end())
                campaign.Buckets[kind].Ads.push_back(*ad);
    return campaign;
}

std::string_view LastSegment(std::string_view url) {
    return url.substr(url.rfind('/') + 1);
}

} // namespace

std::string ToString(AdType type) {
    constexpr const char* Names[] = {"Interstitial", "Banner", "Icon", "Count"};
    return Names[int(type)];
}

std::string CrossPromoConfig::SanitisedAppId() const {
    std::string id = AppId;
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
    return std::string(name.substr(0, name.rfind('.')));
}

std::optional<PromoRules> PromoRules::Parse(std::string_view text, const CrossPromoConfig& config) {
    try {
        const JsonHelper json(text);
        if (json.GetString("version", "").empty() || json.GetString("rules.version", "") != RulesVer)
            return std::nullopt;

        std::vector<AdGame> games;
        for (const JsonHelper& game : ObjectsIn(json, "rules.games"))
            games.push_back({game.GetUInt("id", 0), game.GetInt("cap", 0), game.GetString("name", ""),
                             game.GetString("app_id", ""), game.GetString("download_url", ""),
                             game.GetString("url_scheme", "")});

        PromoRules rules{json.GetString("rules.uuid", ""), json.GetInt("rules.lifetime", RulesDefaultLifeTime)};
        for (const AdType type : {AdType::Interstitial, AdType::Banner, AdType::Icon})
            rules.Buckets[int(type)] = ReadBucket(json, type, games, config);
        for (const JsonHelper& campaign : ObjectsIn(json, "rules.campaigns"))
            rules.Campaigns.push_back(ReadCampaign(campaign, rules.Buckets));
        return rules;
    } catch (const std::exception& exception) {
        CrossPromoDebug.LogWarning(fmt::format("An error occurred: {}", exception.what()));
        return std::nullopt;
    }
}

} // namespace Mevo::CrossPromo
