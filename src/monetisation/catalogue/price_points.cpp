/*
 * Turns a product list in text form into StoreProduct records. ReadPairs first collects trimmed
 * keys and values, then Parse gathers neighbouring keys with the same prefix into a Group, whose
 * product SetField and SetPrice fill in. A Group's name is a view into a key of the pairs, so the
 * pairs must stay alive and unchanged while the groups are in use.
 */
#include "monetisation/catalogue/price_points.h"

#include "core/text/parsing_utils.h"
#include "core/text/strings.h"
#include "engine/log/log.h"
#include "localization/cultures/culture_list.h"
#include "localization/localization.h"

namespace Mevo {

namespace {

constexpr std::string_view PRICE_POINTS_VERSION_KEY = "version";

struct Group {
    std::string_view name;
    StoreProduct product;
    bool isNamed = false;
};

OrderedMap<std::string, std::string> ReadPairs(std::string_view text) {
    OrderedMap<std::string, std::string> pairs;
    for (const std::string_view line : Strings::Split(text, '\n')) {
        // Splits at the first equals sign, so a value may hold more of them; a line without one is
        // skipped.
        const std::size_t equals = line.find('=');
        if (equals == line.npos) continue;
        const std::string_view key = Strings::Trim(line.substr(0, equals));
        // A repeated key gets a warning, and the later value replaces the earlier one.
        if (pairs.Find(key)) Log::Warning("Result dictionary already contains key '{}'", key);
        pairs[key] = Strings::Trim(line.substr(equals + 1));
    }
    return pairs;
}

void SetPrice(StoreProduct& product, Decimal& inCurrency, std::string_view value, std::string code) {
    // An unreadable price leaves the product as it was. Otherwise the last price set decides Price
    // and its currency: dollar=1.99 and then euro=2.29 give a Price of 2.29 in EUR, with
    // DollarPrice still 1.99.
    const auto price = ParsingUtils::TryParseDecimal(value);
    if (!price) return;
    const Culture* culture = Localization::CurrentCulture();
    const CultureInfo& writer = culture ? culture->Info() : CultureInfo(CultureList::FallbackLanguageCulture);
    product.Price = inCurrency = *price;
    product.FormattedPrice = writer.FormatCurrency(*price, code);
    product.CurrencyCode = std::move(code);
}

void SetField(Group& group, std::string_view field, const std::string& value) {
    StoreProduct& product = group.product;
    if (field == "name") {
        product.Identifier = value;
        group.isNamed = true;
    } else if (field == "dollar") {
        SetPrice(product, product.DollarPrice, value, "USD");
    } else if (field == "euro") {
        SetPrice(product, product.EuroPrice, value, "EUR");
    } else if (field == "description") {
        product.Description = value;
    } else if (field == "available") {
        // Text that is no boolean makes the product unavailable.
        product.Available = Strings::TryParseBool(value).value_or(false);
    } else {
        product.CustomProperties[field] = value;
    }
}

} // namespace

PricePoints PricePoints::Parse(std::string_view text) {
    PricePoints result;
    std::vector<Group> groups;
    const auto pairs = ReadPairs(text);
    for (const auto& [name, value] : pairs) {
        const std::string_view key = name;
        if (key == PRICE_POINTS_VERSION_KEY) {
            const auto version = ParsingUtils::TryParseInt(value);
            if (!version) Log::Warning("Failed to parse pricepoints version '{}' to int.", value);
            result.Version = version.value_or(0);
        } else if (const std::size_t dot = key.rfind('.'); dot != key.npos) {
            // The last dot parts group from field, so a.b.euro is the field euro of group a.b.
            if (groups.empty() || groups.back().name != key.substr(0, dot)) groups.push_back({key.substr(0, dot)});
            SetField(groups.back(), key.substr(dot + 1), value);
        }
    }

    // Must come before the loop, which moves the products out of the groups.
    result.IsValid = !groups.empty() && groups.front().isNamed && !groups.front().product.CurrencyCode.empty();
    for (Group& group : groups) {
        if (group.isNamed)
            result.Products.push_back(std::move(group.product));
        else if (result.IsValid)
            Log::Warning("Skipping the product '{}', which has no name.", group.name);
    }
    return result;
}

} // namespace Mevo
