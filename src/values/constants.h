// The application's fixed names.
#pragma once

#include "engine/time/date_time.h"

namespace Mevo::Constants {

/// The version with its build number, as the player sees it.
inline constexpr const char* DisplayedVersion = "1.5.1(82216)";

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

inline constexpr const char* TERMS_OF_SERVICE_URL = "https://vostrelhaus.example/terms";
inline constexpr const char* PRIVACY_POLICY_URL = "https://vostrelhaus.example/privacy";
inline constexpr const char* FAQ_URL = "https://vostrelhaus.example/faq";

inline constexpr const char* DistributedPropertiesFolderNameFormat = "DistributedProperties/v{0}";
inline constexpr const char* DistributedFileNamePostfix = ".properties.txt.zlib";

inline DateTime UnixOriginTimestamp() {
    return DateTime::UnixEpoch();
}

} // namespace Mevo::Constants
