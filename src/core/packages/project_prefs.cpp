/*
 * Keeps typed preferences in memory and in the stored project preferences. A PlayerProjectPref
 * reads its value once on construction, and later changes go through SetValue, which updates the
 * copy and the store together. Kind selects the storage functions and the input control for each
 * type.
 */
#include "core/packages/project_prefs.h"

#include "core/collections/range_support.h"
#include "core/text/parsing_utils.h"

namespace Mevo::ProjectPrefsTool {

bool PlayerProjectPrefs::GetBool(std::string_view key, bool defaultValue) {
    // Booleans are stored as integers, and zero or a negative number reads as false.
    return GetInt(key, defaultValue ? 1 : 0) > 0;
}

void PlayerProjectPrefs::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

namespace {

constexpr float LabelWidth = 200;

// How a type of value is stored and edited.
template <class T>
struct Kind;

template <>
struct Kind<bool> {
    static constexpr auto Get = PlayerProjectPrefs::GetBool;
    static constexpr auto Set = PlayerProjectPrefs::SetBool;
    static bool Edit(DebugGui& gui, std::string_view label, bool value) { return gui.Toggle(label, value); }
};

template <>
struct Kind<int> {
    static constexpr auto Get = PlayerProjectPrefs::GetInt;
    static constexpr auto Set = PlayerProjectPrefs::SetInt;
    static int Edit(DebugGui& gui, std::string_view label, int value) {
        // Text that is not a number, such as a half-typed entry, leaves the old value in place.
        return ParsingUtils::TryParseInt(gui.TextField(label, LabelWidth, std::to_string(value))).value_or(value);
    }
};

template <>
struct Kind<float> {
    static constexpr auto Get = PlayerProjectPrefs::GetFloat;
    static constexpr auto Set = PlayerProjectPrefs::SetFloat;
    static float Edit(DebugGui& gui, std::string_view label, float value) {
        return ParsingUtils::TryParseFloat(gui.TextField(label, LabelWidth, ToInvariantString(value))).value_or(value);
    }
};

template <>
struct Kind<std::string> {
    static constexpr auto Get = PlayerProjectPrefs::GetString;
    static constexpr auto Set = PlayerProjectPrefs::SetString;
    static std::string Edit(DebugGui& gui, std::string_view label, std::string_view value) {
        return gui.TextField(label, LabelWidth, value);
    }
};

} // namespace

// The store is read with _key because the parameter has been moved from by then, so _key must be
// declared before _value.
template <class T>
PlayerProjectPref<T>::PlayerProjectPref(std::string key, const T& defaultValue)
    : _key(std::move(key)), _value(Kind<T>::Get(_key, defaultValue)) {}

template <class T>
void PlayerProjectPref<T>::SetValue(T value) {
    if (VostLinq::Detail::Compare(value, _value) == 0) return; // unlike ==, this finds not-a-number unchanged
    _value = std::move(value);
    // Stores from the member, since the argument was moved away in the line before.
    Kind<T>::Set(_key, _value);
}

template <class T>
void PlayerProjectPref<T>::DrawEditorGUI(DebugGui& gui, std::string_view label) {
    // An untouched control returns the current value, and SetValue then writes nothing.
    SetValue(Kind<T>::Edit(gui, label, _value));
}

// The template bodies are defined here, so a further type needs both its own Kind and a line in
// this list.
template class PlayerProjectPref<bool>;
template class PlayerProjectPref<int>;
template class PlayerProjectPref<float>;
template class PlayerProjectPref<std::string>;

} // namespace Mevo::ProjectPrefsTool
