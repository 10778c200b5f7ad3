/*
 * Builds and plays one flight. Create assembles the image, the particle trail and the tweener's
 * tracks; PlayAnimation places the object and sets them going. When the tweener finishes, the
 * counter receives the currency, listeners are told and the image is switched off, while the
 * object stays for the trail's duration before it is destroyed.
 */
#include "widgets/currency/flying_currency.h"

#include "core/tweening/tracks.h"
#include "engine/graphics/scene/particle_system.h"
#include "game/audio/audio_player.h"
#include "widgets/assets/sprite_collections.h"
#include "widgets/currency/currency_tween_helper.h"
#include "widgets/theme/theme.h"

namespace Mevo {

namespace {

constexpr float SwellSeconds = 0.25f;
constexpr float FlightSeconds = 0.6f;

} // namespace

FlyingCurrency& FlyingCurrency::Create(SceneObject& parent, CurrencyTweenHelper* counter) {
    SceneObject& root = Theme::Box(parent, "FlyingCurrency", {.size = {56, 56}});
    // The trail lasts through both phases: 0.25 s of swelling and 0.6 s of flight make 0.85 s.
    auto& trail = root.CreateChild("Trail").Add<ParticleSystem>(ParticleSettings{
        .sprite = Sprites::Find("twinkle"),
        .colors = {Theme::White, Color::Hex(0xffe27a)},
        .duration = SwellSeconds + FlightSeconds,
        .rate = 36,
        .area = {14, 14},
        .lifetime = {0.25f, 0.45f},
        .speed = {10, 50},
        .size = {12, 26},
        .endScale = 0.2f,
        .leaveBehind = true,
    });
    Image& image = Theme::Icon(root, {}, Theme::Cover());

    auto& tweener = root.Add<Tweener>();
    tweener.AddTrack<TransformScaleTweenerTrack>(
        image.Object(), {.from = Vec3(0.3f), .to = Vec3(1), .duration = SwellSeconds, .curve = Curve::Overshoot()});
    if (counter) {
        // The two axes ease differently, which bends the path.
        const auto towards = [&](Curve curve) {
            // The delay holds the move back until the swelling is over. No start is given, since
            // PlayAnimation places the object only after these tracks are made.
            return RectTransformPositionXTweenerTrack::Settings{.to = counter->Icon(),
                                                                .delay = SwellSeconds,
                                                                .duration = FlightSeconds,
                                                                .curve = std::move(curve),
                                                                .dynamicFrom = true};
        };
        tweener.AddTrack<RectTransformPositionXTweenerTrack>(RectTransform::Of(root), towards(Curve::EaseInOut()));
        tweener.AddTrack<RectTransformPositionYTweenerTrack>(RectTransform::Of(root), towards(Curve::EaseIn()));
    }
    return root.Add<FlyingCurrency>(image, tweener, trail, counter);
}

FlyingCurrency::FlyingCurrency(Image& image, Tweener& tweener, ParticleSystem& trail, CurrencyTweenHelper* counter)
    : _currencyImage(image), _tweener(tweener), _trail(trail), _counter(counter) {
    _tweener.FinishedPlaying.Subscribe(this, &FlyingCurrency::OnTweenerFinished);
}

void FlyingCurrency::PlayAnimation(const Currency& currency, Vec2 startPosition) {
    _currency = currency;
    if (_tweener.IsPlaying())
        return Log::Warning("'{}' Animation is already playing! - Doing nothing.", currency.Name());
    // The position is set before the trail and the tweener start, so that neither begins at the
    // place where the object was created.
    Object().SetPosition(startPosition);
    _currencyImage.SetSprite(CurrencyAssetCollection::Instance()->GetAsset(currency));
    PlaySound(Clip::Woosh);
    _trail.Play();
    _tweener.Play();
}

void FlyingCurrency::OnTweenerFinished() {
    // The counter and the listeners are served while the object still exists; it is destroyed only
    // in the routine started last.
    if (_counter) _counter->FlyingCurrencyFinishedPlaying(_currency);
    FinishedPlayingEvent.Raise(*this);
    _currencyImage.SetEnabled(false);
    StartRoutine(DestroyAfterTrail());
}

Routine FlyingCurrency::DestroyAfterTrail() {
    // Destroying the object at once would take the trail, its child, with it and cut off particles
    // still in the air.
    co_await Seconds(_trail.Duration());
    Object().Destroy();
}

} // namespace Mevo
