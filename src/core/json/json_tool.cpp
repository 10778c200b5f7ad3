/*
 * Turns JSON text into a tree of Value and back by recursive descent in both directions. The
 * parser holds the unread text as a view that shrinks from the front, and each parse method
 * consumes exactly what it recognises. A failure sets a flag that stays set; containers test it
 * after every child and return at once, so one bad token unwinds the whole parse. The writer
 * passes one output string down through its recursion and appends to it.
 */
#include "core/json/json_tool.h"

#include "core/text/number_text.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace Mevo::Json {
namespace {

constexpr std::string_view WhiteSpace = " \t\n\r";
constexpr NumberGrammar Grammar{.trailingSign = true, .fraction = true, .exponent = true};

// The letter after a backslash, and at the same position the character it stands for.
constexpr std::string_view EscapeLetters = "\"\\bfnrt/";
// Both tables must keep the same length and order, because the reader and the writer each use an
// index found in one to look into the other: the letter n and the line feed are both at index 4.
constexpr std::string_view EscapedCharacters = "\"\\\b\f\n\r\t/";

enum class Token {
    None,
    CurlyOpen,
    CurlyClose,
    SquaredOpen,
    SquaredClose,
    Colon,
    Comma,
    String,
    Number,
    True,
    False,
    Null
};

class Parser {
public:
    explicit Parser(std::string_view json) : _rest(json) {}

    bool Failed() const { return _failed; }

    // The depth counts the containers already open, starting at 0. An opening bracket met at depth
    // 511 is still read and its content gets depth 512, where a further bracket fails; this bounds
    // the recursion and so the stack. A closing bracket, colon or comma where a value should begin
    // ends in the default case.
    Value ParseValue(int depth) {
        switch (LookAhead()) {
        case Token::CurlyOpen: return depth < MaxDepth ? ParseObject(depth + 1) : Fail();
        case Token::SquaredOpen: return depth < MaxDepth ? ParseArray(depth + 1) : Fail();
        case Token::String: return ParseString();
        case Token::Number: return ParseNumber();
        case Token::True: return Literal("true", true);
        case Token::False: return Literal("false", false);
        case Token::Null: return Literal("null", nullptr);
        default: return Fail();
        }
    }

private:
    // Skips white space and names the token that begins there.
    Token LookAhead() {
        // With nothing but white space left the search gives npos, which the minimum turns into
        // the full size, since removing more than the view holds is undefined.
        _rest.remove_prefix(std::min(_rest.find_first_not_of(WhiteSpace), _rest.size()));
        if (_rest.empty()) return Token::None;
        switch (_rest.front()) {
        case '{': return Token::CurlyOpen;
        case '}': return Token::CurlyClose;
        case '[': return Token::SquaredOpen;
        case ']': return Token::SquaredClose;
        case ':': return Token::Colon;
        case ',': return Token::Comma;
        case '"': return Token::String;
        case '-': return Token::Number;
        default: break;
        }
        if (_rest.front() >= '0' && _rest.front() <= '9') return Token::Number;
        // The words match as prefixes, so "truefalse" inside an array gives two elements.
        if (_rest.starts_with("true")) return Token::True;
        if (_rest.starts_with("false")) return Token::False;
        return _rest.starts_with("null") ? Token::Null : Token::None;
    }

    // Only for the tokens of one character.
    bool Accept(Token token) {
        // White space is dropped even when the answer is no; the token itself then stays for the
        // next call.
        if (LookAhead() != token) return false;
        _rest.remove_prefix(1);
        return true;
    }

    std::string_view Take(std::size_t length) {
        // A length beyond the end, npos included, takes all that is left. The prefix is removed by
        // the size actually taken, never by the length asked for.
        const std::string_view taken = _rest.substr(0, length);
        _rest.remove_prefix(taken.size());
        return taken;
    }

    // The result matters only to a caller of Decode whose whole text is this one value; an
    // enclosing array or object discards it and returns null.
    Value Fail(Value result = {}) {
        _failed = true;
        return result;
    }

    Value Literal(std::string_view word, Value value) {
        Take(word.size());
        return value;
    }

    Value ParseObject(int depth) {
        Object members;
        Take(1);
        while (!Accept(Token::CurlyClose)) {
            if (Accept(Token::Comma)) continue;
            // The end of the text or an unknown character stops here. ParseString would otherwise
            // swallow that character as its opening quote.
            if (LookAhead() == Token::None) return Fail();
            const Value name = ParseString();
            // The flag must be tested before the name is used: a failed string may be null, and
            // Get would then throw a TypeError instead of reporting malformed text.
            if (_failed || !Accept(Token::Colon)) return Fail();
            members.Set(name.Get<std::string>(), ParseValue(depth));
            if (_failed) return {};
        }
        return members;
    }

