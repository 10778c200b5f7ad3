/*
 * Asks the device for the package name under the cleaned id, and reports the application as
 * installed if the two match.
 */
#include "services/device/install_checker.h"

#include "core/text/strings.h"
#include "platform/device/bridge.h"
#include "platform/device/device_plugins.h"

namespace Mevo {

bool InstallChecker::IsAppInstalled(std::string_view appId, std::string_view) {
    const std::string id = Strings::ToLower(Strings::Trim(appId));
    try {
        return Strings::ToLower(DeviceBridge::Plugin<IDevice>().InstalledPackageName(id)) == id;
    } catch (const std::exception&) {
        // A failed look-up counts as not installed.
        return false;
    }
}

} // namespace Mevo
