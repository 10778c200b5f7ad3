#include "localization/arabic/arabic_shaper.h"

#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "localization/arabic/arabic_letters.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

namespace Mevo::inline Translation::inline ArabicShaping {
namespace {

/// Holds the place of an alef that went into a ligature.
constexpr char16_t Removed = 0xFFFF;
constexpr char16_t ArabicIndicZero = 0x0660;
/// Around what the player typed, which keeps its own digits (Localization::Verbatim).
constexpr char16_t FirstStrongIsolate = 0x2068;
constexpr char16_t PopDirectionalIsolate = 0x2069;

/// The line without its isolates, and which of its characters stood inside one.
struct Isolated {
    std::u16string line;
    std::vector<bool> typed;
};

Isolated WithoutIsolates(std::u16string_view line) {
    Isolated result;
    int depth = 0;
    for (const char16_t character : line) {
        if (character == FirstStrongIsolate) {
            ++depth;
        } else if (character == PopDirectionalIsolate) {
            depth = std::max(depth - 1, 0);
        } else {
            result.line += character;
            result.typed.push_back(depth > 0);
        }
    }
    return result;
}

bool IsSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

char16_t Mirrored(char16_t character) {
    switch (character) {
    case u'(': return u')';
    case u')': return u'(';
    case u'<': return u'>';
    case u'>': return u'<';
    default: return character;
    }
}

/// Colour tags reach the shaper written backwards, so their angle brackets turn round inside a left-to-right run too.
char16_t MirroredInRun(char16_t character) {
    return character == u'<' || character == u'>' ? Mirrored(character) : character;
}

/// Puts the line's marks back among its shaped letters. Marks before the first letter have nothing to sit on.
std::u16string ReturnTashkeel(std::u16string_view letters, std::u16string_view line) {
    std::u16string result;
    for (const char16_t letter : letters) {
        result += letter;
        while (result.size() < line.size() && IsTashkeel(line[result.size()])) result += line[result.size()];
    }
    return result;
}

/// Where each parenthesis of a left-to-right run has its partner inside the run.
std::vector<bool> MatchedParentheses(std::u16string_view run) {
    std::vector<bool> matched(run.size(), false);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (run[i] == u'(') {
            open.push_back(i);
        } else if (run[i] == u')' && !open.empty()) {
            matched[i] = matched[open.back()] = true;
            open.pop_back();
        }
    }
    return matched;
}

/// Appends a left-to-right run, given in reading order. Parentheses paired inside it keep their own shape, as in
/// "(1)"; one at either end without a partner in the run belongs to the right-to-left text around it.
void AppendRun(std::u16string& output, std::u16string_view run) {
    const std::vector<bool> matched = MatchedParentheses(run);
    const auto isLoose = [&](std::size_t i) { return (run[i] == u'(' || run[i] == u')') && !matched[i]; };
    std::size_t first = 0;
    std::size_t last = run.size();
    while (first < last && isLoose(first)) ++first;
    while (last > first && isLoose(last - 1)) --last;
    for (std::size_t i = run.size(); i-- > last;) output += Mirrored(run[i]);
    output += run.substr(first, last - first);
    for (std::size_t i = first; i-- > 0;) output += Mirrored(run[i]);
}

/// The comma, semicolon, question mark, full stop and percent sign of the Arabic script, which go with the
/// right-to-left text around them: the comma after a date is read after the date, and the percent sign after its
/// number.
bool IsArabicPunctuation(char16_t character) {
    return character == u'\u060C' || character == u'\u061B' || character == u'\u061F' || character == u'\u066A' ||
           character == u'\u06D4';
}

/// Marks that part the runs of a date, as the culture wrote it; no font draws them.
bool IsDirectionMark(char16_t character) {
    return character == u'\u200E' || character == u'\u200F' || character == u'\u061C';
}

bool IsCasedLetter(char16_t character) {
    return (U_GET_GC_MASK(character) & (U_GC_LU_MASK | U_GC_LL_MASK)) != 0;
}

/// Whether the first letter or digit met from a space outwards, one way, is a cased (Latin) letter. Spaces, punctuation
/// and symbols between are passed over, except the angle brackets that end a colour tag.
bool MeetsLatinLetter(std::u16string_view line, std::ptrdiff_t from, std::ptrdiff_t step) {
    for (std::ptrdiff_t i = from; i >= 0 && i < std::ssize(line); i += step) {
        const char16_t character = line[std::size_t(i)];
        if (character == u'<' || character == u'>') return false;
        if (character != u' ' && !IsPunctuation(character) && !IsSymbol(character)) return IsCasedLetter(character);
    }
    return false;
}

/// A space stays inside a left-to-right run between two letters or digits, and between the words of a Latin phrase
/// with punctuation or brackets among them, as in "Olá (Brasil)".
bool IsSpaceInRun(std::u16string_view line, std::size_t i) {
    if (line[i] != u' ' || i == 0 || i + 1 >= line.size()) return false;
    if (IsCasedLetterOrNumber(line[i - 1]) && IsCasedLetterOrNumber(line[i + 1])) return true;
    const auto at = std::ptrdiff_t(i);
    return MeetsLatinLetter(line, at - 1, -1) && MeetsLatinLetter(line, at + 1, 1);
}

std::u16string ToVisualOrder(std::u16string_view line) {
    std::u16string output;
    std::u16string leftToRightRun; // collected backwards
    const auto endRun = [&] {
        std::ranges::reverse(leftToRightRun);
        AppendRun(output, leftToRightRun);
        leftToRightRun.clear();
    };
    for (std::size_t i = line.size(); i-- > 0;) {
        const char16_t character = line[i];
        const bool isInside = i > 0 && i + 1 < line.size();
        // Beside another mark, or beside a direction mark as between the parts of a date, a mark goes with the
        // right-to-left text.
        const bool isInPunctuation = isInside && IsPunctuation(character) &&
                                     (IsPunctuation(line[i - 1]) || IsPunctuation(line[i + 1]) ||
                                      IsDirectionMark(line[i - 1]) || IsDirectionMark(line[i + 1]));
        const bool isSpaceInRun = IsSpaceInRun(line, i);
        if (isInPunctuation) {
            endRun();
            output += Mirrored(character);
        } else if (isSpaceInRun || IsCasedLetterOrNumber(character) || IsSymbol(character) ||
                   (IsPunctuation(character) && !IsArabicPunctuation(character)) || IsSurrogate(character)) {
            leftToRightRun += MirroredInRun(character);
        } else {
            endRun();
            if (character != Removed && !IsDirectionMark(character)) output += character;
        }
    }
    endRun();
    return output;
}

/// Lives for one text: a colour tag may span its lines, but must not reach into the next text.
class ArabicShaperSteps {
public:
    ArabicShaperSteps(bool showTashkeel, bool useHinduNumbers)
        : _showTashkeel(showTashkeel), _useHinduNumbers(useHinduNumbers) {}

