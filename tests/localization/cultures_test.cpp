/*
 * Checks the way from XML and translation files to the culture that a device gets. The parser
 * tests compare a whole tree by its outline; the others put in a resource or a set of languages
 * and ask for the list, the best match or the texts. Flawed input is mostly expected to cost no
 * more than the flawed part, with a message in the log, so the messages and their order are part
 * of the result.
 */
#include "core/text/format_error.h"
#include "engine/support/engine_test.h"
#include "localization/cultures/culture_list.h"
#include "localization/cultures/translations.h"
#include "localization/support/test_languages.h"
#include "localization/xml/xml_parser.h"
#include "platform/device/device_locale.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

/// "name[key=value](children)" for an element, and a text between apostrophes.
std::string Outline(const XMLNode& node) {
    // Apostrophes make leading and trailing spaces visible, and the parentheses tell an element
    // without children from a text. The element a with k=v around x reads a[k=v]('x').
    if (node.Type() == XMLNodeType::Text) return "'" + node.Value() + "'";
    std::string text = node.Value();
    for (const auto& [name, value] : node.Attributes()) text += fmt::format("[{}={}]", name, value);
    text += "(";
    for (const auto& child : node.Children()) text += Outline(*child);
    return text + ")";
}

// Blank text between elements is dropped, but a text with words keeps its outer spaces. Whatever
// comes before the first element is lost, and an element that follows the end of the root still
// becomes its child. The s suffix on one outline keeps the null character in it from ending the
// string early.
TEST(XMLParser, BuildsWhatItCanWithoutComplaint) {
    const std::pair<std::string, std::string> cases[] = {
        {"x<?xml version=\"1.0\"?><!-- a <b c --><a>\n <b> one; two </b>\n</a>", "a(b(' one; two '))"},
        {"<a k = \"1 = &amp;\" l=\"2\">x</a>", "a[k=1 = &][l=2]('x')"},
        {"<a><b></wrong></a></extra><c>", "a(b()c())"},
        {"<a>1 &lt; 2&#65;</a>", "a('1 < 2\0')"s},
        {"<a>lost>\"kept\"<!-- -->, too</a>", "a('kept, too')"},
        {"<a><b/><c k=\"v\"/><d></d></a>", "a(b/()c[k=v](d()))"},
        {"<a><!-- x > y --></a>", "a()"},
    };
    for (const auto& [xml, outline] : cases) EXPECT_EQ(Outline(*XMLParser::Parse(xml)), outline) << xml;
    // Input without an element gives null and no error, whereas input that breaks off within a tag
    // throws.
    EXPECT_EQ(XMLParser::Parse("no elements"), nullptr);
    EXPECT_THROW(XMLParser::Parse("<a><"), FormatError);
}

