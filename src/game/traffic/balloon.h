// A small prize that floats above a car or a walker until it is tapped, expires, or loses its carrier.
#pragma once

#include "engine/events/event.h"
#include "values/currency.h"

#include <memory>

namespace Mevo {

class Balance;
class Properties;
class RoadAgent;

class Balloon final : public Receiver, public std::enable_shared_from_this<Balloon> {
public:
    Balloon(Currency reward, Balance& balance, const Properties& props, std::shared_ptr<Mevo::RoadAgent> roadAgent);

    Mevo::RoadAgent& RoadAgent() const { return *_roadAgent; }
    const Currency& Reward() const { return _reward; }
    float BalloonExpirationSeconds() const;

    /// Pays once, with itself as the earn source, and not after it has expired.
    void Collect();
    /// Its view counts its lifetime.
    void Expire();

    Event<Balloon&> BalloonCollectedEvent;
    Event<Balloon&> BalloonExpiredEvent;
    Event<Balloon&> BalloonDismissedEvent;

private:
    void End(const Event<Balloon&>& event);

    Currency _reward;
    Balance& _balance;
    const Properties& _props;
    std::shared_ptr<Mevo::RoadAgent> _roadAgent;
    bool _isSpent = false;
};

} // namespace Mevo
