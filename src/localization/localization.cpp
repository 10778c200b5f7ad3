/*
 * Holds the chosen language and looks up texts by key. The cultures, the two tables of texts and
 * the change event live in one Languages object, which State() returns. SetCurrentCulture replaces
 * the current table, and the two translating methods give LookUp a finder that it tries on the
 * current table and then on the English one.
 */
#include "localization/localization.h"

#include "engine/engine.h"
#include "engine/log/log.h"
#include "localization/cultures/culture_list.h"
#include "localization/cultures/system_locale.h"
#include "localization/cultures/translations.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo::inline Translation {
namespace {

using CultureList::FallbackLanguageIdentifier;

Translations LoadFallbackTranslation(const std::vector<Culture>& cultures) {
    const auto english = std::ranges::find(cultures, FallbackLanguageIdentifier, &Culture::Identifier);
    return english == cultures.end() ? Translations() : Translations(english->TextAssetName());
}

struct Languages {
    // Must come before fallback, which is built from it. Being const, it keeps its elements in
    // place for current, which points at one of them.
    const std::vector<Culture> available = CultureList::Load();
    const Translations fallback = LoadFallbackTranslation(available);
    const CultureInfo fallbackRules{CultureList::FallbackLanguageCulture};
    const Culture* current = nullptr;
    Translations translations;
    Event<const Culture&> changedEvent;
};

Languages& State() {
    return Engine::State<Languages>();
}

std::string LookUp(const std::string& key, std::string_view kind, const auto& find) {
    if (const std::string* text = find(State().translations)) return *text;
    if (const std::string* text = find(State().fallback)) {
        Log::Warning("KORVA Localization: No {} found for '{}'; falling back to {}", kind, key,
                     FallbackLanguageIdentifier);
        return *text;
    }
    Log::Error("KORVA Localization: Not even {} has a {} for {}", FallbackLanguageIdentifier, kind, key);
    return key;
}

} // namespace

const std::vector<Culture>& Localization::AvailableCultures() {
    return State().available;
}

const Culture& Localization::GetSystemDefaultCulture() {
    return CultureList::BestMatch(AvailableCultures(), Native::SystemLocale::DefaultLanguages());
}

const Culture* Localization::CurrentCulture() {
    return State().current;
}

void Localization::SetCurrentCulture(const Culture& culture) {
    Languages& state = State();
    if (&culture == state.current) return;
    // Compares addresses, not contents: a copy of an available culture is refused, because current
    // must point into that list.
    if (std::ranges::none_of(state.available, [&](const Culture& each) { return &each == &culture; })) {
        throw std::invalid_argument(
            "KORVA Localization: The specified Culture is not in the list of available cultures");
    }
    // The culture and its texts are both in place before the event is raised, so that handlers
    // translate into the new language.
    state.current = &culture;
    state.translations = Translations(culture.TextAssetName());
    state.changedEvent.Raise(culture);
}

Event<const Culture&>& Localization::CurrentCultureChangedEvent() {
    return State().changedEvent;
}

bool Localization::IsCurrentCultureArabic() {
    const Culture* culture = CurrentCulture();
    const std::string_view language = culture ? culture->Info().TwoLetterISOLanguageName() : "";
    return language == "ar" || language == "fa";
}

std::string Localization::TranslateInternal(const std::string& key) {
    return LookUp(key, "translation", [&](const Translations& texts) { return texts.Find(key); });
}

std::string Localization::TranslatePluralInternal(const std::string& key, std::int64_t count) {
    const Languages& state = State();
    return LookUp(key, "plural translation", [&](const Translations& texts) {
        // Each table needs the plural rules of its own language: for 22 under Polish, the Polish
        // table is asked for "few" but the English one for "other". The test compares addresses,
        // so LookUp must pass the state's own tables and not copies.
        const CultureInfo& rules =
            &texts == &state.fallback || !state.current ? state.fallbackRules : state.current->Info();
        return texts.FindPlural(key, count, rules.PluralCategory(count));
    });
}

} // namespace Mevo::inline Translation
