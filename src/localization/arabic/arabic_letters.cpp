/*
 * Turns base Arabic and Persian letters into isolated presentation forms, then picks the joined
 * form of each from its neighbours. Callers map a whole line with ToIsolatedForm first, because
 * the joining tests and LamAlefLigature compare only isolated forms. Three beh, each U+FE8F once
 * mapped, come out of JoinedForm as U+FE91, U+FE92 and U+FE90: initial, medial, final. The
 * character tests lower down rest on Unicode general categories and also serve the shaper.
 */
#include "localization/arabic/arabic_letters.h"

#include <unicode/uchar.h>

namespace Mevo::inline Translation::inline ArabicShaping {
namespace {

// Hamza to ghain, feh to yeh, then peh, tcheh, jeh and gaf; below them the isolated form of each.
constexpr std::u16string_view Letters =
    u"\u0621\u0622\u0623\u0624\u0625\u0626\u0627\u0628\u0629\u062A\u062B\u062C\u062D"
    u"\u062E\u062F\u0630\u0631\u0632\u0633\u0634\u0635\u0636\u0637\u0638\u0639\u063A"
    u"\u0641\u0642\u0643\u0644\u0645\u0646\u0647\u0648\u0649\u064A"
    u"\u067E\u0686\u0698\u06AF";
constexpr std::u16string_view IsolatedForms =
    u"\uFE80\uFE81\uFE83\uFE85\uFE87\uFE89\uFE8D\uFE8F\uFE93\uFE95\uFE99\uFE9D\uFEA1"
    u"\uFEA5\uFEA9\uFEAB\uFEAD\uFEAF\uFEB1\uFEB5\uFEB9\uFEBD\uFEC1\uFEC5\uFEC9\uFECD"
    u"\uFED1\uFED5\uFED9\uFEDD\uFEE1\uFEE5\uFEE9\uFEED\uFEEF\uFEF1"
    u"\uFB56\uFB7A\uFB8A\uFB92";
// ToIsolatedForm uses a position in one table as an index into the other. This catches a missing
// entry but not a swapped one, so both must keep the same order.
static_assert(Letters.size() == IsolatedForms.size());

// These lie outside the U+FE70 to U+FEFF block, so IsIgnoredCharacter has to let them through by
// name.
constexpr std::u16string_view PersianForms = u"\uFB56\uFB7A\uFB8A\uFB92";
// Hamza, the alefs, teh marbuta, the waws, dal, thal, reh, zain, alef maksura and jeh never join the letter after
// them: they have no initial or medial form.
constexpr std::u16string_view NonJoining =
    u"\uFE80\uFE81\uFE83\uFE85\uFE87\uFE8D\uFE93\uFEA9\uFEAB\uFEAD\uFEAF\uFEED\uFEEF\uFB8A";

constexpr char16_t Hamza = 0xFE80;
constexpr char16_t Lam = 0xFEDD;
// Same order as Ligatures, which is indexed by the position found here.
constexpr std::u16string_view Alefs = u"\uFE81\uFE83\uFE87\uFE8D";
// Two below the isolated ligatures, so that the initial offset gives those and the medial offset their final forms.
constexpr std::u16string_view Ligatures = u"\uFEF3\uFEF5\uFEF7\uFEF9";

// A letter's other forms follow its isolated one.
constexpr char16_t FinalOffset = 1;
constexpr char16_t InitialOffset = 2;
constexpr char16_t MedialOffset = 3;

bool IsAnyOf(char16_t character, std::u16string_view set) {
    return set.find(character) != std::u16string_view::npos;
}

bool IsIgnoredCharacter(char16_t character) {
    return (character < 0xFE70 || character > 0xFEFF) && !IsAnyOf(character, PersianForms);
}

// Angle brackets are symbols by category, which IsPunctuation does not catch, so they are listed
// to keep a tag from joining the letter after it.
bool JoinsForward(char16_t character) {
    return !IsAnyOf(character, NonJoining) && !IsAnyOf(character, u" *<>") && !IsPunctuation(character);
}

bool AcceptsJoin(char16_t character) {
    return character != u' ' && character != Hamza && !IsPunctuation(character);
}

bool FollowsJoiningLetter(std::u16string_view letters, std::size_t index) {
    return index > 0 && JoinsForward(letters[index - 1]);
}

bool JoinsNextLetter(std::u16string_view letters, std::size_t index) {
    return index + 1 < letters.size() && JoinsForward(letters[index]) && AcceptsJoin(letters[index + 1]);
}

// The index is above zero whenever the right-hand test runs, so reading the previous character
// stays in range.
bool StartsWord(std::u16string_view letters, std::size_t index) {
    return !FollowsJoiningLetter(letters, index) || letters[index - 1] == u'A';
}

bool IsLeadingLetter(std::u16string_view letters, std::size_t index) {
    return StartsWord(letters, index) && JoinsNextLetter(letters, index);
}

bool IsFinishingLetter(std::u16string_view letters, std::size_t index) {
    return !StartsWord(letters, index) && letters[index] != Hamza;
}

// AcceptsJoin lets these three characters through, so they are ruled out here; a letter before one
// can then still take its final form.
bool IsMiddleLetter(std::u16string_view letters, std::size_t index) {
    return FollowsJoiningLetter(letters, index) && JoinsNextLetter(letters, index) &&
           !IsAnyOf(letters[index + 1], u"\r>A");
}

} // namespace

char16_t ToIsolatedForm(char16_t character) {
    const std::size_t row = Letters.find(character);
    return row == std::u16string_view::npos ? character : IsolatedForms[row];
}

// Plain alef is at position 3, giving U+FEF9. While the alef still follows in the line, JoinedForm
// adds 2 for U+FEFB, or 3 for U+FEFC after a joining letter.
std::optional<char16_t> LamAlefLigature(char16_t first, char16_t second) {
    if (first != Lam || !IsAnyOf(second, Alefs)) return std::nullopt;
    return Ligatures[Alefs.find(second)];
}

std::optional<char16_t> JoinedForm(std::u16string_view letters, std::size_t index) {
    if (IsIgnoredCharacter(letters[index])) return std::nullopt;
    // The middle test must come first, since IsFinishingLetter also holds for a letter that joins
    // on both sides.
    if (IsMiddleLetter(letters, index)) return letters[index] + MedialOffset;
    if (IsFinishingLetter(letters, index)) return letters[index] + FinalOffset;
    if (IsLeadingLetter(letters, index)) return letters[index] + InitialOffset;
    return std::nullopt;
}

bool IsTashkeel(char16_t character) {
    return character >= 0x064B && character <= 0x0653;
}

bool IsPunctuation(char16_t character) {
    return (U_GET_GC_MASK(character) & U_GC_P_MASK) != 0;
}

bool IsSymbol(char16_t character) {
    return (U_GET_GC_MASK(character) & U_GC_S_MASK) != 0;
}

// The number categories include the Arabic-Indic digits, so digits already converted still count.
bool IsCasedLetterOrNumber(char16_t character) {
    return (U_GET_GC_MASK(character) & (U_GC_LL_MASK | U_GC_LU_MASK | U_GC_N_MASK)) != 0;
}

} // namespace Mevo::inline Translation::inline ArabicShaping
