// The localized strings that are made of words: keys, literals, and those that combine or restyle others.
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "localization/strings/sources.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Mevo::inline Translation {
namespace {

using Parts = std::vector<ILocalizedString>;

// Joins the debug forms with semicolons: the literals a and b give [Literal=a];[Literal=b]. No
// parts give an empty text.
std::string DebugForms(const Parts& parts) {
    std::vector<std::string> forms;
    for (const ILocalizedString& part : parts) forms.push_back(part.ToString());
    return fmt::format("{}", fmt::join(forms, ";"));
}

class RawLiteralString final : public ILocalizedString::Source {
public:
    explicit RawLiteralString(std::string text) : _string(std::move(text)) {}

    std::string Translate() const override { return _string; }
    std::string ToString() const override { return fmt::format("[Literal={}]", _string); }

private:
    std::string _string;
};

class FormatString final : public ILocalizedString::Source {
public:
    FormatString(ILocalizedString format, Parts args) : _format(std::move(format)), _args(std::move(args)) {
        // Tests the member, because the parameter has just been moved from. A missing format thus
        // fails where the string is built and not later in Translate. The arguments are not
        // checked.
        if (!_format) throw std::invalid_argument("KORVA Localization: format");
    }

    std::string Translate() const override {
        // Format and arguments are all translated at call time, so the parts of one result share
        // the culture that is current then. Arguments can themselves be formats, and the nesting
        // resolves from the inside out.
        const std::string format = _format.Translate();
        std::vector<std::string> texts;
        texts.reserve(_args.size());
        for (const ILocalizedString& argument : _args) texts.push_back(argument.Translate());
        return Strings::Format(format, texts);
    }

    std::string ToString() const override {
        return fmt::format("[FormatString={},Args=[{}]]", _format.ToString(), DebugForms(_args));
    }

private:
    ILocalizedString _format;
    Parts _args;
};

class LocalizedConcat final : public ILocalizedString::Source {
public:
    explicit LocalizedConcat(Parts args) : _args(std::move(args)) {}

    std::string Translate() const override {
        std::string text;
        // Nothing is put between the parts, so any space must be part of one of them. An empty
        // list gives an empty text.
        for (const ILocalizedString& part : _args) text += part.Translate();
        return text;
    }

    std::string ToString() const override { return fmt::format("[Concat={}]", DebugForms(_args)); }

private:
    Parts _args;
};

class ColorizedString final : public ILocalizedString::Source {
public:
    ColorizedString(ILocalizedString original, Color color) : _originalString(std::move(original)), _color(color) {}

    std::string Translate() const override {
        const std::string text = _originalString.Translate();
        // The Arabic form puts the closing tag first and the opening tag last. It also has a space
        // on each side of the text, which is why the text's own outer spaces are trimmed there and
        // kept in the other form.
        if (!Localization::IsCurrentCultureArabic()) return fmt::format("<color={}>{}</color>", ColorText(), text);
        // Written backwards, so that the tags come out right when ArabicShaper reverses the line.
        return fmt::format(">/color< {} >color={}<", Strings::Trim(text, " "), ColorText());
    }

    std::string ToString() const override {
        return fmt::format("[ColorzedString={},Color={}]", _originalString.ToString(), ColorText());
    }

private:
    std::string ColorText() const {
        // Maps a channel from 0..1 to 0..255, cutting off the fraction: 0.5 gives 127.5, then 127,
        // written 7F. Values above 1 become 255. Negative values and NaN fail the comparison and
        // become 0, so the cast never sees a number out of range.
        const auto byte = [](float channel) {
            return channel > 0 ? static_cast<int>(std::min(channel, 1.0f) * 255) : 0;
        };
        // Two digits per channel keep the text at a fixed length: 5 is written 05. Only red, green
        // and blue are written.
        return fmt::format("#{:02X}{:02X}{:02X}", byte(_color.r), byte(_color.g), byte(_color.b));
    }

    ILocalizedString _originalString;
    Color _color;
};

class RecasedString final : public ILocalizedString::Source {
public:
    using Change = std::string (*)(std::string_view);

    RecasedString(const char* kind, ILocalizedString original, Change change)
        : _kind(kind), _original(std::move(original)), _change(change) {}

