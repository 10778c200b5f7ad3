// Starts the advertising SDK, once, and keeps its adapters told of the player's consent.
#pragma once

#include "platform/adverts/advert_sdk.h"

namespace Mevo::AdvertNetworkManager {

enum class NetworkState { None = 0, Initializing = 1, Initialized = 2 };

IAdvertSdk& Sdk();
NetworkState State();
Event<NetworkState>& StateChangedEvent();

/// False when the SDK refuses to start.
bool Initialize();

} // namespace Mevo::AdvertNetworkManager
