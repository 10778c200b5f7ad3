// The one client of the game-services API: posts forms and hands back the plain text of the reply. It never retries.
#pragma once

#include "core/collections/ordered_map.h"
#include "engine/events/delegate.h"

#include <cstdint>
#include <string>

namespace Mevo {

using TextMap = OrderedMap<std::string, std::string>;

struct WWWResult {
    bool Success = false;
    /// The body, also after an HTTP error; "Timeout" when no answer came in time.
    std::string Response = {};
};

/// The identity that every request carries; empty until the server has given one.
struct UserData {
    std::string Id = {};
    std::string Key = {};
};
using IUserData = UserData;

namespace WebClient {

/// Called once, in a later frame. Without a game-services address every request fails in the next frame.
using Callback = Delegate<void(const WWWResult&)>;

inline constexpr std::int64_t TimeoutMillis = 5000;

bool IsConfigured();

std::string ApiDomain();
std::string ApiUrl();
std::string UserPropsUrl();
std::string CrashReportUrl();
std::string CrossPromoDomain();
std::string AdPromoUrl();
std::string AppPromoUrl();
std::string BannerPromoUrl();

TextMap UserIdParameters(const IUserData& user);
TextMap DeviceInfoParameters(const IUserData& user);

// A custom parameter never replaces one of the client's own.
void DownloadPricePoints(const IUserData& user, const TextMap& customParams, Callback callback);
void DownloadUserProps(const IUserData& user, const TextMap& customParams, Callback callback);

void SendCrashReport(const IUserData& user, const std::string& logText, const std::string& stackTrace, bool isException,
                     Callback callback = {});
void RegisterNewsLetter(const IUserData& user, const std::string& email, Callback callback);
void RedeemGiftCode(const IUserData& user, const std::string& code, Callback callback);

} // namespace WebClient
} // namespace Mevo
