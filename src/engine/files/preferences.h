// The preferences store: a few device values that survive restarts, apart from any saved game.
#pragma once

#include <string>
#include <string_view>

/// A value of another kind than the one asked for counts as absent. Every change is written at once, atomically.
namespace Mevo::Preferences {

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

} // namespace Mevo::Preferences
