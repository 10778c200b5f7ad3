// Whatever the code asks for by name must ship, in every language. What the balance names is in
// shipped_content_test.cpp, and the sounds are in game/audio_test.cpp.
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "engine/files/resources.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/support/engine_test.h"
#include "engine/text/text_layout.h"
#include "localization/components/display_text.h"
#include "localization/localization.h"

#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>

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

/// The placeholders of each text, by key.
std::map<std::string, Names> PlaceholdersByKey(const Culture& culture) {
    Localization::SetCurrentCulture(culture);
    const std::regex placeholder(R"((\{[^}]*\}?|\}))");
    std::map<std::string, Names> keys;
    for (const auto& [key, text] : TextsOf(culture)) Collect(text, placeholder, keys[key]);
    return keys;
}

/// A key counted as in "houses$3", "houses$few" or "houses$n" names the key it gives a count form of.
std::optional<std::string> CountedKey(const std::string& key) {
    static const std::regex counted(R"((.+)\$(n|-?\d+|zero|one|two|few|many))");
    std::smatch match;
    if (!std::regex_match(key, match, counted)) return std::nullopt;
    return match.str(1);
}

/// What the patterns' first groups catch in the lines of the sources that hold the needle, outside the folder passed
/// over.
Names NamedInTheCode(std::initializer_list<std::string> patterns, std::string_view needle = "\"",
                     std::string_view passedOver = {}) {
    const std::vector<std::regex> expressions(patterns.begin(), patterns.end());
    Names names;
    const auto sources = Resources::FindContentFolder().parent_path() / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file()) continue;
        if (!passedOver.empty() && entry.path().lexically_relative(sources).string().starts_with(passedOver)) continue;
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            if (line.find(needle) == std::string::npos || line.starts_with('#') || line.starts_with("//")) continue;
            for (const std::regex& expression : expressions) Collect(line, expression, names);
        }
    }
    return names;
}

/// The statements of each source outside the folder passed over, each on one line and without its comments: a call
/// that runs over several lines is read whole.
std::vector<std::vector<std::string>> StatementsOfTheCode(std::string_view passedOver) {
    std::vector<std::vector<std::string>> files;
    const auto sources = Resources::FindContentFolder().parent_path() / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file() || entry.path().lexically_relative(sources).string().starts_with(passedOver))
            continue;
        std::ifstream file(entry.path());
        std::string code;
        for (std::string line; std::getline(file, line);) {
            const std::string_view trimmed = Strings::Trim(line);
            if (!trimmed.starts_with("//") && !trimmed.starts_with('#')) code += std::string(trimmed) + ' ';
        }
        auto& statements = files.emplace_back();
        for (const std::string_view statement : Strings::Split(code, ';')) statements.emplace_back(statement);
    }
    return files;
}

using ShippedNames = EngineTest;

TEST_F(ShippedNames, EveryLanguageHasAFlagAndTheKeysAndPlaceholdersOfEnglish) {
    const auto& cultures = Localization::AvailableCultures();
    ASSERT_EQ(cultures.size(), 6u);
    const auto english = PlaceholdersByKey(cultures.front());
    // What any count form of a key may use: what English uses in that key's forms.
    std::map<std::string, Names> forms;
    for (const auto& [key, placeholders] : english) {
        forms[CountedKey(key).value_or(key)].insert(placeholders.begin(), placeholders.end());
    }
    // A key is counted where English gives it count forms or a number to count.
    std::set<std::string> countable;
    for (const auto& [key, placeholders] : english) {
        if (const auto counted = CountedKey(key))
            countable.insert(*counted);
        else if (!placeholders.empty())
            countable.insert(key);
    }

    for (const Culture& culture : cultures) {
        SCOPED_TRACE(culture.Identifier());
        EXPECT_TRUE(Sprites::Find(fmt::format("flag_{}", culture.Info().TwoLetterISOLanguageName())));
        const auto texts = PlaceholdersByKey(culture);
        // A form for one exact count may leave its number out, as "one coin" does; a category's forms count many.
        const auto fits = [](const std::string& key, const Names& placeholders, const Names& english) {
            static const std::regex exact(R"(.+\$-?\d+)");
            const bool isExact = std::regex_match(key, exact);
            return isExact ? std::ranges::includes(english, placeholders) : placeholders == english;
        };
        for (const auto& [key, placeholders] : english) {
            const auto text = texts.find(key);
            if (text == texts.end())
                ADD_FAILURE() << "no " << key;
            else
                EXPECT_TRUE(fits(key, text->second, placeholders)) << key;
        }
        // A language may give a key more count forms than English does, when the key is counted at all.
        for (const auto& [key, placeholders] : texts) {
            if (english.contains(key)) continue;
            const std::optional<std::string> counted = CountedKey(key);
            const auto known = counted ? forms.find(*counted) : forms.end();
            if (known == forms.end() || !countable.contains(*counted))
                ADD_FAILURE() << "English has no " << key << " to count";
            else
                EXPECT_TRUE(fits(key, placeholders, known->second)) << key;
        }
    }
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::IsEmpty());
}