// At this depth a parser or a destructor that called itself for each level could exhaust the
// stack. Outline does call itself, so the test looks at the root's children alone.
TEST(XMLParser, SurvivesEndlessNesting) {
    std::string xml;
    for (int depth = 0; depth < 100'000; ++depth) xml += "<a>";
    EXPECT_THAT(XMLParser::Parse(xml)->Children(), SizeIs(1));
}

using Cultures = EngineTest;

// The first four entries are refused with an error, two for an unknown culture and two for an
// empty field. The one without a name and the foreign element bring just a warning.
TEST_F(Cultures, ABadEntryIsAnErrorThatSparesTheOthers) {
    Resources::Override("Localization/Cultures", R"(<Cultures>
        <Culture><Name>xx-YY</Name><Identifier>Unknown</Identifier><TextAsset>x</TextAsset></Culture>
        <Culture><Name>en-XX</Name><Identifier>Nowhere</Identifier><TextAsset>x</TextAsset></Culture>
        <Culture><Name></Name></Culture>
        <Culture><Name>fr</Name><Identifier></Identifier></Culture>
        <Culture><Identifier>Nameless</Identifier></Culture>
        <Other></Other>
        <Culture><Name>zh-CN</Name><Name>zh-TW</Name><Identifier>First</Identifier><Identifier>Chinese</Identifier></Culture>
    </Cultures>)");
    const auto cultures = CultureList::Load();
    ASSERT_EQ(cultures.size(), 1);
    // Of two identifiers the later one wins, with a warning, while names add up. A missing
    // TextAsset does not cost the entry its place.
    EXPECT_EQ(cultures[0].Identifier(), "Chinese");
    EXPECT_THAT(cultures[0].Names(), ElementsAre("zh-CN", "zh-TW"));
    // The first name decides the culture's formatting rules.
    EXPECT_EQ(cultures[0].Info().Name(), "zh-CN");
    EXPECT_THAT(TakeLog(LogLevel::Error),
                ElementsAre(HasSubstr("xx-YY"), HasSubstr("en-XX"), HasSubstr("Name"), HasSubstr("Identifier")));
    EXPECT_THAT(
        TakeLog(LogLevel::Warning),
        ElementsAre(
            "KORVA Localization: No Names encountered for a Culture (skipping)",
            "KORVA Localization: Encountered an unexpected element in Cultures: Other",
            "KORVA Localization: Encountered a second Identifier node for a Culture (existing Identifier 'First')",
            "KORVA Localization: No TextAsset encountered for a Culture"));
}

TEST_F(Cultures, AnUnreadableListLeavesEnglishAlone) {
    // The cases range from no resource at all to a list that breaks off within a tag. Each must
    // log exactly one error and still leave a usable culture.
    for (const std::optional<std::string>& text :
         {std::optional<std::string>(), {""}, {"<Languages></Languages>"}, {"<Cultures><"}}) {
        Resources::Override("Localization/Cultures", text);
        const auto cultures = CultureList::Load();
        ASSERT_EQ(cultures.size(), 1);
        EXPECT_EQ(cultures[0].ToString(), "[Culture=en-US,TextAsset=,Identifier=English]");
        EXPECT_THAT(TakeLog(LogLevel::Error), SizeIs(1));
    }
}

TEST_F(Cultures, APerfectMatchBeatsAnEarlierPartialOne) {
    UseLanguages({{"Dutch", "nl"}, {"English", "en-US"}, {"German", "de-DE"}, {"Portuguese", "pt-PT"}});
    // A full match for any preferred name comes before a match by language alone: de-AT could take
    // German, but en-US fits English exactly. Among partial matches the order of preference
    // counts, not that of the list. An underscore works like a hyphen, so pt_BR finds pt-PT. Case
    // matters, so EN finds nothing, and then the first culture in the list is taken.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"", "de", "en"}, "German"},
        {{"de-AT", "en-US"}, "English"},
        {{"pt_BR", "de-AT"}, "Portuguese"},
        {{"nl-NL", "de"}, "German"},
        {{"EN"}, "Dutch"},
        {{}, "Dutch"},
    };
    for (const auto& [preferred, identifier] : cases) {
        EXPECT_EQ(CultureList::BestMatch(Localization::AvailableCultures(), preferred).Identifier(), identifier);
    }
}

TEST_F(Cultures, TheDevicesLanguageComesFirstAndThenEnglish) {
    // German heads the list, so falling back to the first culture would give German for sv_SE.
    // English shows that it is tried by name after the device's own language.
    for (const auto& [device, identifier] : {std::pair{"de_AT", "German"}, {"sv_SE", "English"}, {"C", "English"}}) {
        Relaunch();
        UseLanguages({{"German", "de-DE"}, {"English", "en-US"}});
        // The locale has to be provided before the default culture is asked for.
        Engine::Provide<IDeviceLocale>(std::make_shared<NamedLocale>(device));
        EXPECT_EQ(Localization::GetSystemDefaultCulture().Identifier(), identifier);
    }
}

TEST_F(Cultures, ATranslationFileIsUsedDespiteItsFlaws) {
    Resources::Override("t", "\r\n\rnoise\na = old\na = b = c \r\n"
                             R"(tabs = \ta\\n\n)"
                             "\n"
                             R"(odd = \é\)"
                             "\n=blank");
    const Translations texts("t");
    // A line is split at its first equals sign, so the rest of "a = b = c" belongs to the value,
    // and this later line replaces "old". An unknown escape keeps its backslash, as does one at
    // the end of a line.
    const std::pair<std::string, std::string> cases[] = {
        {"a", "b = c"}, {"tabs", "\ta\\n\n"}, {"odd", "\\é\\"}, {"", "blank"}};
    for (const auto& [key, text] : cases) EXPECT_THAT(texts.Find(key), testing::Pointee(text));
    // A missing file acts like an empty one: a lookup gives null, and a warning is logged.
    EXPECT_EQ(Translations("absent").Find("a"), nullptr);
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre("KORVA Localization: No equals character found in translation (t at line 3)",
                            "KORVA Localization: Duplicate translation found for 'a' (t at line 5)",
                            "KORVA Localization: Found unknown escape sequence \\é (t at line 7)",
                            "KORVA Localization: Could not find translations at \"absent\""));
}

} // namespace
} // namespace Mevo
