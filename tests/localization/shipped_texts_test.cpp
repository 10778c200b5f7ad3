/*
 * Compares every available culture's shipped texts with the English ones: ArgumentsByKey turns a
 * resource into a map from key to argument count, and the test needs those maps to be equal, so a
 * missing key, an extra key or a different count fails it.
 */
#include "core/text/strings.h"
#include "engine/files/resources.h"
#include "engine/support/engine_test.h"
#include "localization/localization.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

/// For each key, without its plural ending, how many arguments its texts ask for.
std::map<std::string, int> ArgumentsByKey(const std::string& resource) {
    std::map<std::string, int> arguments;
    const std::string text = Resources::Text(resource).value();
    for (const std::string_view line : Strings::Lines(text)) {
        if (line.empty()) continue;
        int& count = arguments[std::string(Strings::Trim(line.substr(0, line.find_first_of("$="))))];
        // Starts from the count that earlier lines of the key reached, so it can only grow: after
        // {0} and {2} it is 3, as the gap needs an argument too.
        for (int index = count; index < 10; ++index) {
            if (line.find(fmt::format("{{{}", index)) != std::string_view::npos) count = index + 1;
        }
        EXPECT_NO_THROW(Strings::Format(line, std::vector<std::string>(count))) << line;
    }
    return arguments;
}

using ShippedTexts = EngineTest;

TEST_F(ShippedTexts, EveryLanguageLoadsCleanlyAndMatchesEnglish) {
    const auto english = ArgumentsByKey("Localization/en");
    for (const Culture& culture : Localization::AvailableCultures()) {
        Localization::SetCurrentCulture(culture);
        EXPECT_THAT(ArgumentsByKey(culture.TextAssetName()), testing::ContainerEq(english)) << culture.Identifier();
    }
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::IsEmpty());
}

} // namespace
} // namespace Mevo
