/*
 * Puts text components on scene objects and switches the language under them, checking both the
 * words shown and the side they are aligned to. The fixture installs three small languages and
 * starts in English; a test then calls Speak, and a TextLocalizer rewrites its text at once, while
 * LocalizedText waits for its next SetLocalizedString.
 */
#include "engine/scene/scene_object.h"
#include "engine/support/engine_test.h"
#include "engine/text/text_mesh.h"
#include "engine/ui/text.h"
#include "localization/components/localized_text.h"
#include "localization/components/text_localizer.h"
#include "localization/support/test_languages.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

// The Arabic home text as a label shows it: the letters in joined forms and in reverse order, with
// the 1 as the Arabic digit U+0661 in front of them.
constexpr const char* ShapedHome = "\u0661 \uFE96\uFEF4\uFE91";

class TextComponents : public EngineTest {
protected:
    TextComponents() {
        UseLanguages({{"English", "en-US", "home=Home 1"},
                      {"Arabic", "ar-SA", "home=\u0628\u064A\u062A 1"},
                      {"Hebrew", "he-IL", "home=\u05D1 1"}});
        Speak("English");
    }

    static Text& Label() {
        return SceneObject::Create("Label").Add<Text>("untouched", TextFormat{.anchor = TextAnchor::UpperLeft});
    }

    static void ExpectShown(const Text& label, std::string_view text, TextAnchor anchor) {
        EXPECT_EQ(label.GetText(), text);
        EXPECT_EQ(label.Alignment(), anchor);
    }
};

TEST_F(TextComponents, ALocalizerFollowsTheLanguageAndItsDirection) {
    Text& label = Label();
    label.Object().Add<TextLocalizer>("home");
    ExpectShown(label, "Home 1", TextAnchor::UpperLeft);
    Speak("Arabic");
    ExpectShown(label, ShapedHome, TextAnchor::UpperRight);
    Speak("Hebrew");
    // Hebrew keeps its stored order and its digit here; just the anchor changes sides.
    ExpectShown(label, "\u05D1 1", TextAnchor::UpperRight);
    Speak("English");
    ExpectShown(label, "Home 1", TextAnchor::UpperLeft);

    label.Object().Destroy();
    Step();
    EXPECT_FALSE(Localization::CurrentCultureChangedEvent().HasSubscribers());
}

TEST_F(TextComponents, ALocalizerWaitsUntilItIsEnabled) {
    Text& label = Label();
    label.Object().SetActive(false);
    auto& localizer = label.Object().Add<TextLocalizer>("home");
    localizer.SetText(Localization::Integer(7));
    EXPECT_EQ(label.GetText(), "untouched");
    // The 7 set while the object was inactive is not lost: activation writes it.
    label.Object().SetActive(true);
    EXPECT_EQ(label.GetText(), "7");

    localizer.SetEnabled(false);
    Speak("Arabic");
    EXPECT_EQ(label.GetText(), "7");
    localizer.SetEnabled(true);
    EXPECT_EQ(label.GetText(), "\u0667");
}

TEST_F(TextComponents, TranslatingAndMirroringAreSeparate) {
    Speak("Arabic");
    Text& mirrored = Label();
    // The flags come in the order translate, mirror: here the text stays and the anchor moves,
    // below it is the other way round.
    TextLocalizer::SetOriginalText(mirrored, Localization::Key("home"), false, true);
    ExpectShown(mirrored, "untouched", TextAnchor::UpperRight);
    Text& translated = Label();
    TextLocalizer::SetOriginalText(translated, Localization::Key("home"), true, false);
    ExpectShown(translated, ShapedHome, TextAnchor::UpperLeft);
}

TEST_F(TextComponents, ANumberOnAMesh) {
    auto& mesh = SceneObject::Create("Sign").Add<TextMesh>();
    mesh.SetAlignment(TextAlignment::Right);
    mesh.Object().Add<TextLocalizer>();
    mesh.Object().Add<IntLocalizer>(1200);
    EXPECT_EQ(mesh.Text(), "1,200");
    EXPECT_EQ(mesh.Alignment(), TextAlignment::Right);
    Speak("Arabic");
    // Mirroring swaps the mesh's own alignment, so Right becomes Left.
    EXPECT_EQ(mesh.Alignment(), TextAlignment::Left);
}

TEST_F(TextComponents, ALocalizerWithoutATextReportsItOnce) {
    SceneObject::Create("Bare").Add<TextLocalizer>("home");
    // A second chance to complain, after Add: the list must still hold one entry.
    Speak("Arabic");
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Bare")));
}

TEST_F(TextComponents, ALocalizedTextChangesOnlyWhenItIsSet) {
    Text& label = Label();
    auto& text = label.Object().Add<LocalizedText>("home");
    Text& preset = Label();
    preset.Object().Add<LocalizedText>("home").SetLocalizedString(Localization::Literal("set"));
    Step();
    EXPECT_EQ(preset.GetText(), "set");

    Speak("Arabic");
    ExpectShown(label, "Home 1", TextAnchor::UpperLeft);
    // Setting it twice checks that mirroring starts from the original anchor; flipping the current
    // one would end on the left again.
    for (int times = 0; times < 2; ++times) text.SetLocalizedString(text.LocalizedString());
    ExpectShown(label, ShapedHome, TextAnchor::UpperRight);
    Speak("English");
    text.SetLocalizedString({});
    // An empty text clears the label but leaves the anchor where Arabic put it.
    ExpectShown(label, "", TextAnchor::UpperRight);
}

} // namespace
} // namespace Mevo
