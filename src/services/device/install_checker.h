// Tells whether another application is installed.
#pragma once

#include <string_view>

namespace Mevo::inline AppInstalledChecker::InstallChecker {

/// The id may have any case and white space around it. Only other platforms use the URL scheme.
bool IsAppInstalled(std::string_view appId, std::string_view urlScheme = {});

} // namespace Mevo::inline AppInstalledChecker::InstallChecker
