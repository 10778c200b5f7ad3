/*
 * Builds the addresses and form fields of the game-services requests and posts them. The public
 * request functions choose an address, the client's own fields and some further ones, and hand
 * them to DoWebRequest, which starts a routine and returns at once. The routine waits for the
 * answer and passes it to the callback. Settings are read anew whenever an address is built, so
 * nothing is cached here.
 */
#include "services/web/web_client.h"

#include "engine/log/log.h"
#include "engine/routines/routine_runner.h"
#include "localization/cultures/system_locale.h"
#include "platform/service_settings.h"
#include "platform/system_info.h"
#include "services/device/identifiers.h"
#include "services/device/native_bindings.h"
#include "values/constants.h"

namespace Mevo::WebClient {

namespace {

#ifdef NDEBUG
// Both forms are put directly before "Build" in the version text, which is why the other one ends
// in a space.
constexpr const char* BuildKind = "";
#else
constexpr const char* BuildKind = "Debug ";
#endif

// Takes its arguments by value because the routine goes on after the function that started it has
// returned; references could dangle by then.
Routine WebRequestRoutine(std::string url, TextMap fields, Callback callback, std::int64_t timeoutMillis) {
    if (!IsConfigured()) {
        // Waiting a frame keeps the callback from running inside the call that made the request,
        // so callers see the same order with or without an address.
        co_await NextFrame();
        callback({.Response = "No address is configured"});
        co_return;
    }

    HttpRequest post = HttpRequest::PostForm(url, {fields.begin(), fields.end()});
    // The cast comes before the division, so that a timeout such as 2500 ms becomes 2.5 seconds
    // and not 2.
    post.timeoutSeconds = static_cast<double>(timeoutMillis) / 1000;
    auto request = WebRequest::Send(std::move(post));
    co_await request;

    const bool hasTimedOut = request->HasTimedOut();
    // The text is the body even when the request failed, so a caller must look at Success before
    // reading it as an answer.
    WWWResult result{.Success = request->Succeeded(), .Response = hasTimedOut ? "Timeout" : request->Body()};
    if (hasTimedOut)
        Log::Warning("Request {} timed out after {} ms", url, timeoutMillis);
    else if (!result.Success)
        Log::Warning(request->Error());
    // The request is let go before the callback runs, which may take long or start another one.
    // The result owns its text and does not depend on it.
    request.reset();
    callback(result);
}

void DoWebRequest(std::string url, TextMap fields, const TextMap& further, Callback callback) {
    // The client's own fields are already in the map and win over further ones of the same name.
    // The further map is read here, before the routine starts, so a temporary is enough for it.
    for (const auto& [name, value] : further) fields.TryAdd(name, value);
    RoutineRunner::Instance().StartRoutine(
        WebRequestRoutine(std::move(url), std::move(fields), std::move(callback), TimeoutMillis));
}

std::string PromoPage(std::string_view script) {
    return fmt::format("{}{}?app={}", CrossPromoDomain(), script, Constants::CrossPromoAppId);
}

} // namespace

bool IsConfigured() {
    return !ServiceSettings::Current().gameServicesUrl.empty();
}

std::string ApiDomain() {
    return ServiceSettings::Current().gameServicesUrl + "/v2/plov/";
}

std::string ApiUrl() {
    return ApiDomain() + "api.php";
}

std::string UserPropsUrl() {
    return ApiDomain() + "userprops.php";
}

std::string CrashReportUrl() {
    return ApiDomain() + "error.php";
}

// Comes from a setting of its own, which IsConfigured does not look at.
std::string CrossPromoDomain() {
    return ServiceSettings::Current().crossPromoUrl + "/googleplay/";
}

std::string AdPromoUrl() {
    return PromoPage("promo.php");
}

std::string AppPromoUrl() {
    return PromoPage("more_games.php");
}

std::string BannerPromoUrl() {
    return PromoPage("other_games.php");
}

// The version text reads like "1.2 (Build 345)", or "1.2 (Debug Build 345)" where NDEBUG is not
// defined.
TextMap UserIdParameters(const IUserData& user) {
    return {{"uid", AdvertisingId::UniqueID()},
            {"userId", user.Id},
            {"userKey", user.Key},
            {"game_version", fmt::format("{} ({}Build {})", TARNHOLM_VERSION, BuildKind, Constants::BuildNumber)}};
}

TextMap DeviceInfoParameters(const IUserData& user) {
    NativeBindings& device = NativeBindings::Instance();
    const SystemInfo& system = SystemInfo::Current();
    const std::vector<std::string>& languages = Native::SystemLocale::DefaultLanguages();

    TextMap fields = UserIdParameters(user);
    // The first preferred language is joined to the country code, as in "English-US"; English also
    // stands in when the system names no language.
    fields.Set("locale", (languages.empty() ? "English" : languages.front()) + '-' + device.CountryCode());
    fields.Set("country", device.CountryCode());
    fields.Set("serial", device.DeviceUUID());
    fields.Set("version_release", system.operatingSystem);
    fields.Set("referer", device.Referrer());
    fields.Set("brand", "Mevo");
    fields.Set("manufacturer", system.graphicsVendor);
    fields.Set("model", system.deviceModel);
    fields.Set("product", system.deviceType);
    return fields;
}

void DownloadPricePoints(const IUserData& user, const TextMap& customParams, Callback callback) {
    TextMap fields = UserIdParameters(user);
    // Set before the custom parameters are merged, so that a custom "action" cannot turn this into
    // another request.
    fields.Set("action", "getpricepoints");
    DoWebRequest(ApiUrl(), std::move(fields), customParams, std::move(callback));
}

void DownloadUserProps(const IUserData& user, const TextMap& customParams, Callback callback) {
    DoWebRequest(UserPropsUrl(), DeviceInfoParameters(user), customParams, std::move(callback));
}

void SendCrashReport(const IUserData& user, const std::string& logText, const std::string& stackTrace, bool isException,
                     Callback callback) {
    // The message goes in front of the stack trace in a single field, and the "log" field carries
    // the kind of report rather than any log text.
    DoWebRequest(CrashReportUrl(), DeviceInfoParameters(user),
                 {{"stacktrace", logText + '\n' + stackTrace}, {"log", isException ? "exception" : "error"}},
                 std::move(callback));
}

void RegisterNewsLetter(const IUserData& user, const std::string& email, Callback callback) {
    // Shares its address with the price points and the gift codes; the "action" field tells them
    // apart.
    DoWebRequest(ApiUrl(), UserIdParameters(user), {{"action", "register"}, {"email", email}}, std::move(callback));
}

void RedeemGiftCode(const IUserData& user, const std::string& code, Callback callback) {
    DoWebRequest(ApiUrl(), UserIdParameters(user), {{"action", "redeemcode_extended"}, {"code", code}},
                 std::move(callback));
}

} // namespace Mevo::WebClient
