/*
 * Filters links and hands the accepted ones to the link opener, which by default starts xdg-open
 * as a separate process. Links::Open first turns a store link into one for the configured store,
 * then checks the result. The desktop opener remembers its child processes and collects the
 * finished ones at the next call.
 */
#include "platform/links.h"

#include "engine/log/log.h"
#include "platform/device/bridge.h"
#include "platform/service_settings.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace Mevo {

namespace {

class DesktopLinkOpener final : public ILinkOpener {
public:
    void Open(const std::string& url) override {
        // waitpid gives 0 while a child still runs, so only those stay listed; without this call,
        // finished children would linger as zombies.
        std::erase_if(_children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });

        // The browser outlives the game, and must not keep the lock on its data folder.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

        std::string program = "xdg-open";
        std::string argument = url;
        char* const arguments[] = {program.data(), argument.data(), nullptr};
        pid_t child = 0;
        // The error number is the return value, not errno. Only a child that has started is
        // remembered.
        if (const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ))
            Log::Warning("Cannot open {}: {}", url, std::strerror(error));
        else
            _children.push_back(child);
        posix_spawn_file_actions_destroy(&actions);
    }

private:
    std::vector<pid_t> _children;
};

} // namespace

std::shared_ptr<ILinkOpener> ILinkOpener::CreateDesktop() {
    return std::make_shared<DesktopLinkOpener>();
}

void Links::Open(std::string_view url) {
    std::string link(url);
    if (url.starts_with(StorePagePrefix)) {
        const std::string& store = ServiceSettings::Current().storeUrl;
        link = store.empty() ? "" : fmt::format("{}?id={}", store, url.substr(StorePagePrefix.size()));
    }
    if (link.empty()) return;
    if (!link.starts_with("https://") && !link.starts_with("http://"))
        return Log::Warning("Not opening {}: it is no web link.", link);
    DeviceBridge::Plugin<ILinkOpener>().Open(link);
}

} // namespace Mevo
