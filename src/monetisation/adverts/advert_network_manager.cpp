/*
 * Starts the SDK and takes one shared state from None through Initializing to Initialized, raising
 * an event at each change. The SDK's answer is handed to the main thread, where consent is passed
 * on before the state becomes Initialized, so listeners to that change find it already set. Each
 * later change of consent sends it again.
 */
#include "monetisation/adverts/advert_network_manager.h"

#include "engine/debug/stack_trace.h"
#include "engine/log/log.h"
#include "engine/routines/main_thread_dispatcher.h"
#include "platform/device/bridge.h"
#include "services/consent/consent_manager.h"

namespace Mevo::AdvertNetworkManager {

namespace {

struct Network : Receiver {
    void SetState(NetworkState newState) {
        // The new state is stored before the event is raised, so a handler that calls State() sees
        // it. Setting the same state again raises nothing.
        if (std::exchange(state, newState) != newState) stateChanged.Raise(newState);
    }

    void OnInitialized() {
        Sdk().ApplyDefaultRequestConfiguration();
        ConsentManager::ConsentRequester().ConsentChangedEvent.Subscribe(this, &Network::OnConsentChanged);
        OnConsentChanged();
        SetState(NetworkState::Initialized);
    }

    void OnConsentChanged() const {
        const bool hasConsent = ConsentManager::ConsentRequester().HasConsent();
        // The first status runs opposite to the rest: consent gives 0, true, true and "1", refusal
        // gives 1, false, false and "0".
        Sdk().SetConsent({.firstStatus = hasConsent ? 0 : 1,
                          .firstMessageVersion = "1.0.0",
                          .secondHasUserConsent = hasConsent,
                          .thirdMetadataKey = "gdpr.consent",
                          .thirdMetadataValue = hasConsent,
                          .fourthGdprRequired = true,
                          .fourthConsentString = hasConsent ? "1" : "0"});
    }

    NetworkState state = NetworkState::None;
    Event<NetworkState> stateChanged;
};

} // namespace

IAdvertSdk& Sdk() {
    return DeviceBridge::Plugin<IAdvertSdk>();
}

NetworkState State() {
    return Engine::State<Network>().state;
}

Event<NetworkState>& StateChangedEvent() {
    return Engine::State<Network>().stateChanged;
}

bool Initialize() {
    auto& network = Engine::State<Network>();
    // True here means started or still starting, so callers that need the SDK ready must look at
    // the state.
    if (network.state != NetworkState::None) return true;
    // Set before the call, so it cannot overwrite the result of a quick answer.
    network.SetState(NetworkState::Initializing);
    try {
        // The SDK may answer on a thread of its own.
        Sdk().Initialize([done = Action(&network, &Network::OnInitialized)] { MainThreadDispatcher::Invoke(done); });
        return true;
    } catch (const std::exception& exception) {
        // The stack trace is the game's own and keeps its lines; the message may come from outside.
        Log::Error(fmt::format("Cannot start the advert network: {}\r\nStacktrace:\r\n{}",
                               Log::Escaped(exception.what()), CaptureStackTrace()));
        // Back to None, so that a later call can try again.
        network.SetState(NetworkState::None);
        return false;
    }
}

} // namespace Mevo::AdvertNetworkManager