// Durations stand in labels, where any form of theirs reads right, in each language's units.
TEST_F(ShippedNames, SpansUnderAMinuteAndCountedCoinsReadAsWritten) {
    using L = Localization;
    const auto buildTime = [](double seconds) {
        return L::Format(L::Key("shop_building_info_time"), {L::FullTimeSpan(TimeSpan::FromSeconds(seconds), true)});
    };
    const auto profit = [](std::int64_t coins, double seconds) {
        return L::Format(L::Key("shop_building_info_profit"), {L::Currency({CurrencyType::Cash, coins}),
                                                               L::TimeSpan(TimeSpan::FromSeconds(seconds), false)});
    };
    const auto coins = [](std::int64_t count) { return L::Currency({CurrencyType::Cash, count}); };
    const auto workers = [](std::int64_t count) {
        return L::Format(L::PluralKey("rewardEmployees.description", count), {L::Integer(count)});
    };
    const struct {
        const char* language;
        std::vector<std::pair<ILocalizedString, std::string>> texts;
    } cases[] = {
        {"English",
         {{buildTime(10), "Build time: 10s"},
          {buildTime(90), "Build time: 1m 30s"},
          {profit(18, 30), "Profit: 18\u00A0coins / 30s"},
          {coins(1), "1\u00A0coin"}}},
        {"Deutsch",
         {{buildTime(10), "Bauzeit: 10\u00A0Sek."},
          {buildTime(90), "Bauzeit: 1\u00A0Min. 30\u00A0Sek."},
          {profit(18, 30), "Gewinn: 18\u00A0Münzen / 30\u00A0Sek."},
          {coins(1), "1\u00A0Münze"}}},
        {"Français",
         {{buildTime(10), "Durée de construction\u00A0: 10\u00A0s"},
          {buildTime(90), "Durée de construction\u00A0: 1\u00A0min 30\u00A0s"},
          {profit(18, 30), "Recettes\u00A0: 18\u00A0pièces / 30\u00A0s"},
          {coins(0), "0\u00A0pièce"},
          {coins(1), "1\u00A0pièce"},
          {coins(103), "103\u00A0pièces"}}},
        {"Español",
         {{buildTime(10), "Tiempo de construcción: 10\u00A0s"},
          {buildTime(90), "Tiempo de construcción: 1\u00A0min 30\u00A0s"},
          {profit(18, 30), "Ganancias: 18\u00A0monedas / 30\u00A0s"},
          {coins(1), "1\u00A0moneda"}}},
        {"Português (Brasil)",
         {{buildTime(10), "Tempo de construção: 10\u00A0s"},
          {buildTime(90), "Tempo de construção: 1\u00A0min 30\u00A0s"},
          {profit(18, 30), "Lucro: 18\u00A0moedas / 30\u00A0s"},
          {coins(1), "1\u00A0moeda"}}},
        {"العربية",
         {{buildTime(10), "مدة البناء: 10\u00A0ث"},
          {buildTime(90), "مدة البناء: 1\u00A0د 30\u00A0ث"},
          {profit(18, 30), "الربح: ١٨\u00A0عملة / 30\u00A0ث"},
          {coins(1), "عملة\u00A0واحدة"},
          {coins(2), "عملتان"},
          // Three to ten, and 103 to 110, count in the plural; 11 to 99, and hundreds, in the singular.
          {coins(5), "٥\u00A0عملات"},
          {coins(11), "١١\u00A0عملة"},
          {coins(100), "١٠٠\u00A0عملة"},
          {coins(103), "١٠٣\u00A0عملات"},
          {workers(10), "وظّف ١٠\u00A0عمال"},
          {workers(12), "وظّف ١٢\u00A0عاملا"}}},
    };
    const auto& cultures = Localization::AvailableCultures();
    for (const auto& [language, texts] : cases) {
        const auto culture = std::ranges::find(cultures, std::string(language), &Culture::Identifier);
        ASSERT_NE(culture, cultures.end()) << language;
        Localization::SetCurrentCulture(*culture);
        for (const auto& [text, expected] : texts) EXPECT_EQ(text.Translate(), expected) << language;
    }
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::IsEmpty());
}

