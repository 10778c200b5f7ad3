/*
 * Pays out a balloon and ends it. Collecting, expiring and the removal of its agent all lead to
 * End, which stops listening to the agent and raises the event that fits.
 */
#include "game/traffic/balloon.h"

#include "game/economy/balance.h"
#include "game/traffic/road_agent.h"
#include "properties/properties.h"
#include "services/analytics/analytics.h"

namespace Mevo {

Balloon::Balloon(Currency reward, Balance& balance, const Properties& props, std::shared_ptr<Mevo::RoadAgent> roadAgent)
    : _reward(std::move(reward)), _balance(balance), _props(props), _roadAgent(std::move(roadAgent)) {
    _roadAgent->RemovedEvent.Subscribe(this, [this] { End(BalloonDismissedEvent); });
}

float Balloon::BalloonExpirationSeconds() const {
    return float(_props.BalloonGeneratorProperties().BalloonExpirationSeconds());
}

void Balloon::Collect() {
    const auto self = shared_from_this();
    // The flag is set before the payment, so a handler of the payment that collects again is not
    // paid twice.
    if (!std::exchange(_isSpent, true)) {
        _balance.EarnCurrencies(_reward, this);
        // Experience points are credited as well, but not reported as currency.
        if (!_reward.IsMatchingName(CurrencyType::XP))
            Analytics::EarnVirtualCurrency(_reward, Analytics::ItemNameBalloon);
    }
    End(BalloonCollectedEvent);
}

void Balloon::Expire() {
    _isSpent = true;
    End(BalloonExpiredEvent);
}

void Balloon::End(const Event<Balloon&>& event) {
    // A handler may release the last other pointer to this balloon, so it holds itself until the
    // event has been raised.
    const auto self = shared_from_this();
    _roadAgent->RemovedEvent.UnsubscribeAll(this);
    event.Raise(*this);
}

} // namespace Mevo
