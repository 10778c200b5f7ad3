/*
 * Turns gains in balance and XP into flights towards the counters. Each gain looks for a source
 * that matches its kind and its earn source. With one found, or with no earn source to look for,
 * it launches at once; otherwise it waits in a queue for the next frame and launches then, found
 * or not. A launch ends in a flight or in a direct call to the counter, so blocked and off-screen
 * gains still reach a counter that exists.
 */
#include "widgets/currency/currency_animator.h"

#include "engine/graphics/scene/screen.h"
#include "engine/log/log.h"
#include "engine/routines/action_invoker.h"
#include "game/economy/balance.h"
#include "widgets/currency/currency_tween_helper.h"
#include "widgets/currency/flying_currency.h"

#include <algorithm>

namespace Mevo {

void CurrencyAnimator::Init(Balance& balance) {
    balance.BalanceChangedEvent.Subscribe(this, &CurrencyAnimator::OnBalanceChanged);
    balance.XPLevel().XPChangedEvent.Subscribe(this, &CurrencyAnimator::OnXPChanged);
}

void CurrencyAnimator::RegisterCurrencySource(CurrencyAnimationSource& source) {
    if (!_animationSources.Add(source))
        Log::Warning("Currency Animation Source '{}' already registered.", source.Object().Name());
}

void CurrencyAnimator::UnregisterCurrencySource(CurrencyAnimationSource& source) {
    _animationSources.Remove(source);
}

void CurrencyAnimator::RegisterAnimationBlock(const Component& blocker) {
    if (std::ranges::count(_animationBlockingObjects, &blocker) > 0)
        return Log::Warning("Blocking Source '{}' already registered.", blocker.Object().Name());
    _animationBlockingObjects.push_back(&blocker);
}

void CurrencyAnimator::UnregisterAnimationBlock(const Component& blocker) {
    std::erase(_animationBlockingObjects, &blocker);
}

void CurrencyAnimator::OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance,
                                        const EarnSource& earnSource) {
    // Spent currencies come out negative here and are skipped by PlayAnimations: going from 100 to
    // 70 gives -30.
    PlayAnimations(newBalance - oldBalance, earnSource);
}

void CurrencyAnimator::OnXPChanged(std::int64_t oldXP, std::int64_t newXP, const EarnSource& earnSource) {
    if (newXP > oldXP) PlayAnimation({CurrencyType::XP, newXP - oldXP}, earnSource);
}

void CurrencyAnimator::PlayAnimations(const Currencies& currencies, const EarnSource& earnSource) {
    if (currencies.KeyCount() == 0) Log::Warning("No currencies found to animate.");
    for (const Currency& currency : currencies)
        if (currency.Amount() > 0) PlayAnimation(currency, earnSource);
}

void CurrencyAnimator::PlayAnimation(const Currency& currency, const EarnSource& earnSource) {
    const CurrencyAnimationSource* source = FindSource(ToAnimType(currency.Name()), earnSource);
    if (source || !earnSource) return Launch(currency, source);

    // The view that stands for the source may still register itself in this frame.
    _animationQueue.push_back({currency, earnSource});
    // Just the first entry schedules the callback; later gains of the same frame join the queue
    // and are handled by the same call.
    if (_animationQueue.size() == 1) ActionInvoker::InvokeNextFrame(*this, {this, [this] { HandleAnimationQueue(); }});
}

// Prefers a source of the exact kind, then tries once more with Any; the retry goes no deeper,
// since a failed search for Any ends in null.
const CurrencyAnimationSource* CurrencyAnimator::FindSource(CurrencyAnimType type, const EarnSource& earnSource) const {
    if (!earnSource) return nullptr;
    const auto sources = _animationSources.Items();
    const auto found = std::ranges::find_if(sources, [&](const CurrencyAnimationSource* source) {
        return source->CurrencyType() == type && source->AnimationSoure() == earnSource;
    });
    if (found != sources.end()) return *found;
    return type == CurrencyAnimType::Any ? nullptr : FindSource(CurrencyAnimType::Any, earnSource);
}

void CurrencyAnimator::HandleAnimationQueue() {
    // The queue is emptied before the loop, so a gain queued during a launch starts a new queue,
    // which schedules its own callback.
    for (const auto& [currency, earnSource] : std::exchange(_animationQueue, {})) {
        const CurrencyAnimType type = ToAnimType(currency.Name());
        const CurrencyAnimationSource* source = FindSource(type, earnSource);
        if (!source) {
            Log::Warning("No CurrencyAnimationSource found for Earn Source '{}' when trying to earn currency type '{}'",
                         earnSource.ToString(), ToString(type));
        }
        Launch(currency, source);
    }
}

void CurrencyAnimator::Launch(const Currency& currency, const CurrencyAnimationSource* source) {
    // A kind without an entry gets a null counter here, which is why the uses below allow for
    // null.
    CurrencyTweenHelper* counter = _counters[ToAnimType(currency.Name())];
    const Vec2 start = source ? source->ScreenPosition() : Object().Position();
    // Clamping leaves a point within the screen unchanged. On a 1280 by 720 screen, (1300, 300)
    // becomes (1280, 300), differs from the start and so counts as out of sight.
    const bool isInSight = start == glm::clamp(start, Vec2(0), Screen::Size());
    if (isInSight && !IsBlocked())
        FlyingCurrency::Create(Object(), counter).PlayAnimation(currency, start);
    else if (counter)
        counter->FlyingCurrencyFinishedPlaying(currency);
}

} // namespace Mevo