// What the code hands to every language: a timer, a fraction, counts, what the player typed and a date, each as a
// reader of that language writes it.
TEST_F(ShippedNames, EachLanguageWritesTimersFractionsCountsAddressesAndDatesItsOwnWay) {
    using L = Localization;
    const struct {
        const char* language;
        std::string longTimer, shortTimer, secondsTimer, fraction;
        std::vector<std::string> coins; // 0, 1, 2, 3, 11, 21, 100 and 1,000,000
        std::string date;               // as shown, set from left to right
    } cases[] = {
        {"English",
         "1d 23h",
         "15m",
         "1m 30s",
         "22\u00A0/\u00A027",
         {"0\u00A0coins", "1\u00A0coin", "2\u00A0coins", "3\u00A0coins", "11\u00A0coins", "21\u00A0coins",
          "100\u00A0coins", "1,000,000\u00A0coins"},
         "Dec\u00A030,\u00A02026, 3:17\u00A0PM"},
        {"Deutsch",
         "1\u00A0T 23\u00A0Std.",
         "15\u00A0Min.",
         "1\u00A0Min. 30\u00A0Sek.",
         "22\u00A0/\u00A027",
         {"0\u00A0Münzen", "1\u00A0Münze", "2\u00A0Münzen", "3\u00A0Münzen", "11\u00A0Münzen", "21\u00A0Münzen",
          "100\u00A0Münzen", "1.000.000\u00A0Münzen"},
         "30.12.2026, 15:17"},
        {"Français",
         "1\u00A0j 23\u00A0h",
         "15\u00A0min",
         "1\u00A0min 30\u00A0s",
         "22\u00A0/\u00A027",
         {"0\u00A0pièce", "1\u00A0pièce", "2\u00A0pièces", "3\u00A0pièces", "11\u00A0pièces", "21\u00A0pièces",
          "100\u00A0pièces", "1\u00A0000\u00A0000\u00A0de pièces"},
         "30\u00A0déc.\u00A02026, 15:17"},
        {"Español",
         "1\u00A0d 23\u00A0h",
         "15\u00A0min",
         "1\u00A0min 30\u00A0s",
         "22\u00A0/\u00A027",
         {"0\u00A0monedas", "1\u00A0moneda", "2\u00A0monedas", "3\u00A0monedas", "11\u00A0monedas", "21\u00A0monedas",
          "100\u00A0monedas", "1.000.000\u00A0de monedas"},
         "30\u00A0dic\u00A02026, 15:17"},
        {"Português (Brasil)",
         "1\u00A0d 23\u00A0h",
         "15\u00A0min",
         "1\u00A0min 30\u00A0s",
         "22\u00A0/\u00A027",
         {"0\u00A0moedas", "1\u00A0moeda", "2\u00A0moedas", "3\u00A0moedas", "11\u00A0moedas", "21\u00A0moedas",
          "100\u00A0moedas", "1.000.000\u00A0de moedas"},
         "30\u00A0de\u00A0dez.\u00A0de\u00A02026, 15:17"},
        // The timers' plain digits become the culture's on screen.
        {"العربية",
         "1\u00A0ي 23\u00A0س",
         "15\u00A0د",
         "1\u00A0د 30\u00A0ث",
         "٢٢\u00A0من\u00A0٢٧",
         {"٠\u00A0عملة", "عملة\u00A0واحدة", "عملتان", "٣\u00A0عملات", "١١\u00A0عملة", "٢١\u00A0عملة", "١٠٠\u00A0عملة",
          "١٬٠٠٠٬٠٠٠\u00A0عملة"},
         "٢٠٢٦/١٢/٣٠"},
    };
    const std::string address = "ali1990@localhost";
    const auto& cultures = Localization::AvailableCultures();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.language);
        const auto culture = std::ranges::find(cultures, std::string(each.language), &Culture::Identifier);
        ASSERT_NE(culture, cultures.end());
        Localization::SetCurrentCulture(*culture);
        EXPECT_EQ(L::TimeSpan(TimeSpan::FromHours(47), true).Translate(), each.longTimer);
        EXPECT_EQ(L::TimeSpan(TimeSpan::FromMinutes(15), true).Translate(), each.shortTimer);
        EXPECT_EQ(L::TimeSpan(TimeSpan::FromSeconds(90), true).Translate(), each.secondsTimer);
        EXPECT_EQ(L::Format(L::Key("fraction"), {L::Integer(22), L::Integer(27)}).Translate(), each.fraction);
        std::vector<std::string> coins;
        for (const std::int64_t count : {0, 1, 2, 3, 11, 21, 100, 1'000'000})
            coins.push_back(L::Currency({CurrencyType::Cash, count}).Translate());
        EXPECT_EQ(coins, each.coins);
        const std::string confirmation =
            ToDisplayText(L::Format(L::Key("register_success_confirmation"), {L::Verbatim(address)}));
        EXPECT_NE(confirmation.find(address), std::string::npos) << confirmation;
        // Drawn from the right, a full stop right after the address would stand between it and the words before it.
        if (each.language == std::string_view("العربية"))
            EXPECT_EQ(confirmation.find(address + "."), std::string::npos) << confirmation;
        EXPECT_EQ(confirmation.find("\u2068"), std::string::npos) << "no isolate is drawn";
        const std::string date = ToDisplayText(L::DateAndTime(DateTime(2026, 12, 30, 15, 17, 0)));
        EXPECT_NE(date.find(each.date), std::string::npos) << date;
    }
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::IsEmpty());
}

