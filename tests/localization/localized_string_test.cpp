/*
 * Checks the texts shown to the player in several languages: translations, plurals, numbers,
 * prices, dates, durations and currencies. A localized string holds what to say and not the words;
 * Translate works these out in the language that is current at the call, and ToString describes
 * the parts without needing one. The fixture installs the languages with a handful of texts, and a
 * test has to choose one with Speak before it translates. A lookup goes through the forms in that
 * language, then those in English, and ends with the key itself.
 */
#include "core/text/format_error.h"
#include "engine/support/engine_test.h"
#include "localization/components/display_text.h"
#include "localization/support/test_languages.h"
#include "properties/properties.h"
#include "properties/support/test_balance.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class LocalizedStrings : public EngineTest {
protected:
    LocalizedStrings() {
        // The gaps matter: German has no c or d, English has no a, and Spanish has no texts at
        // all. After the dollar sign stands an exact count, a plural category, or n for the
        // general form.
        UseLanguages(
            {{"German", "de-DE", "a$1=eins\na$n=viele\na=bloß\nb=nur"},
             {"English", "en-US",
              "b$2=two\nc$-1=minus\nc$n=many\nd=plain\nday_symbol={0}d\nhour_symbol={0}h\nminute_symbol={0}m\n"
              "second_symbol={0}s\nn_cash={0} coins\nn_diamonds={0} diamonds\nn_experience={0} XP\ndiamonds=Diamonds\n"
              "counted$one=english one\ncounted$n=english other"},
             {"Spanish", "es-ES"},
             {"Turkish", "tr-TR"},
             {"Arabic", "ar-EG",
              "counted$zero=zero {0}\ncounted$1=exactly one\ncounted$one=one\ncounted$two=two\ncounted$few=few {0}\n"
              "counted$many=many {0}\ncounted$n=other {0}\ncounted$other=not the general form"},
             {"Persian", "fa-IR"},
             {"French", "fr-FR", "counted$one=un {0}\ncounted$n=autres {0}\ncounted$100=cent"},
             {"Portuguese", "pt-BR"},
             {"Saudi", "ar-SA"}});
    }

    // The description of the string goes into the message, as the expected text alone would not
    // tell which case failed.
    static void ExpectTexts(std::initializer_list<std::pair<ILocalizedString, std::string>> cases) {
        for (const auto& [text, expected] : cases) EXPECT_EQ(text.Translate(), expected) << text.ToString();
    }
};

TEST_F(LocalizedStrings, FollowAChangeOfLanguageAnnouncedOnce) {
    // The string may be made before any language is chosen; translating it then throws. The same
    // object follows each later change.
    const ILocalizedString number = Localization::Integer(1'234'567);
    EXPECT_THROW(number.Translate(), std::logic_error);
    Speak("English");
    EXPECT_EQ(number.Translate(), "1,234,567");

    std::vector<std::string> heard;
    // The handler translates as well, which proves that the new culture is already in force when
    // the event is raised.
    Localization::CurrentCultureChangedEvent().Subscribe(
        this, [&](const Culture& culture) { heard.push_back(culture.Identifier() + " " + number.Translate()); });
    Speak("German");
    // Choosing the current language again must not raise the event a second time.
    Speak("German");
    // A culture made by hand is refused, although one with that identifier is installed, and
    // German stays current.
    EXPECT_THROW(Localization::SetCurrentCulture(Culture("English", {"en-US"}, CultureInfo("en-US"), "")),
                 std::invalid_argument);
    EXPECT_THAT(heard, ElementsAre("German 1.234.567"));
    EXPECT_EQ(Localization::CurrentCulture()->Identifier(), "German");
}

TEST_F(LocalizedStrings, TryEveryFormOfTheLanguageBeforeEnglish) {
    Speak("German");
    // The count 1 finds a$1 and the count 2 falls to a$n. For b the plain German text is taken
    // although English has the exact form b$2, because all German forms come first; hence no
    // warning either.
    ExpectTexts({{Localization::PluralKey("a", 1), "eins"},
                 {Localization::PluralKey("a", 2), "viele"},
                 {Localization::Key("a"), "bloß"},
                 {Localization::PluralKey("b", 2), "nur"}});
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::IsEmpty());

    // English is searched in the same order: -1 has its own form of c, 1 takes c$n, and d has no
    // plural, so its plain text serves.
    ExpectTexts({{Localization::Key("d"), "plain"},
                 {Localization::PluralKey("c", -1), "minus"},
                 {Localization::PluralKey("c", 1), "many"},
                 {Localization::PluralKey("d", 1), "plain"}});
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre("KORVA Localization: No translation found for 'd'; falling back to English",
                            "KORVA Localization: No plural translation found for 'c'; falling back to English",
                            HasSubstr("'c'"), HasSubstr("'d'")));

    // Neither Spanish nor English knows this key, so the key itself is shown and the gap is
    // logged.
    Speak("Spanish");
    ExpectTexts({{Localization::Key("a"), "a"}, {Localization::PluralKey("a", 1), "a"}});
    EXPECT_THAT(TakeProblems(), ElementsAre("KORVA Localization: Not even English has a translation for a",
                                            "KORVA Localization: Not even English has a plural translation for a"));
}

