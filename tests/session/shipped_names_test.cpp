// Whatever the code asks for by name must ship, in every language. What the balance names is in
// shipped_content_test.cpp, and the sounds are in game/audio_test.cpp.
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "engine/files/resources.h"
#include "engine/graphics/sprite.h"
#include "engine/support/engine_test.h"
#include "engine/text/text_layout.h"
#include "localization/components/display_text.h"
#include "localization/localization.h"

#include <gmock/gmock.h>

#include <fstream>
#include <regex>

namespace Mevo {
namespace {

using Names = std::set<std::string>;

/// By key, a plural ending included.
std::map<std::string, std::string> TextsOf(const Culture& culture) {
    std::map<std::string, std::string> texts;
    const std::string file = Resources::Text(culture.TextAssetName()).value();
    for (const std::string_view line : Strings::Lines(file)) {
        const std::string key(Strings::Trim(line.substr(0, line.find('='))));
        if (!key.empty()) texts[key] = Localization::Key(key).Translate();
    }
    return texts;
}

/// The first group of every match.
void Collect(const std::string& text, const std::regex& pattern, Names& names) {
    for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match)
        names.insert(match->str(1));
}

/// One line for each key: "key {0} {1}".
Names KeysWithPlaceholders(const Culture& culture) {
    Localization::SetCurrentCulture(culture);
    const std::regex placeholder(R"((\{[^}]*\}?|\}))");
    Names lines;
    for (const auto& [key, text] : TextsOf(culture)) {
        Names placeholders;
        Collect(text, placeholder, placeholders);
        lines.insert(fmt::format("{} {}", key, fmt::join(placeholders, " ")));
    }
    return lines;
}

Names NamedInTheCode(std::initializer_list<std::string> patterns) {
    const std::vector<std::regex> expressions(patterns.begin(), patterns.end());
    Names names;
    const auto sources = Resources::FindContentFolder().parent_path() / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            if (line.find('"') == std::string::npos || line.starts_with('#') || line.starts_with("//")) continue;
            for (const std::regex& expression : expressions) Collect(line, expression, names);
        }
    }
    return names;
}

using ShippedNames = EngineTest;

TEST_F(ShippedNames, EveryLanguageHasAFlagAndTheKeysAndPlaceholdersOfEnglish) {
    const auto& cultures = Localization::AvailableCultures();
    ASSERT_EQ(cultures.size(), 6u);
    const Names english = KeysWithPlaceholders(cultures.front());
    for (const Culture& culture : cultures) {
        SCOPED_TRACE(culture.Identifier());
        EXPECT_TRUE(Sprites::Find(fmt::format("flag_{}", culture.Info().TwoLetterISOLanguageName())));
        std::vector<std::string> differences;
        std::ranges::set_symmetric_difference(KeysWithPlaceholders(culture), english, std::back_inserter(differences));
        EXPECT_THAT(differences, testing::IsEmpty());
    }
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::IsEmpty());
}

TEST_F(ShippedNames, TheFontsHaveEveryLetterAndArabicBringsItsOwnLineFeeds) {
    constexpr std::size_t LongestArabicLine = 46;
    for (const Culture& culture : Localization::AvailableCultures()) {
        Localization::SetCurrentCulture(culture);
        auto texts = TextsOf(culture);
        texts["a number"] = Localization::Integer(-1'234'567'890).Translate();
        texts["a percentage"] = Localization::Percentage(50).Translate();
        for (const auto& [key, text] : texts) {
            SCOPED_TRACE(culture.Identifier() + ": " + key);
            EXPECT_NE(text, "");
            const std::string shown = ToDisplayText(Localization::Literal(text));
            for (const std::string_view line : Strings::Split(shown, '\n')) {
                const std::u16string letters = Utf8::ToUtf16(line);
                EXPECT_TRUE(std::ranges::all_of(letters, TextLayout::CanShow)) << line;
                // Wrapping a reversed line would put its end on top.
                if (culture.Info().IsRightToLeft()) EXPECT_LE(letters.size(), LongestArabicLine);
            }
        }
    }
}

TEST_F(ShippedNames, EveryKeyInTheCodeHasAText) {
    const Culture& english = Localization::AvailableCultures().front();
    Localization::SetCurrentCulture(english);
    Names keys;
    Names families;
    for (const auto& [key, text] : TextsOf(english)) {
        keys.insert(key.substr(0, key.find('$')));
        if (const std::size_t dot = key.find('.'); dot != std::string::npos) families.insert(key.substr(0, dot));
    }
    // A key that reaches Localization by way of a variable is known by its family, such as "settings.".
    const Names named = NamedInTheCode({R"re(\b(?:Plural)?Key\("([^"]+)"[,)])re",
                                        fmt::format(R"re("((?:{})\.[\w.]*\w)")re", fmt::join(families, "|"))});
    EXPECT_GT(named.size(), keys.size() / 4);
    for (const std::string& key : named) EXPECT_TRUE(keys.contains(key)) << key;
}

TEST_F(ShippedNames, EverySpriteInTheCodeIsInAnAtlas) {
    const Names named = NamedInTheCode({R"re((?:\.sprite = |\.icon = |Sprites::Find\(|Sprites::Get\()"(\w+)"[,)}])re",
                                        R"re("((?:icon|picture|overlay|glyph|pling|bar|card|ribbon)_\w+)"[,)};])re"});
    EXPECT_GT(named.size(), 50u);
    for (const std::string& name : named) EXPECT_TRUE(Sprites::Find(name)) << name;
}

} // namespace
} // namespace Mevo
