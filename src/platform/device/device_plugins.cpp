/*
 * Answers questions about the device from the screen, the system information, the environment and
 * the preferences. The three identifiers share StoredRandomId, each under its own key, so they
 * differ from one another but stay the same between runs while the preferences are kept.
 */
#include "platform/device/device_plugins.h"

#include "core/text/guid.h"
#include "core/text/strings.h"
#include "engine/files/preferences.h"
#include "engine/graphics/scene/screen.h"
#include "platform/system_info.h"

#include <cstdlib>
#include <filesystem>

namespace Mevo {

namespace {

// Treats a variable that is set but empty like a missing one.
std::string Variable(const char* name, const std::string& fallback = {}) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

class DesktopDevice final : public IDevice {
public:
    // A screen that reports no resolution counts as 96 dots per inch.
    float Density() override { return (Screen::Dpi() > 0 ? Screen::Dpi() : 96) / 160; }
    std::string OsRelease() override { return SystemInfo::Current().operatingSystem; }
    std::string AndroidId() override { return StoredRandomId("desktop_deviceId"); }
    std::string AdvertisingId() override { return StoredRandomId("desktop_advertisingId"); }
    std::string AppSetId() override { return StoredRandomId("desktop_appSetId"); }

    // An application is installed when it has a desktop entry.
    std::string InstalledPackageName(const std::string& appId) override {
        // No slash is allowed, so the id stays a single file name within the applications folder.
        if (appId.empty() || appId.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789._-") != appId.npos)
            throw std::invalid_argument("That is no application id.");
        // The user's own folder is searched first. With neither XDG variable set and
        // HOME=/home/me, the list is /home/me/.local/share:/usr/local/share:/usr/share.
        const std::string folders = Variable("XDG_DATA_HOME", Variable("HOME") + "/.local/share") + ':' +
                                    Variable("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
        for (const std::filesystem::path folder : Strings::Split(folders, ':', Strings::Empty::Drop)) {
            // With an error code, exists returns false for an unreadable folder instead of
            // throwing, and the search goes on.
            std::error_code unreadable;
            if (exists(folder / "applications" / (appId + ".desktop"), unreadable)) return appId;
        }
        throw std::runtime_error(appId + " is not installed.");
    }
};

} // namespace

std::shared_ptr<IDevice> IDevice::CreateDesktop() {
    return std::make_shared<DesktopDevice>();
}

std::string StoredRandomId(std::string_view key) {
    if (!Preferences::HasKey(key)) Preferences::SetString(key, NewGuid());
    return Preferences::GetString(key);
}

} // namespace Mevo
