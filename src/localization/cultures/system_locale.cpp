/*
 * Turns what each platform reports about the player's languages into one form, a list of locale
 * names in order of preference, which Localization passes to BestMatch.
 */
#include "localization/cultures/system_locale.h"

#include "core/text/strings.h"
#include "platform/device/bridge.h"
#include "platform/device/device_locale.h"

namespace Mevo::inline Translation::Native {

const std::vector<std::string>& SystemLocale::DefaultLanguages() {
    struct Preferred {
        std::vector<std::string> languages = AndroidLocale::GetLanguages();
    };
    return Engine::State<Preferred>().languages;
}

std::vector<std::string> AndroidLocale::GetLanguages() {
    const std::string language = DeviceBridge::Plugin<IDeviceLocale>().Language();
    // Keeps English from being listed twice, and stands in for an empty answer; "de" gives "de",
    // "en".
    if (language.empty() || language == "en") return {"en"};
    return {language, "en"};
}

std::vector<std::string> OSXLocale::GetLanguages(std::string_view preferredLanguages) {
    const auto languages = Strings::Split(preferredLanguages, '|');
    return {languages.begin(), languages.end()};
}

} // namespace Mevo::inline Translation::Native