TEST_F(LocalizedStrings, NumbersAndTimesFollowTheCulture) {
    const ILocalizedString time = Localization::ShortDateTime(DateTime(2024, 3, 31, 14, 5, 9));
    Speak("English");
    // The long integer is one beyond what a double can hold exactly, so a detour through floating
    // point would change its last digit. Halves round away from zero: 1234.5 becomes 1,235. The
    // float nearest to 0.145 lies just below it, so 0.15 shows that its short decimal form is
    // rounded, not its exact binary value. A result of zero loses its minus sign. A whole
    // percentage is taken as it is, but a fraction is multiplied by 100.
    ExpectTexts({{Localization::Integer(std::int64_t{-9'007'199'254'740'993}), "-9,007,199,254,740,993"},
                 {Localization::Float(1234.5, 0), "1,235"},
                 {Localization::Float(0.145f, 2), "0.15"},
                 {Localization::Float(-0.001, -1), "0.00"},
                 {Localization::Percentage(25), "25%"},
                 {Localization::Percentage(0.125f, 1), "12.5%"}});
    // Just the start is compared here; the space before PM is checked further down.
    EXPECT_THAT(time.Translate(), testing::StartsWith("2:05"));
    Speak("Spanish");
    ExpectTexts(
        {{Localization::Float(1234.5, 1), "1.234,5"}, {Localization::Percentage(25), "25\u00A0%"}, {time, "14:05"}});
    Speak("Arabic");
    ExpectTexts({{Localization::Integer(-1234), "-\u0661\u066C\u0662\u0663\u0664"},
                 {Localization::Percentage(25), "\u0662\u0665\u066A"}});
}

// Each culture's own digits, separators, signs and their places; none of them is the code's.
TEST_F(LocalizedStrings, NumbersAndPricesAreWrittenAsEachCultureWritesThem) {
    // One row holds the same five values for a language: a grouped integer, 1.5, 25 percent and
    // two prices.
    const struct {
        const char* language;
        const char *grouped, *fraction, *percent, *dollars, *euros;
    } cases[] = {
        {"English", "10,007,114", "1.5", "25%", "$1.99", "\u20AC1,234.50"},
        {"German", "10.007.114", "1,5", "25\u00A0%", "1,99\u00A0$", "1.234,50\u00A0\u20AC"},
        {"French", "10\u00A0007\u00A0114", "1,5", "25\u00A0%", "1,99\u00A0$US", "1\u00A0234,50\u00A0\u20AC"},
        {"Spanish", "10.007.114", "1,5", "25\u00A0%", "1,99\u00A0US$", "1.234,50\u00A0\u20AC"},
        {"Portuguese", "10.007.114", "1,5", "25%", "US$\u00A01,99", "\u20AC\u00A01.234,50"},
        // Arabic-Indic digits take the Arabic separators, and one percent sign.
        {"Arabic", "\u0661\u0660\u066C\u0660\u0660\u0667\u066C\u0661\u0661\u0664", "\u0661\u066B\u0665",
         "\u0662\u0665\u066A", "\u0661\u066B\u0669\u0669\u00A0US$",
         "\u0661\u066C\u0662\u0663\u0664\u066B\u0665\u0660\u00A0\u20AC"},
    };
    // The digits are scaled by a power of ten: 199 with -2 is 1.99, and 12345 with -1 is 1234.5.
    // The second has one decimal, so its prices show that the zero is filled in.
    const Decimal dollars = *Decimal::FromDigits("199", -2, false);
    const Decimal euros = *Decimal::FromDigits("12345", -1, false);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.language);
        Speak(each.language);
        ExpectTexts({{Localization::Integer(10'007'114), each.grouped},
                     {Localization::Float(1.5, 1), each.fraction},
                     {Localization::Percentage(25), each.percent},
                     {Localization::Price(dollars, "USD"), each.dollars},
                     {Localization::Price(euros, "EUR"), each.euros}});
    }
    // Arabic is the current language by now, yet the description keeps plain digits and the
    // currency code.
    EXPECT_EQ(Localization::Price(dollars, "USD").ToString(), "[Price=1.99 USD]");
    // A currency is given by its code, so a symbol is refused.
    EXPECT_THROW(Localization::Price(dollars, "$").Translate(), std::invalid_argument);
}

// Saudi Arabia counts its years from the Hijra unless it is told otherwise. Its date reads from right to left, the day
// first: on screen, where characters are set from left to right, the day stands rightmost.
TEST_F(LocalizedStrings, DatesAreGregorianInTheCulturesDigits) {
    // By the Hijri count the year would be 1445, so finding 2024 settles which calendar is used.
    const ILocalizedString restored = Localization::DateAndTime(DateTime(2024, 3, 31, 14, 5, 0));
    Speak("Saudi");
    // ToDisplayText gives the characters as they are set on screen, the year leftmost. Translate
    // gives them in reading order, with the day first.
    EXPECT_THAT(ToDisplayText(restored), HasSubstr("\u0662\u0660\u0662\u0664/\u0660\u0663/\u0663\u0661"));
    Speak("German");
    EXPECT_EQ(restored.Translate(), "31.03.2024, 14:05");
}

// A line may break between the date and the time of day, never inside either: "31 / mars 2024", "2:05 / PM".
TEST_F(LocalizedStrings, NoLinePartsADateOrATimeOfDay) {
    const DateTime restored(2024, 3, 31, 14, 5, 0);
    // U+00A0 holds the parts together. The one ordinary space in each dateAndTime is where a line
    // may break. In the Saudi date U+200F marks the direction next to the slashes.
    const struct {
        const char* language;
        std::string dateAndTime, time;
    } cases[] = {
        {"English", "Mar\u00A031,\u00A02024, 2:05\u00A0PM", "2:05\u00A0PM"},
        {"French", "31\u00A0mars\u00A02024, 14:05", "14:05"},
        {"Portuguese", "31\u00A0de\u00A0mar.\u00A0de\u00A02024, 14:05", "14:05"},
        {"Saudi",
         "\u0663\u0661\u200F/\u0660\u0663\u200F/\u0662\u0660\u0662\u0664\u060C \u0662:\u0660\u0665\u00A0\u0645",
         "\u0662:\u0660\u0665\u00A0\u0645"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.language);
        Speak(each.language);
        ExpectTexts({{Localization::DateAndTime(restored), each.dateAndTime},
                     {Localization::ShortDateTime(restored), each.time}});
    }
}

// The exact count first, then the category that the language's rules give the count, then "$n", then the key.
TEST_F(LocalizedStrings, APluralFormIsChosenByTheLanguagesRules) {
    // From 3 on, Arabic goes by the last two digits: 103 counts like 3 and takes few, 111 counts
    // like 11 and takes many, and 100 takes neither, so it gets the general form. For 1 the exact
    // form wins over the category one. French puts 0 and 1 in the same category, and 100 has an
    // exact form there.
    const struct {
        const char* language;
        std::vector<std::pair<std::int64_t, std::string>> forms;
    } cases[] = {
        {"Arabic",
         {{0, "zero 0"},
          {1, "exactly one"},
          {2, "two"},
          {3, "few 3"},
          {11, "many 11"},
          {100, "other 100"},
          {103, "few 103"},
          {110, "few 110"},
          {111, "many 111"}}},
        {"French",
         {{0, "un 0"},
          {1, "un 1"},
          {2, "autres 2"},
          {3, "autres 3"},
          {11, "autres 11"},
          {100, "cent"},
          {103, "autres 103"}}},
        // Without forms of its own, a language takes English's, chosen by English's rules.
        {"Spanish", {{0, "english other"}, {1, "english one"}, {2, "english other"}}},
    };
    for (const auto& [language, forms] : cases) {
        Speak(language);
        // The plural key picks the template, and the count is passed a second time as a literal to
        // fill its {0}. A template without a placeholder, such as "cent", ignores it.
        for (const auto& [count, expected] : forms)
            EXPECT_EQ(Localization::Format(Localization::PluralKey("counted", count),
                                           {Localization::Literal(std::to_string(count))})
                          .Translate(),
                      expected)
                << language << " " << count;
    }
    // The Spanish cases fall back to English and warn about it, so those warnings are expected.
    TakeLog(LogLevel::Warning);
}

TEST_F(LocalizedStrings, Durations) {
    Speak("English");
    // 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds. Output starts at the largest unit
    // that is not zero. Hiding drops everything from the first zero unit on, not just the zeros:
    // 86580 is 1d 0h 3m 0s in full but 1d when hiding. Parts of a second are cut off, so 45.9
    // gives 45s, and a negative span counts as zero.
    const struct {
        double seconds;
        const char *shortest, *two, *twoHiding, *full, *fullHiding;
    } cases[] = {
        {93'784, "1d", "1d 2h", "1d 2h", "1d 2h 3m 4s", "1d 2h 3m 4s"},
        {86'580, "1d", "1d 0h", "1d", "1d 0h 3m 0s", "1d"},
        {90'004, "1d", "1d 1h", "1d 1h", "1d 1h 0m 4s", "1d 1h"},
        {3605, "1h", "1h 0m", "1h", "1h 0m 5s", "1h"},
        {120, "2m", "2m 0s", "2m", "2m 0s", "2m"},
        {45.9, "45s", "45s", "45s", "45s", "45s"},
        {0, "0s", "0s", "", "0s", ""},
        {-3725, "0s", "0s", "", "0s", ""},
    };
    for (const auto& each : cases) {
        const TimeSpan span = TimeSpan::FromSeconds(each.seconds);
        ExpectTexts({{Localization::ShortTimeSpan(span), each.shortest},
                     {Localization::TimeSpan(span, false), each.two},
                     {Localization::TimeSpan(span, true), each.twoHiding},
                     {Localization::FullTimeSpan(span, false), each.full},
                     {Localization::FullTimeSpan(span, true), each.fullHiding}});
    }
}

TEST_F(LocalizedStrings, CombineAndRestyleOthers) {
    const ILocalizedString word = Localization::Literal("iI");
    // Doubled braces stand for literal ones, so the second argument is followed by the first one
    // in braces.
    const ILocalizedString format =
        Localization::Format("{1}{{{0}}}", {word, Localization::Concat({Localization::Integer(1), word})});
    EXPECT_EQ(format.ToString(),
              "[FormatString=[Literal={1}{{{0}}}],Args=[[Literal=iI];[Concat=[IntegerString=1];[Literal=iI]]]]");
    Speak("Turkish");
    // Colour channels are clamped to the range from 0 to 1 and then cut to a byte: 2 gives FF, 0.5
    // gives 7F and -1 gives 00. The ç takes two bytes in UTF-8, so raising the first character has
    // to work on the whole letter.
    ExpectTexts({{format, "1iI{iI}"},
                 {Localization::Concat({}), ""},
                 {Localization::ToUpper(word), "İI"},
                 {Localization::ToLower(word), "iı"},
                 {Localization::FirstCharToUpper(Localization::Literal("çay ve")), "Çay ve"},
                 {Localization::FirstCharToUpper(Localization::Literal("")), ""},
                 {Localization::Colored(word, {2, 0.5f, -1}), "<color=#FF7F00>iI</color>"}});
    // A placeholder without an argument shows up when translating, but a missing template is
    // refused as soon as the string is made.
    EXPECT_THROW(Localization::Format("{1}", {word}).Translate(), FormatError);
    EXPECT_THROW(Localization::Format(ILocalizedString()), std::invalid_argument);
    Speak("Persian");
    // Persian is written from right to left, so the tags are mirrored with the closing one first,
    // the form that ArabicShaper::Fix turns round again.
    ExpectTexts({{Localization::Colored(Localization::Literal(" x "), Color::Black()), ">/color< x >color=#000000<"}});
}

TEST_F(LocalizedStrings, Currencies) {
    UseBalance("");
    const Properties balance({}, 0);
    const Currency wood("wood", 1200);
    Speak("English");
    // Cash, experience and gold have texts of their own, and asking for gold among currencies that
    // hold none gives zero. Wood has no text, so its amount stands alone and its own name serves
    // as the label; both problems are logged.
    ExpectTexts({{Localization::Currency({CurrencyType::Cash, 1200}), "1,200 coins"},
                 {Localization::Currency({CurrencyType::XP, 3}), "3 XP"},
                 {Localization::Currency(wood.ToCurrencies(), CurrencyType::Gold), "0 diamonds"},
                 {Localization::Currency(wood), "1,200"},
                 {LocalizedCurrencyName({"gold", 1}, balance), "Diamonds"},
                 {LocalizedCurrencyName(wood, balance), "wood"}});
    EXPECT_THAT(TakeProblems(),
                ElementsAre(HasSubstr("'wood' does not exist"), "No translation found for {wood:1200}"));
}

} // namespace
} // namespace Mevo