// Lines break where their box ends; a line feed of a translation parts what English parts, never a phrase.
TEST_F(ShippedNames, TheFontsHaveEveryLetterAndLinesBreakOnlyWhereEnglishBreaksThem) {
    const auto& cultures = Localization::AvailableCultures();
    Localization::SetCurrentCulture(cultures.front());
    std::map<std::string, std::ptrdiff_t> englishFeeds;
    for (const auto& [key, text] : TextsOf(cultures.front())) englishFeeds[key] = std::ranges::count(text, '\n');
    for (const Culture& culture : cultures) {
        Localization::SetCurrentCulture(culture);
        auto texts = TextsOf(culture);
        // Two pieces side by side are a count and its noun, as "{0} {1}" diamonds, which one line holds.
        static const std::regex sideBySide(R"(\{\d\} \{\d\})");
        for (const auto& [key, text] : texts) {
            const auto english = englishFeeds.find(CountedKey(key).value_or(key));
            if (english != englishFeeds.end())
                EXPECT_EQ(std::ranges::count(text, '\n'), english->second) << culture.Identifier() << ": " << key;
            EXPECT_FALSE(std::regex_search(text, sideBySide)) << culture.Identifier() << ": " << key << ": " << text;
        }
        texts["a number"] = Localization::Integer(-1'234'567'890).Translate();
        texts["a fraction"] = Localization::Float(1.5, 1).Translate();
        texts["a percentage"] = Localization::Percentage(50).Translate();
        texts["a price"] = Localization::Price(*Decimal::FromDigits("123499", -2, false), "USD").Translate();
        texts["a date"] = Localization::DateAndTime(DateTime(2024, 12, 31, 23, 59, 0)).Translate();
        for (const auto& [key, text] : texts) {
            SCOPED_TRACE(culture.Identifier() + ": " + key);
            EXPECT_NE(text, "");
            const std::u16string letters = Utf8::ToUtf16(ToDisplayText(Localization::Literal(text)));
            EXPECT_TRUE(std::ranges::all_of(letters, TextLayout::CanShow));
        }
    }
}

// A mark alone at the start of a line: French sets a no-break space before its high punctuation and inside «». Its
// apostrophe is the typographic one.
TEST_F(ShippedNames, FrenchPunctuationStaysOnTheLineOfItsWords) {
    const auto& cultures = Localization::AvailableCultures();
    const auto french = std::ranges::find(
        cultures, "fr", [](const Culture& each) { return std::string(each.Info().TwoLetterISOLanguageName()); });
    ASSERT_NE(french, cultures.end());
    Localization::SetCurrentCulture(*french);
    const std::regex breakable("(\\s[?!:;%]|\\s\u00BB|\u00AB\\s)");
    auto texts = TextsOf(*french);
    texts["a percentage"] = Localization::Percentage(50).Translate();
    for (const auto& [key, text] : texts) {
        EXPECT_FALSE(std::regex_search(text, breakable)) << key << ": " << text;
        EXPECT_EQ(text.find('\''), std::string::npos) << "the apostrophe is typographic: " << key << ": " << text;
    }
    // The rule itself would miss what it is meant to catch if it let an ordinary space through.
    EXPECT_TRUE(std::regex_search(std::string("vraiment ?"), breakable));
    EXPECT_FALSE(std::regex_search(std::string("vraiment\u00A0?"), breakable));
}

// Each language ends its own sentences: "¡Mejor oferta!", "Meilleur prix !".
TEST_F(ShippedNames, NoCodeAddsPunctuationToATranslation) {
    const Names marks = NamedInTheCode({R"re(Literal\("\s*([!?.:;%$]+)\s*"\))re"});
    EXPECT_THAT(marks, testing::IsEmpty());
}

// A number written by hand has none of the culture's digits or separators, and a shape written in the code none of
// the language's order and words: the fraction "{0}/{1}", "LEVEL" and a space before the number, " + " between the
// items bought, a timer's "{}m", a count glued to its noun. Only the short units of the timers, inside the
// localization itself, take plain digits.
TEST_F(ShippedNames, NoCodeWritesANumberIntoATextByHand) {
    const Names shapes = NamedInTheCode({R"re(Literal\(("[^"\w\\]+")\))re", R"re(\+=?\s*("\s*[-+/,;&×]\s*")\s*[;+])re",
                                         R"re(("[^"]*\{[^}]*\}\s?(?:d|h|m|s|min|sec)\b[^"]*"))re",
                                         R"re(\+\s*("\s?(?:d|h|m|s|min|sec)\b[^"]*"))re"},
                                        "\"", "localization/");
    EXPECT_THAT(shapes, testing::IsEmpty());

    // Read a statement at a time, since a call may run over several lines.
    const std::regex numbered(R"re(\b(?:Literal|SetText)\(\s*((?:std::|fmt::)?(?:to_string|format))\()re");
    // A format written in the code, with a placeholder, whether handed to Format as it is or as a literal.
    const std::regex placed(R"re(\b(?:Format|Literal)\(\s*(?:Localization::Literal\(\s*)?("[^"]*\{\d+\}[^"]*"))re");
    // Whatever the localization writes, joined by code to anything else, is a phrase that no text file holds.
    const std::regex joined(
        R"re(\bConcat\(.*\b(?:Integer|Float|Percentage|Price|Currency|\w*TimeSpan\w*|DateAndTime)\()re");
    const std::regex duration(R"re(\bLocalization::\w*TimeSpan\w*\()re");
    const std::regex heldDuration(R"re(\b(\w+)\s*[={]\s*Localization::\w*TimeSpan\w*\()re");
    const std::regex quoted(R"re("([\w.$]+)")re");
    Names handWritten;
    Names concatenated;
    Names timed; // the keys that a duration goes into
    const auto english = TextsOf(Localization::AvailableCultures().front());
    for (const std::vector<std::string>& file : StatementsOfTheCode("localization/")) {
        std::vector<std::regex> heldDurations; // a duration kept in a variable before it goes into a text
        for (const std::string& statement : file) {
            Collect(statement, numbered, handWritten);
            Collect(statement, placed, handWritten);
            if (const std::size_t at = statement.find("Concat(");
                at != std::string::npos && std::regex_search(statement, joined))
                concatenated.insert(statement.substr(at, 120));
            if (statement.find("TimeSpan") != std::string::npos) {
                Names held;
                Collect(statement, heldDuration, held);
                for (const std::string& name : held)
                    if (name != "return") heldDurations.emplace_back("\\b" + name + "\\b");
            }
            const bool takesADuration =
                (statement.find("TimeSpan") != std::string::npos && std::regex_search(statement, duration)) ||
                std::ranges::any_of(heldDurations,
                                    [&](const std::regex& name) { return std::regex_search(statement, name); });
            if (!takesADuration) continue;
            Names strings;
            Collect(statement, quoted, strings);
            for (const std::string& each : strings)
                if (english.contains(each)) timed.insert(each);
        }
    }
    EXPECT_THAT(handWritten, testing::IsEmpty());
    EXPECT_THAT(concatenated, testing::IsEmpty());

    // A duration stands alone between a label's marks, where any of its forms reads right: "Build time: {0}",
    // "Profit: {0} / {1}". "Earns {0} every {1}" would want its case and number from the words around it.
    EXPECT_GE(timed.size(), 3u) << "the code hands durations to the texts of the building and the shop";
    const auto standsAlone = [](const std::string& text) {
        static const std::regex placeholder(R"(\{\d+\})");
        const auto trimmed = [](std::string_view side) {
            for (const std::string_view space : {" ", "\u00A0", "\u202F"}) {
                while (side.starts_with(space)) side.remove_prefix(space.size());
                while (side.ends_with(space)) side.remove_suffix(space.size());
            }
            return side;
        };
        for (std::sregex_iterator match(text.begin(), text.end(), placeholder), end; match != end; ++match) {
            const std::string_view before = trimmed(std::string_view(text).substr(0, match->position()));
            const std::string_view after = trimmed(std::string_view(text).substr(match->position() + match->length()));
            if (!before.empty() && !before.ends_with(':') && !before.ends_with('/')) return false;
            if (!after.empty() && !after.starts_with('/') && !after.starts_with('\n')) return false;
        }
        return true;
    };
    for (const Culture& culture : Localization::AvailableCultures()) {
        Localization::SetCurrentCulture(culture);
        for (const std::string& key : timed) {
            const std::string text = Localization::Key(key).Translate();
            EXPECT_TRUE(standsAlone(text)) << culture.Identifier() << " " << key << ": " << text;
        }
    }
    // The rule lets a label through and catches a sentence.
    EXPECT_TRUE(standsAlone("Recettes\u00A0: {0} / {1}"));
    EXPECT_FALSE(standsAlone("Earns {0} every {1}"));
    EXPECT_FALSE(standsAlone("Ready in {0}"));
    EXPECT_FALSE(standsAlone("{0} left"));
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

