// What the machine is, as far as crash reports and analytics care. What cannot be found out is empty or 0.
#pragma once

#include <string>

namespace Mevo {

struct SystemInfo {
    /// Read once for each run of the game.
    static const SystemInfo& Current();

    SystemInfo();

    std::string platform = "Linux";
    std::string deviceType = "Desktop";
    std::string installMode = "Unknown";
    /// The installer's package; the desktop has none.
    std::string installSource;
    std::string operatingSystem;
    std::string deviceModel;
    std::string processorType;
    int systemMemoryMegabytes = 0;
    std::string graphicsVendor;
    std::string graphicsName;
    int graphicsId = 0;
    int graphicsMemoryMegabytes = 0;
};

} // namespace Mevo
