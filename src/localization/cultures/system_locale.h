// The languages that the player's device prefers, the best first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Mevo::inline Translation::Native {

namespace SystemLocale {
/// Read once for each run of the game.
const std::vector<std::string>& DefaultLanguages();
} // namespace SystemLocale

namespace AndroidLocale {
/// The device's language, then English.
std::vector<std::string> GetLanguages();
} // namespace AndroidLocale

namespace OSXLocale {
/// Takes the answer of that platform's native library, such as "de|en".
std::vector<std::string> GetLanguages(std::string_view preferredLanguages);
} // namespace OSXLocale

namespace WSALocale {
inline std::vector<std::string> GetLanguages() {
    return {"en", "nl"};
}
} // namespace WSALocale

} // namespace Mevo::inline Translation::Native
