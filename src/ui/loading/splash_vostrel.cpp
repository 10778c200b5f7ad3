/*
 * Shows a splash picture with a sound and a spinner, and holds the intro back until two flags are
 * set. The tweener starts by itself, and its end sets the first flag. Only then does the routine
 * ask for consent and after that for tracking permission, which sets the second.
 */
#include "ui/loading/splash_vostrel.h"

#include "core/tweening/tracks.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"
#include "services/consent/consent_manager.h"
#include "services/consent/tracking_authorization_manager.h"
#include "ui/canvas_order.h"
#include "widgets/theme/theme.h"

namespace Mevo {

namespace {

constexpr float SpinnerDegreesPerSecond = -80;

} // namespace

SplashVostrel::SplashVostrel() : _clip(Object().Add<AudioSource>()) {
    using namespace Theme;
    _clip.SetClip(AudioClip::Find("splash"));
    auto& canvas = ScreenCanvas(Object(), "SplashScreen", CanvasOrder::Loader);
    Panel(canvas, {.color = Navy});
    Image& mark = Icon(canvas, {.sprite = "splash"});
    SceneObject& corner = Box(canvas, "Corner", {.size = {44, 44}, .anchor = BottomRight, .offset = {-32, 32}});
    _spinner = &Icon(corner, {.sprite = "spinner"}, Cover()).Object();

    auto& animation = Object().Add<Tweener>(TweenerSettings{.playOnStart = true});
    animation.AddTrack<ImageAlphaTweenerTrack>(mark, {.from = 0, .to = 1, .duration = 0.3f});
    animation.AddTrack<TransformScaleTweenerTrack>(
        mark.Object(), {.from = Vec3(0.9f), .to = Vec3(1), .duration = 1, .curve = Curve::EaseOut()});
    animation.FinishedPlaying.Subscribe(this, &SplashVostrel::FinishedPlaying);
}

// The angle grows by speed times frame time, so the turning rate does not depend on the frame
// rate: a frame of 0.05 s turns it by -4 degrees. Asking for the next frame each time keeps it
// moving.
void SplashVostrel::OnFrame() {
    _spinner->SetRotation(_spinner->Rotation() + SpinnerDegreesPerSecond * FrameClock::SmoothDelta());
    FrameDemand::RequestNextFrame();
}

void SplashVostrel::OnStartLoading() {
    _clip.Play();
}

// The first wait keeps the questions from covering the animation. The second passes at once if
// nothing had to be asked.
Routine SplashVostrel::DoIntroAnimation() {
    co_await Until([this] { return _hasLoaded; });
    RequestConsent();
    co_await Until([this] { return _hasAnswers; });
}

// Both paths must end in RequestAppTrackingConsent, directly or as the callback, because only that
// method sets _hasAnswers. A path that left it out would keep the intro waiting for good.
void SplashVostrel::RequestConsent() {
    IConsentRequester& requester = ConsentManager::ConsentRequester();
    if (requester.HasConsent()) return RequestAppTrackingConsent();
    requester.RequestConsent(false, {this, &SplashVostrel::RequestAppTrackingConsent});
}

// The callback sets the flag without looking at the answer, so a refusal does not hold up loading.
void SplashVostrel::RequestAppTrackingConsent() {
    if (!TrackingAuthorizationManager::HasConsent() && TrackingAuthorizationManager::ShouldAskPermission())
        TrackingAuthorizationManager::RequestAppTrackingConsent({this, [this] { _hasAnswers = true; }});
    else
        _hasAnswers = true;
}

} // namespace Mevo
