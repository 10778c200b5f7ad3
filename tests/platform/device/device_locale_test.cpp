/*
 * Checks which language and country the desktop locale takes from the environment, by setting four
 * variables for each case and restoring them afterwards.
 */
#include "platform/device/device_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Mevo {
namespace {

/// Sets an environment variable for as long as it lives.
class Variable {
public:
    Variable(const char* name, const char* value) : _name(name) {
        // Copied into a string, because the setenv below may invalidate the pointer. An empty
        // optional means the variable was not set, so the destructor unsets it.
        if (const char* before = std::getenv(name)) _before = before;
        setenv(name, value, 1);
    }
    ~Variable() { _before ? setenv(_name, _before->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _before;
};

TEST(DeviceLocale, FollowsTheDesktopsVariables) {
    const struct {
        const char *all, *messages, *lang, *language, *expected;
    } cases[] = {
        {"", "", "de_AT.UTF-8@euro", "", "de/AT"}, {"", "fr", "de_DE", "", "fr/"},
        {"nl_BE", "fr", "de_DE", "", "nl/BE"},     {"", "", "de_DE", ":pt_BR:en", "pt/BR"},
        {"C.UTF-8", "", "de_DE", "pt_BR", "/"},    {"", "", "", "", "/"},
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE overrides them, skipping empty entries,
    // unless the locale is C.
    for (const auto& each : cases) {
        const Variable variables[] = {
            {"LC_ALL", each.all}, {"LC_MESSAGES", each.messages}, {"LANG", each.lang}, {"LANGUAGE", each.language}};
        const auto locale = IDeviceLocale::CreateDesktop();
        EXPECT_EQ(locale->Language() + "/" + locale->Country(), each.expected);
    }
}

} // namespace
} // namespace Mevo
