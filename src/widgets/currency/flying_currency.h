// One flight of a currency to its counter. It destroys its own object afterwards.
#pragma once

#include "core/tweening/tweener.h"
#include "values/currency.h"

namespace Mevo {

class CurrencyTweenHelper;
class Image;
class ParticleSystem;

class FlyingCurrency final : public Component {
public:
    /// Without a counter it only swells and vanishes where it starts.
    static FlyingCurrency& Create(SceneObject& parent, CurrencyTweenHelper* counter);
    FlyingCurrency(Image& image, Tweener& tweener, ParticleSystem& trail, CurrencyTweenHelper* counter);

    void PlayAnimation(const Currency& currency, Vec2 startPosition);

    Event<FlyingCurrency&> FinishedPlayingEvent;

private:
    void OnTweenerFinished();
    Routine DestroyAfterTrail();

    Image& _currencyImage;
    Tweener& _tweener;
    ParticleSystem& _trail;
    Handle<CurrencyTweenHelper> _counter;
    Currency _currency;
};

} // namespace Mevo
