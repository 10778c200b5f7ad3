/*
 * Reads the XML list of cultures and picks the one that best fits the languages a player prefers.
 * Load gets the document from ReadDocument and hands its elements to ReadCulture one by one. The
 * readers throw on bad content, and Attempt turns the exception into a log entry, so that one
 * faulty culture does not cost the others. BestMatch then works on the finished list.
 */
#include "localization/cultures/culture_list.h"

#include "engine/files/resources.h"
#include "engine/log/log.h"
#include "localization/xml/xml_parser.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace Mevo::inline Translation::CultureList {
namespace {

constexpr std::string_view CulturesRootNodeName = "Cultures";
constexpr std::string_view CultureNodeName = "Culture";
constexpr std::string_view CultureNameNodeName = "Name";
constexpr std::string_view CultureIdentifierNodeName = "Identifier";
constexpr std::string_view CultureTextAssetNodeName = "TextAsset";

std::runtime_error NoContent(const XMLNode& element) {
    return std::runtime_error(fmt::format("Encountered an empty {} node for a Culture", element.Value()));
}

// Takes the first text child and passes over other kinds of node, such as comments; an element
// without text throws.
std::string ReadName(const XMLNode& element) {
    const auto text = std::ranges::find(element.Children(), XMLNodeType::Text, &XMLNode::Type);
    if (text == element.Children().end()) throw NoContent(element);
    return (*text)->Value();
}

// A repeated node warns and then replaces the earlier value. An empty one throws, which drops the
// whole culture and not just this value.
void ReadSingle(const XMLNode& element, std::optional<std::string>& value) {
    if (value) {
        Log::Warning("KORVA Localization: Encountered a second {0} node for a Culture (existing {0} '{1}')",
                     element.Value(), *value);
    }
    if (element.Children().empty()) throw NoContent(element);
    value = element.Children().front()->Value();
}

std::optional<Culture> ReadCulture(const XMLNode& element) {
    std::vector<std::string> names;
    std::optional<std::string> identifier;
    std::optional<std::string> textAsset;
    for (const auto& child : element.Children()) {
        if (child->Type() != XMLNodeType::Element) continue;
        if (child->Value() == CultureNameNodeName) names.push_back(ReadName(*child));
        if (child->Value() == CultureIdentifierNodeName) ReadSingle(*child, identifier);
        if (child->Value() == CultureTextAssetNodeName) ReadSingle(*child, textAsset);
    }
    if (names.empty()) {
        Log::Warning("KORVA Localization: No Names encountered for a Culture (skipping)");
        return std::nullopt;
    }
    if (!textAsset) Log::Warning("KORVA Localization: No TextAsset encountered for a Culture");
    if (!identifier) Log::Warning("KORVA Localization: No Identifier encountered for a Culture");
    // The first name also picks the formatting rules, and CultureInfo throws for one it does not
    // know, which drops the entry. A missing text asset becomes an empty name, for which
    // Translations holds no texts.
    return Culture(identifier.value_or(""), names, CultureInfo(names.front()), textAsset.value_or(""));
}

std::unique_ptr<XMLNode> ReadDocument() {
    const auto text = Resources::Text(CulturesFile);
    if (!text) throw std::runtime_error(fmt::format("Could not find the cultures at \"{}\"", CulturesFile));
    auto root = XMLParser::Parse(*text);
    if (!root) throw std::runtime_error("The list of cultures has no document element");
    if (root->Value() != CulturesRootNodeName)
        throw std::runtime_error("Unexpected document element: " + root->Value());
    return root;
}

// An exception in the log would quit the game, which can well go on with fewer languages.
void Attempt(const auto& work) {
    try {
        work();
    } catch (const std::exception& failure) {
        Log::Error("KORVA Localization: {}", failure.what());
    }
}

struct LocaleParts {
    std::string_view language;
    std::optional<std::string_view> country;
};

// Cuts at the first hyphen, or at the first underscore if there is no hyphen: "pt_BR" gives "pt"
// and "BR", "zh-Hant-TW" gives "zh" and "Hant-TW". The parts are views into the argument, which
// must outlive them.
LocaleParts SplitLocale(std::string_view locale) {
    std::size_t separator = locale.find('-');
    if (separator == std::string_view::npos) separator = locale.find('_');
    if (separator == std::string_view::npos) return {locale, std::nullopt};
    return {locale.substr(0, separator), locale.substr(separator + 1)};
}

} // namespace

std::vector<Culture> Load() {
    std::vector<Culture> cultures;
    const auto readEntry = [&](const XMLNode& entry) {
        if (entry.Value() != CultureNodeName) {
            Log::Warning("KORVA Localization: Encountered an unexpected element in Cultures: {}", entry.Value());
        } else if (auto culture = ReadCulture(entry)) {
            cultures.push_back(std::move(*culture));
        }
    };
    // The outer Attempt covers a list that cannot be read at all, the inner one a single entry;
    // cultures added before a failure stay in the list.
    Attempt([&] {
        const auto root = ReadDocument();
        for (const auto& child : root->Children()) {
            if (child->Type() == XMLNodeType::Element) Attempt([&] { readEntry(*child); });
        }
    });
    // Built from constants and not from the resource, so that BestMatch has a first element to
    // return.
    if (cultures.empty()) {
        cultures.push_back(
            {FallbackLanguageIdentifier, {FallbackLanguageCulture}, CultureInfo(FallbackLanguageCulture), ""});
    }
    return cultures;
}

// The result refers into cultures, which must not be empty and must outlive it. A full match for a
// later preference beats a partial one for an earlier: with "de-DE" and "en-US" on offer, "de-AT"
// followed by "en" gives "en-US".
const Culture& BestMatch(std::span<const Culture> cultures, std::span<const std::string> preferredLanguages) {
    const Culture* partialMatch = nullptr;
    for (const std::string& entry : preferredLanguages) {
        if (entry.empty()) continue;
        const LocaleParts wanted = SplitLocale(entry);
        for (const Culture& culture : cultures) {
            for (const std::string& name : culture.Names()) {
                const LocaleParts offered = SplitLocale(name);
                if (offered.language != wanted.language) continue;
                // A preference without a country accepts any culture of its language. "de-AT"
                // against a plain "de" is only a partial match, since a missing country does not
                // equal a given one.
                if (!wanted.country || wanted.country == offered.country) {
                    Log::Info("KORVA Localization: Found perfect lang-locale match: {}", entry);
                    return culture;
                }
                if (!partialMatch) partialMatch = &culture;
            }
        }
    }
    const std::string preferred = fmt::format("{}", fmt::join(preferredLanguages, ", "));
    if (partialMatch) {
        Log::Info("KORVA Localization: Found partial lang-locale match: {} (user's preferred languages: {})",
                  partialMatch->Identifier(), preferred);
        return *partialMatch;
    }
    Log::Info("KORVA Localization: No lang-locale match; falling back to {}. (user's preferred languages: {})",
              cultures.front().Identifier(), preferred);
    return cultures.front();
}

} // namespace Mevo::inline Translation::CultureList
