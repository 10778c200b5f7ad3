// The identifiers of the device and of this installation, and where the installation came from.
#pragma once

#include <cstdint>
#include <string>

namespace Mevo {

namespace AdvertisingId {

/// The device's advertising identifier, or RandomId where the platform has none.
std::string UniqueID();
bool HasRandomId();
/// Made on first use and kept in the preferences.
std::string RandomId();

} // namespace AdvertisingId

namespace InstallId {

/// Where the id is kept in the root of the lifetime data.
inline constexpr std::string_view StorageKey = "InstallId";

/// Made on first use, and then saved at once in the Forever storage.
std::string UniqueInstallId();

} // namespace InstallId

/// A failing plug-in is logged and gives an empty answer.
namespace InstallReferrers {

void Initialize();

namespace GooglePlayInstallReferrer {
std::string ReferrerUrl();
std::int64_t ReferrerClickTimeStamp();
std::int64_t AppInstallTimeStamp();
bool InstantExperienceLaunched();
} // namespace GooglePlayInstallReferrer

namespace IOSInstallReferrer {
inline std::string JsonInstallReferrer() {
    return "DummyJsonInstallReferrer";
}
} // namespace IOSInstallReferrer

} // namespace InstallReferrers
} // namespace Mevo