// Over a popup the player would otherwise tap its button, and see only the text go.
TEST_F(ShippedNames, EveryTextOfTheAdvisorThatWaitsForATapSaysSo) {
    const Names waiting =
        NamedInTheCode({R"re(\bTell\(Localization::(?:Format\(Localization::)?Key\("(tutorial[^"]+)"\))re"});
    EXPECT_GE(waiting.size(), 6u);
    const std::map<std::string_view, std::string_view> tap{{"en", "Tap "},  {"de", "Tippe"},  {"fr", "Touchez "},
                                                           {"es", "Toca "}, {"pt", "Toque "}, {"ar", "المس "}};
    for (const Culture& culture : Localization::AvailableCultures()) {
        Localization::SetCurrentCulture(culture);
        const std::string_view verb = tap.at(culture.Info().TwoLetterISOLanguageName());
        for (const std::string& key : waiting)
            EXPECT_NE(Localization::Key(key).Translate().find(verb), std::string::npos)
                << culture.Identifier() << " " << key;
    }
}

TEST_F(ShippedNames, EverySpriteInTheCodeIsInAnAtlas) {
    const Names named = NamedInTheCode({R"re((?:\.sprite = |\.icon = |Sprites::Find\(|Sprites::Get\()"(\w+)"[,)}])re",
                                        R"re("((?:icon|picture|overlay|glyph|pling|bar|card|ribbon)_\w+)"[,)};])re"});
    EXPECT_GT(named.size(), 50u);
    for (const std::string& name : named) EXPECT_TRUE(Sprites::Find(name)) << name;
}

} // namespace
} // namespace Mevo