    std::u16string FixLine(std::u16string_view marked) {
        const Isolated line = WithoutIsolates(marked);
        const std::u16string shaped = Shape(line);
        return ToVisualOrder(_showTashkeel ? ReturnTashkeel(shaped, line.line) : shaped);
    }

private:
    std::u16string Shape(const Isolated& line) {
        std::u16string result;
        std::vector<bool> typed;
        for (std::size_t i = 0; i < line.line.size(); ++i) {
            if (IsTashkeel(line.line[i])) continue;
            result += line.line[i];
            typed.push_back(line.typed[i]);
        }
        const std::u16string unmarked = result;
        std::u16string source = result;
        std::ranges::transform(source, source.begin(), ToIsolatedForm);

        for (std::size_t i = 0; i < source.size(); ++i) {
            if (std::u16string_view(unmarked).substr(i).starts_with(u"color")) _isParsingColor = true;
            if (source[i] == u'>') _isParsingColor = false;

            const auto ligature = i + 1 < source.size() ? LamAlefLigature(source[i], source[i + 1]) : std::nullopt;
            source[i] = ligature.value_or(source[i]);
            result[i] = JoinedForm(source, i).value_or(result[i]);
            if (ligature) result[++i] = Removed;

            if (_useHinduNumbers && !_isParsingColor && !typed[i] && source[i] >= u'0' && source[i] <= u'9') {
                result[i] = static_cast<char16_t>(ArabicIndicZero + (source[i] - u'0'));
            }
        }
        return result;
    }

    bool _showTashkeel;
    bool _useHinduNumbers;
    bool _isParsingColor = false;
};

} // namespace

std::string ArabicShaper::Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers) {
    ArabicShaperSteps steps(showTashkeel, useHinduNumbers);
    std::string result;
    std::string_view separator;
    for (const std::string_view line : Strings::Split(text, '\n')) {
        result += separator;
        result += Utf8::FromUtf16(steps.FixLine(Utf8::ToUtf16(line)));
        separator = "\n";
    }
    return result;
}

} // namespace Mevo::inline Translation::inline ArabicShaping
