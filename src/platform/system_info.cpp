/*
 * Gathers facts about a Linux machine from files under /sys and /proc, from sysconf and from
 * uname. The constructor does all the reading, and Current() keeps one instance in the engine's
 * state. ReadLine and ReadNumber turn a missing file into an empty text or 0, so one unknown fact
 * does not stop the others.
 */
#include "platform/system_info.h"

#include "core/text/strings.h"
#include "engine/engine.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace Mevo {

namespace {

const std::string GraphicsCard = "/sys/class/drm/card0/device/";

/// What follows the prefix on the first line that has it.
std::string ReadLine(const std::string& file, std::string_view prefix = {}) {
    // A file that cannot be opened makes the first getline fail, which leads to the empty text
    // below.
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        // With the prefix "model name", a line "model name : X" gives "X". The empty default
        // prefix matches the first line, whatever it holds.
        if (line.starts_with(prefix)) return std::string(Strings::Trim(line.substr(prefix.size()), " \t:"));
    }
    return {};
}

// Base 0 lets the text choose its notation: "0x10" gives 16 and "10" gives 10. An empty text gives
// 0.
long long ReadNumber(const std::string& file) {
    return std::strtoll(ReadLine(file).c_str(), nullptr, 0);
}

} // namespace

const SystemInfo& SystemInfo::Current() {
    return Engine::State<SystemInfo>();
}

// Shifting right by 20 turns bytes into megabytes: 4194304 pages of 4096 bytes give 16384.
SystemInfo::SystemInfo()
    : deviceModel(ReadLine("/sys/class/dmi/id/product_name")),
      processorType(ReadLine("/proc/cpuinfo", "model name")),
      systemMemoryMegabytes(static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20)),
      graphicsVendor(ReadLine(GraphicsCard + "vendor")),
      graphicsName(ReadLine(GraphicsCard + "uevent", "DRIVER=")),
      graphicsId(static_cast<int>(ReadNumber(GraphicsCard + "device"))),
      graphicsMemoryMegabytes(static_cast<int>(ReadNumber(GraphicsCard + "mem_info_vram_total") >> 20)) {
    if (utsname system{}; uname(&system) == 0)
        operatingSystem = std::string(system.sysname) + ' ' + system.release + ' ' + system.machine;
}

} // namespace Mevo