    // The view passed to _change points into a temporary that lives until this statement ends, so
    // the function must return a string of its own, never a view of its input.
    std::string Translate() const override { return _change(_original.Translate()); }
    std::string ToString() const override { return fmt::format("[{}={}]", _kind, _original.ToString()); }

private:
    const char* _kind;
    ILocalizedString _original;
    // A plain function that looks up the culture when it is called, so the casing rules are those
    // of the moment of translation, as the words are.
    Change _change;
};

// Raises the whole text, not just its first letter; CapitalizeFirst gets its effect by passing in
// one character only.
std::string Capitalize(std::string_view text) {
    return CurrentCultureInfo().ToUpper(text);
}

std::string Lowercase(std::string_view text) {
    return CurrentCultureInfo().ToLower(text);
}

// Works on the translated text as it stands. A coloured string begins with a bracket of its tag,
// which has no capital, so recase first and colour afterwards.
std::string CapitalizeFirst(std::string_view text) {
    if (text.empty()) return {};
    std::size_t firstLength = 0;
    // Moves firstLength from 0 past the first UTF-8 character, which makes it that character's
    // length in bytes: 1 for "a", 2 for "é". Cutting at a fixed single byte would split the second
    // one.
    Utf8::Next(text, firstLength);
    return Capitalize(text.substr(0, firstLength)).append(text.substr(firstLength));
}

} // namespace

class Localization::RawKeyString final : public ILocalizedString::Source {
public:
    // Marks a key without a count, so that one class serves both Key and PluralKey. Zero and
    // negative counts are ordinary counts; only the smallest 64-bit value cannot be used as one.
    static constexpr std::int64_t NoCount = std::numeric_limits<std::int64_t>::min();

    RawKeyString(std::string key, std::int64_t count) : _key(std::move(key)), _count(count) {}

    std::string Translate() const override {
        return _count == NoCount ? TranslateInternal(_key) : TranslatePluralInternal(_key, _count);
    }

    // Shows the key and not its translation: Key("cash") gives [KeyString=cash], and
    // PluralKey("cash", 3) gives [KeyString=cash,Count=3].
    std::string ToString() const override {
        return _count == NoCount ? fmt::format("[KeyString={}]", _key)
                                 : fmt::format("[KeyString={},Count={}]", _key, _count);
    }

private:
    std::string _key;
    std::int64_t _count;
};

ILocalizedString Localization::Key(std::string key) {
    return PluralKey(std::move(key), RawKeyString::NoCount);
}

ILocalizedString Localization::PluralKey(std::string key, std::int64_t count) {
    return MakeString<RawKeyString>(std::move(key), count);
}

ILocalizedString Localization::Literal(std::string literal) {
    return MakeString<RawLiteralString>(std::move(literal));
}

// The marks are part of the literal, so Translate and ToString both contain them, and even an
// empty text gives a result that is not empty.
ILocalizedString Localization::Verbatim(std::string text) {
    // Isolates, which the Arabic shaper reads and the display drops.
    return Literal("\u2068" + std::move(text) + "\u2069");
}

ILocalizedString Localization::Format(ILocalizedString format, Parts args) {
    return MakeString<FormatString>(std::move(format), std::move(args));
}

// For a pattern that is not itself translated; its arguments still are.
ILocalizedString Localization::Format(std::string literal, Parts args) {
    return Format(Literal(std::move(literal)), std::move(args));
}

ILocalizedString Localization::Concat(Parts args) {
    return MakeString<LocalizedConcat>(std::move(args));
}

ILocalizedString Localization::Colored(ILocalizedString original, Color color) {
    return MakeString<ColorizedString>(std::move(original), color);
}

ILocalizedString Localization::ToUpper(ILocalizedString original) {
    // Only the function and the label differ between the three recasing factories.
    return MakeString<RecasedString>("CapitalizedString", std::move(original), Capitalize);
}

ILocalizedString Localization::ToLower(ILocalizedString original) {
    return MakeString<RecasedString>("LowercasedString", std::move(original), Lowercase);
}

ILocalizedString Localization::FirstCharToUpper(ILocalizedString original) {
    return MakeString<RecasedString>("FirstCharCapitalizedString", std::move(original), CapitalizeFirst);
}

} // namespace Mevo::inline Translation
