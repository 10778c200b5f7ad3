/*
 * Runs a timer on a persistent scene object that asks a server for advert rules or reports counted
 * views and clicks, and keeps both in a save file. OnCreated restores the statistics and the last
 * rules before TickRoutine starts. A tick may start Exchange, whose reply goes through SetAds and
 * is then saved. The rules are given the same statistics object that the reports are built from.
 */
#include "monetisation/crosspromo/cross_promo_behaviour.h"

#include "core/json/json_helper.h"
#include "engine/net/web_request.h"
#include "engine/scene/scene_object.h"
#include "monetisation/crosspromo/cross_promo_statistics.h"
#include "monetisation/crosspromo/report_generator.h"
#include "services/device/identifiers.h"
#include "services/device/native_bindings.h"

namespace Mevo::CrossPromo {

using SaveGame::SaveFile;

namespace {

constexpr const char* ApiVer = "0.1";
constexpr std::string_view LibraryVersion = "2.3.9";
// Seconds that must pass since the last accepted report. Ticks come every 300, so while the rules
// are valid a report goes out on the first tick at or after 3600. One that fails leaves the date
// alone and is still due at the next tick.
constexpr double ServerReportCooldownSeconds = 3600;
constexpr double InternalTickTime = 300;
constexpr double PostTimeoutSeconds = 60;

constexpr std::string_view LastReportDateStorageKey = "LastReportDate";
constexpr std::string_view CrossPromoStatisticsStorageKey = "CrossPromoStatistics";
constexpr std::string_view CrossPromoAdsStorageKey = "CrossPromoAds";

} // namespace

CrossPromoBehaviour::CrossPromoBehaviour(CrossPromoConfig config, std::string apiUrl)
    : _config(std::move(config)), _apiUrl(std::move(apiUrl)) {}

CrossPromoBehaviour& CrossPromoBehaviour::Create(CrossPromoConfig config, std::string apiUrl) {
    return SceneObject::CreatePersistent("CrossPromoBehaviour")
        .Add<CrossPromoBehaviour>(std::move(config), std::move(apiUrl));
}

void CrossPromoBehaviour::OnCreated() {
    // Every save holds both, so a file that holds anything and lacks one has had a key's name damaged.
    SaveFile::TryLoad(CrossPromoConstants::SaveFilePath(), _saveFile, [](const SaveGame::SaveObject& root) {
        if (root.Count() == 0) return;
        for (const std::string_view key : {LastReportDateStorageKey, CrossPromoStatisticsStorageKey}) {
            if (!root.Contains(key)) throw MissingKeyError(fmt::format("The stored {} is missing.", key));
        }
    });
    try {
        Load();
    } catch (const std::exception& unreadable) { // only counters and a cache are lost
        CrossPromoDebug.LogWarning(Log::Escaped(unreadable.what()));
        _saveFile = SaveFile::New(CrossPromoConstants::SaveFilePath());
        // The first Load may have failed halfway, so it runs again from the start on the new file,
        // this time unguarded.
        Load();
    }
    // Comes last, since the routine uses _statistics unchecked and only Load sets it.
    StartRoutine(TickRoutine());
}

void CrossPromoBehaviour::Load() {
    const SaveGame::SaveObject root = _saveFile.Root();
    _statistics = std::make_shared<CrossPromoStatistics>(root.GetStorageDict(CrossPromoStatisticsStorageKey));
    // A save without a date counts as reported just now, so the first report waits the full 3600
    // seconds.
    _lastReportDate = root.Get<DateTime>(LastReportDateStorageKey, DateTime::UtcNow());
    if (root.Contains(CrossPromoAdsStorageKey))
        SetAds(CrossPromoAds::ProcessRules(root.GetStorageDict(CrossPromoAdsStorageKey), _config, _statistics));
}

void CrossPromoBehaviour::Serialize() {
    if (_isReleased) return;
    SaveGame::SaveObject root = _saveFile.Root();
    root.Set(LastReportDateStorageKey, _lastReportDate);
    root.Set(CrossPromoStatisticsStorageKey, _statistics->Serialize());
    if (_ads)
        root.Set(CrossPromoAdsStorageKey, _ads->Serialize());
    else
        root.Remove(CrossPromoAdsStorageKey);
    _saveFile.Save();
}

// Null leaves the present rules in force, expired or not. The download routine is a member of the
// old rules object, so it is stopped before that object is destroyed.
void CrossPromoBehaviour::SetAds(std::unique_ptr<CrossPromoAds> ads) {
    if (!ads) return;
    _downloadRoutine.Stop();
    _ads = std::move(ads);
    _downloadRoutine = StartRoutine(_ads->DownloadRoutine());
}

void CrossPromoBehaviour::OnPause(bool paused) {
    // A mobile system may end a paused app without letting it quit, so this can be the last chance
    // to save.
    if (paused) Serialize();
}

void CrossPromoBehaviour::Release() {
    // Must come before the flag is set, as Serialize does nothing after that.
    Serialize();
    _isReleased = true;
    StopAllRoutines();
    Object().Destroy();
}

// An exchange ends within its time-out, well before the next tick, so two are never under way at once.
Routine CrossPromoBehaviour::TickRoutine() {
    co_await NextFrame(); // a game that is built only to be replaced asks for nothing
    for (;;) {
        const bool hasRules = _ads && _ads->IsValid();
        // Without valid rules the exchange asks for rules only, even when a report is due; the
        // counts wait for a later tick.
        if (!hasRules || IsReportDue()) StartRoutine(Exchange(hasRules));
        co_await RealSeconds(InternalTickTime);
    }
}

bool CrossPromoBehaviour::IsReportDue() const {
    return _statistics->AnythingToReport() &&
           (DateTime::UtcNow() - _lastReportDate).TotalSeconds() >= ServerReportCooldownSeconds;
}

ReportGenerator CrossPromoBehaviour::BeginReport(bool extended) const {
    ReportGenerator report;
    report.AddValue("app_id", _config.SanitisedAppId());
    report.AddValue("platform", std::string("googleplay"));
    report.AddValue("attr_device_id", NativeBindings::Instance().DeviceUUID());
    report.AddValue("attr_ad_id", AdvertisingId::UniqueID());
    if (extended) {
        report.AddValue("lib_ver", LibraryVersion);
        report.AddValue("interval", std::int64_t((DateTime::UtcNow() - _lastReportDate).TotalSeconds()));
    }
    if (_ads) report.AddValue("rules_uuid", _ads->RulesTag());
    return report;
}

Routine CrossPromoBehaviour::Exchange(bool isReport) {
    ReportGenerator report = BeginReport(isReport);
    // A copy of the counts as sent. More may be counted during the wait below, and only this copy
    // is taken off afterwards; a request for rules has nothing to take off.
    const auto sent = isReport ? _statistics->GenerateReport(report) : CrossPromoStatistics::Unreported();
    HttpRequest post = HttpRequest::PostForm(
        _apiUrl,
        {{"command", isReport ? "report" : "getrules"}, {"version", ApiVer}, {"data", report.GenerateReport()}});
    post.timeoutSeconds = PostTimeoutSeconds;
    const auto request = WebRequest::Send(std::move(post));
    co_await request;
    if (!request->Succeeded()) co_return CrossPromoDebug.LogWarning(Log::Escaped(request->Error()));

    if (isReport && Json::JsonHelper(request->Body()).GetString("status", "") == "OK") {
        _lastReportDate = DateTime::UtcNow();
        _statistics->ServerAcceptedReport(sent);
    }
    // The reply to either command may bring rules. Their lifetime runs from its arrival, by this
    // device's UTC clock.
    SetAds(CrossPromoAds::TryProcessRules(request->Body(), DateTime::UtcNow(), _config, _statistics));
    Serialize();
}

} // namespace Mevo::CrossPromo
