/*
 * Works out the device's language and country from environment variables. CreateDesktop picks a
 * locale name with FirstSet and lets the NamedLocale constructor take it apart.
 */
#include "platform/device/device_locale.h"

#include "core/text/strings.h"

#include <cstdlib>

namespace Mevo {
namespace {

// A variable that is set but empty counts as unset, and the search moves on.
std::string_view FirstSet(std::initializer_list<const char*> variables) {
    for (const char* variable : variables) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

} // namespace

std::shared_ptr<IDeviceLocale> IDeviceLocale::CreateDesktop() {
    auto locale = std::make_shared<NamedLocale>(FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"}));
    // The list of preferred languages comes first, unless the locale asks for no translation at all.
    const auto preferred = Strings::Split(FirstSet({"LANGUAGE"}), ':', Strings::Empty::Drop);
    // LANG=C leaves the language empty, so LANGUAGE is ignored.
    if (preferred.empty() || locale->Language().empty()) return locale;
    return std::make_shared<NamedLocale>(preferred.front());
}

NamedLocale::NamedLocale(std::string_view name) {
    // "de_AT.UTF-8@euro" is cut to "de_AT" and split into "de" and "AT". Cutting first also lets
    // "C.UTF-8" match "C" and leave both fields empty.
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return;
    const auto parts = Strings::SplitAny(name, "_-");
    if (!parts.empty()) _language = Strings::ToLower(parts[0]);
    if (parts.size() > 1) _country = Strings::ToUpper(parts[1]);
}

} // namespace Mevo
