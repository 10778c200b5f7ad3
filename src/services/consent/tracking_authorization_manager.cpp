/*
 * Answers from the system's tracking prompt, treating a prompt that is not required like a missing
 * one when consent is checked.
 */
#include "services/consent/tracking_authorization_manager.h"

#include "engine/engine.h"

namespace Mevo::TrackingAuthorizationManager {

namespace {

const ITrackingPrompt* RequiredPrompt() {
    const auto* prompt = Engine::FindService<ITrackingPrompt>();
    return prompt && prompt->IsRequired() ? prompt : nullptr;
}

} // namespace

bool HasConsent() {
    return !RequiredPrompt() || RequiredPrompt()->Status() == TrackingStatus::Authorized;
}

// Once the player has refused, this and HasConsent are both false.
bool ShouldAskPermission() {
    return RequiredPrompt() && RequiredPrompt()->Status() == TrackingStatus::NotDetermined;
}

void RequestAppTrackingConsent(Delegate<void(TrackingStatus)> callback) {
    // Asks any prompt there is, required or not.
    if (auto* prompt = Engine::FindService<ITrackingPrompt>()) return prompt->Request(std::move(callback));
    callback(TrackingStatus::Unknown);
}

} // namespace Mevo::TrackingAuthorizationManager
