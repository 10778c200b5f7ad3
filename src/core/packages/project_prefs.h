// The packages' typed view of the preferences store.
#pragma once

#include "engine/files/preferences.h"

#include <string>
#include <string_view>

namespace Mevo::ProjectPrefsTool {

namespace PlayerProjectPrefs {

using Preferences::DeleteKey;
using Preferences::GetFloat;
using Preferences::GetInt;
using Preferences::GetString;
using Preferences::HasKey;
using Preferences::SetFloat;
using Preferences::SetInt;
using Preferences::SetString;

// Stored as an int; any positive one reads as true.
bool GetBool(std::string_view key, bool defaultValue);
void SetBool(std::string_view key, bool value);

} // namespace PlayerProjectPrefs

// The rows of an immediate-mode debug screen. Each shows a value and gives back what the user made of it.
class DebugGui {
public:
    virtual ~DebugGui() = default;
    virtual bool Toggle(std::string_view label, bool value) = 0;
    virtual std::string TextField(std::string_view label, float labelWidth, std::string_view text) = 0;
};

// One preference, read once when it is made and written whenever it changes. T is bool, int, float or std::string.
template <class T>
class PlayerProjectPref {
public:
    PlayerProjectPref(std::string key, const T& defaultValue);

    const T& Value() const { return _value; }
    void SetValue(T value);

    // A number that is only half typed leaves the value as it is.
    void DrawEditorGUI(DebugGui& gui, std::string_view label);

private:
    std::string _key;
    T _value;
};

template <class T>
using EditorProjectPref = PlayerProjectPref<T>;

using PlayerProjectPrefBool = PlayerProjectPref<bool>;
using PlayerProjectPrefInt = PlayerProjectPref<int>;
using PlayerProjectPrefFloat = PlayerProjectPref<float>;
using PlayerProjectPrefString = PlayerProjectPref<std::string>;

} // namespace Mevo::ProjectPrefsTool
