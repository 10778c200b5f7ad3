// Makes every gain visible: its currency flies from where it was earned to its counter, which then counts up.
#pragma once

#include "core/components/singleton_component.h"
#include "engine/scene/registry.h"
#include "values/currencies.h"
#include "widgets/currency/currency_animation_source.h"

#include <map>
#include <vector>

namespace Mevo {

class Balance;
class CurrencyTweenHelper;

/// Sits on a screen canvas above the popups; a gain without a source starts at its own position.
class CurrencyAnimator final : public SingletonComponent<CurrencyAnimator> {
public:
    /// The counter that each kind of currency flies to.
    using Counters = std::map<CurrencyAnimType, CurrencyTweenHelper*>;

    explicit CurrencyAnimator(Counters counters) : _counters(std::move(counters)) {}

    void Init(Balance& balance);

    void RegisterCurrencySource(CurrencyAnimationSource& source);
    void UnregisterCurrencySource(CurrencyAnimationSource& source);

    /// While anything blocks, gains reach their counters without a flight.
    void RegisterAnimationBlock(const Component& blocker);
    void UnregisterAnimationBlock(const Component& blocker);
    bool IsBlocked() const { return !_animationBlockingObjects.empty(); }

    void PlayAnimations(const Currencies& currencies, const EarnSource& earnSource);
    void PlayAnimation(const Currency& currency, const EarnSource& earnSource);

private:
    struct EarnedCurrency {
        Currency currency;
        EarnSource earnSource;
    };

    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const EarnSource& earnSource);
    void OnXPChanged(std::int64_t oldXP, std::int64_t newXP, const EarnSource& earnSource);
    const CurrencyAnimationSource* FindSource(CurrencyAnimType type, const EarnSource& earnSource) const;
    void HandleAnimationQueue();
    void Launch(const Currency& currency, const CurrencyAnimationSource* source);

    Counters _counters;
    Registry<CurrencyAnimationSource> _animationSources;
    std::vector<EarnedCurrency> _animationQueue;
    std::vector<const Component*> _animationBlockingObjects;
};

} // namespace Mevo
