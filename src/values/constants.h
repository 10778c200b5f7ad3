// The application's fixed names.
#pragma once

namespace Mevo::Constants {

/// The number of this build, which the player sees beside the version.
extern const char* const BuildNumber;
/// The version with its build number, as the player sees it.
extern const char* const DisplayedVersion;

inline constexpr const char* SCENE_WELCOME = "Welcome";
inline constexpr const char* SCENE_GAME = "Game";
inline constexpr const char* SCENE_GAME_RESOURCES = "GameResources";
inline constexpr const char* SCENE_LOADING = "Loading";
inline constexpr const char* SCENE_SPLASHSCREEN = "VostrelSplash";

inline constexpr const char* AndroidAppId = "com.vostrelhausgames.tarnholmwinterage";
/// Names the game in store page and rating links.
inline constexpr const char* AppIdentifier = AndroidAppId;
/// Names the game to the cross-promotion server.
inline constexpr const char* CrossPromoAppId = AndroidAppId;

} // namespace Mevo::Constants
