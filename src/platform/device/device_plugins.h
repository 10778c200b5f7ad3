// What the device itself and the maker's small plug-ins tell about it. Any call may throw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Mevo {

class IDevice {
public:
    virtual ~IDevice() = default;

    /// Its identifiers are random ones, kept in the preferences; they say nothing about the machine.
    static std::shared_ptr<IDevice> CreateDesktop();

    /// 1 is 160 dots per inch.
    virtual float Density() = 0;
    virtual std::string OsRelease() = 0;
    virtual std::string AndroidId() = 0;
    virtual std::string AdvertisingId() = 0;
    /// Throws for an application that is not installed.
    virtual std::string InstalledPackageName(const std::string& appId) = 0;

    virtual void InitializeAppSetId() {}
    virtual std::string AppSetId() = 0;

    /// The system's busy overlay, where it has one.
    virtual void SetSpinnerShown(bool /*shown*/) {}
};

/// Its own answers are those of an installation that came from no store.
class InstallReferrerPlugin {
public:
    virtual ~InstallReferrerPlugin() = default;

    static std::shared_ptr<InstallReferrerPlugin> CreateDesktop() { return std::make_shared<InstallReferrerPlugin>(); }

    virtual void Initialize() {}
    virtual std::string GetReferrerUrl() { return {}; }
    virtual std::int64_t GetReferrerClickTime() { return 0; }
    virtual std::int64_t GetAppInstallTime() { return 0; }
    virtual bool GetInstantExperienceLaunched() { return false; }
};

/// A random identifier that stays the same once it has been stored under the preferences key.
std::string StoredRandomId(std::string_view key);

} // namespace Mevo