    Value ParseArray(int depth) {
        Array elements;
        Take(1);
        while (!Accept(Token::SquaredClose)) {
            if (Accept(Token::Comma)) continue;
            // An array that is never closed also ends here, because ParseValue fails when it finds
            // no further token.
            elements.push_back(ParseValue(depth));
            if (_failed) return {};
        }
        return elements;
    }

    // Whatever character comes first counts as the opening quote.
    Value ParseString() {
        Take(1);
        // Escapes name UTF-16 units, and two of them may make one character.
        std::u16string units;
        for (;;) {
            // Copies the plain run up to the next quote or backslash, then the following step
            // consumes that one character.
            units += Utf8::ToUtf16(Take(_rest.find_first_of("\"\\")));
            if (Take(1) == "\"") return Utf8::FromUtf16(units);
            // Reached after a backslash or at the end of the text, so it catches both a missing
            // closing quote and a backslash with nothing behind it.
            if (_rest.empty()) return Fail();

            std::size_t length = 0;
            // The whole UTF-8 character after the backslash is taken, so an unknown escape adds
            // nothing and leaves no continuation bytes behind.
            Utf8::Next(_rest, length);
            const char letter = Take(length).front();
            if (letter == 'u') {
                if (_rest.size() < 4) return Fail();
                const std::optional<char16_t> unit = ParseHex(Take(4));
                if (!unit) return Fail("");
                units += *unit;
            } else if (const auto index = EscapeLetters.find(letter); index != std::string_view::npos) {
                units += static_cast<char16_t>(EscapedCharacters[index]);
            }
        }
    }

    static std::optional<char16_t> ParseHex(std::string_view text) {
        // White space may pad the four characters, so " 41 " is read as hexadecimal 41, the letter
        // A. The later comparison of the end pointer rejects text such as "00g1", where reading
        // stops early.
        text = Strings::Trim(text, WhiteSpace);
        std::uint16_t unit = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), unit, 16);
        if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        return unit;
    }

    Value ParseNumber() {
        // Takes the longest run of characters that can occur in a number and has it judged as one
        // text, so "1.2.3" is not split into two numbers.
        const auto number = TryParseNumber<double>(Take(_rest.find_first_not_of("0123456789+-.eE")), Grammar);
        return number ? Value(*number) : Fail(0);
    }

    std::string_view _rest;
    bool _failed = false;
};

// Declared ahead because objects and arrays call it for their children while it calls them.
void SerializeValue(const Value& value, std::string& json);

void SerializeString(std::string_view text, std::string& json) {
    json += '"';
    for (const char16_t unit : Utf8::ToUtf16(text)) {
        const auto escape = std::ranges::find(EscapedCharacters, unit);
        if (escape != EscapedCharacters.end() && unit != '/') {
            json += {'\\', EscapeLetters[static_cast<std::size_t>(escape - EscapedCharacters.begin())]};
        } else if (unit >= ' ' && unit <= '~') {
            json += static_cast<char>(unit);
        } else {
            json += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
        }
    }
    json += '"';
}

void SerializeObject(const Object& members, std::string& json) {
    json += '{';
    // Empty for the first member; each exchange hands out the old text and leaves the comma for
    // the next one.
    std::string_view separator;
    for (const auto& [name, value] : members) {
        json += std::exchange(separator, ", ");
        SerializeString(name, json);
        json += ':';
        SerializeValue(value, json);
    }
    json += '}';
}

void SerializeArray(const Array& elements, std::string& json) {
    json += '[';
    std::string_view separator;
    for (const Value& element : elements) {
        json += std::exchange(separator, ", ");
        SerializeValue(element, json);
    }
    json += ']';
}

void SerializeValue(const Value& value, std::string& json) {
    if (const auto* text = value.GetIf<std::string>()) {
        SerializeString(*text, json);
    } else if (const auto* members = value.GetIf<Object>()) {
        SerializeObject(*members, json);
    } else if (const auto* elements = value.GetIf<Array>()) {
        SerializeArray(*elements, json);
    } else if (const auto* flag = value.GetIf<bool>()) {
        json += *flag ? "true" : "false";
    } else if (const auto* number = value.GetIf<double>()) {
        // Value keeps numbers of every type as double, so whole numbers beyond 2^53 may have been
        // rounded before they get here.
        json += ToInvariantString(*number);
    } else {
        json += "null";
    }
}

} // namespace

Value Decode(std::string_view json, bool& success) {
    Parser parser(json);
    Value value = parser.ParseValue(0);
    // The flag is what tells a valid "null" from a failure, as both give a null value.
    success = !parser.Failed();
    return value;
}

Value Decode(std::string_view json) {
    return Parser(json).ParseValue(0);
}

std::string Encode(const Value& value) {
    std::string json;
    SerializeValue(value, json);
    return json;
}

} // namespace Mevo::Json
