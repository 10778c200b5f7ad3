/*
 * Checks that preferences hold on to their value, write only on change and survive half-typed
 * input, and that the logger puts its package name first.
 */
#include "core/packages/debug_utility.h"
#include "core/packages/project_prefs.h"

#include "engine/support/engine_test.h"

namespace Mevo::ProjectPrefsTool {
namespace {

using Packages = EngineTest;

struct Typist : DebugGui {
    bool Toggle(std::string_view, bool value) override { return !value; }
    // Acts as if keys were typed after the current text.
    std::string TextField(std::string_view, float, std::string_view text) override { return std::string(text) + keys; }

    std::string keys;
};

TEST_F(Packages, APreferenceIsReadOnceAndWrittenWhenItChanges) {
    PlayerProjectPrefInt count("count", 3);
    count.SetValue(3);
    EXPECT_FALSE(PlayerProjectPrefs::HasKey("count"));
    count.SetValue(4);
    EXPECT_TRUE(PlayerProjectPrefBool("count", false).Value());
    PlayerProjectPrefs::SetInt("count", -1);
    // Read as a bool, the stored 4 was true and -1 is false; count still has its own 4, as it does
    // not read the store again.
    EXPECT_FALSE(PlayerProjectPrefs::GetBool("count", true));
    EXPECT_EQ(count.Value(), 4);
}

TEST_F(Packages, AHalfTypedNumberKeepsTheOldValue) {
    PlayerProjectPrefFloat speed("speed", 1.5f);
    Typist typist;
    // 1.5e does not parse, so 1.5 stays; 1.55 does and is stored.
    for (const auto& [keys, value] : {std::pair{"e", 1.5f}, {"5", 1.55f}}) {
        typist.keys = keys;
        speed.DrawEditorGUI(typist, "Speed");
        EXPECT_EQ(PlayerProjectPrefs::GetFloat("speed", 1.5f), value);
    }
}

TEST_F(Packages, TheLoggerNamesItsPackage) {
    DebugTools::DebugUtility("CrossPromoSDK").LogError("{OK}");
    EXPECT_EQ(TakeLog(LogLevel::Error), std::vector<std::string>{"[CrossPromoSDK] {OK}"});
}

} // namespace
} // namespace Mevo::ProjectPrefsTool
