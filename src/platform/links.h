// Opens links in the player's browser.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Mevo {

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;

    /// Hands the link to xdg-open as its one argument; no shell sees it.
    static std::shared_ptr<ILinkOpener> CreateDesktop();

    virtual void Open(const std::string& url) = 0;
};

namespace Links {

inline constexpr std::string_view StorePagePrefix = "market://details?id=";

/// Only web links are opened, since some come from servers. A store link leads to the configured store. An empty link,
/// or a store link without a store, is skipped.
void Open(std::string_view url);

} // namespace Links
} // namespace Mevo
