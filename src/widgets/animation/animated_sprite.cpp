/*
 * Adds up frame time while an animation plays, turns it into a sprite index by the animation's
 * mode and hands the sprite to a subclass. The base holds the clock, the index and the playing
 * state; a subclass decides where the sprite goes and may say that it is out of sight. Indices may
 * run past either end, because Show clamps them.
 */
#include "widgets/animation/animated_sprite.h"

#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

void AnimatedSpriteBase::Play() {
    _isPlaying = true;
    _isPaused = false;
}

void AnimatedSpriteBase::Stop() {
    _isPlaying = false;
    _isPaused = false;
    Reset();
}

// Rewinds the state alone; the sprite on display stays until the next Show.
void AnimatedSpriteBase::Reset() {
    _currentTime = 0;
    _spriteIndex = 0;
}

void AnimatedSpriteBase::ReplaceSprites(std::vector<const Sprite*> sprites) {
    _animation.sprites = std::move(sprites);
    // An empty set leaves the old sprite in place, as Show needs at least one to clamp to.
    if (!_animation.sprites.empty()) Show(_spriteIndex);
}

void AnimatedSpriteBase::OnStart() {
    if (!_animation.sprites.empty() && PlayOnStart()) Play();
}

void AnimatedSpriteBase::OnFrame() {
    if (!_isPlaying || _isPaused) return;
    if (_animation.sprites.empty()) return Log::Warning("[AnimatedSprite] Missing Sprites for '{}'", Object().Name());
    _currentTime += FrameClock::Delta();
    Show(NextIndex());
    // Out of sight, time still advances on frames that come anyway; only the request for more is
    // dropped.
    if (IsInSight()) RequestNextChange();
}

// On the ticks of the frame clock rather than its own, so that all that plays at one rate shows its next frames
// together: never sooner than it would have.
void AnimatedSpriteBase::RequestNextChange() {
    if (const float scale = FrameClock::TimeScale(); scale > 0) FrameDemand::RequestFrameOnTick(1 / (FPS() * scale));
}

int AnimatedSpriteBase::NextIndex() {
    const int count = int(_animation.sprites.size());
    const float frameTime = 1 / FPS();
    // Half the wait lengthens the cycle. Four sprites at 10 a second with a wait of 0.2 make 0.5
    // s; in the last 0.1 s Loop gives index 4, which Show holds at 3.
    const float cycle = WaitAtEndSeconds() * 0.5f + frameTime * float(count);
    if (_animation.mode == AnimationMode::Loop) return int(std::fmod(_currentTime, cycle) / frameTime);
    if (_animation.mode == AnimationMode::PingPong) {
        // A triangle wave, from 0 up to the cycle and back. Taking off a quarter of the wait
        // splits the hold between both ends: in the example above, the phase less 0.05 runs from
        // -0.05 to 0.45.
        const float phase = cycle - std::abs(std::fmod(_currentTime, 2 * cycle) - cycle);
        return int((phase - WaitAtEndSeconds() / 4) / frameTime);
    }
    if (_currentTime < frameTime) return _spriteIndex;
    // Both random modes count from the last change, so the clock restarts here.
    _currentTime = 0;
    if (_animation.mode == AnimationMode::Random) return Random::Range(0, count);
    // At either end the step may be clamped away, and the same sprite stays for another turn.
    return _spriteIndex + (Random::Range(0, 2) == 0 ? -1 : 1);
}

void AnimatedSpriteBase::Show(int index) {
    _spriteIndex = std::clamp(index, 0, int(_animation.sprites.size()) - 1);
    UpdateSprite(_animation.sprites[_spriteIndex]);
}

AnimatedSprite::AnimatedSprite(Handle<SpriteRenderer> spriteRenderer, SpriteAnimation animation)
    : AnimatedSpriteBase(std::move(animation)), _spriteRenderer(std::move(spriteRenderer)) {
    if (!_spriteRenderer) Log::Warning("Did you forget to link the SpriteRenderer for '{}'?", Object().Name());
}

void AnimatedSprite::UpdateSprite(const Sprite* sprite) {
    if (_spriteRenderer) _spriteRenderer->SetSprite(sprite);
}

AnimatedSpriteImage::AnimatedSpriteImage(Handle<Image> image, SpriteAnimation animation)
    : AnimatedSpriteBase(std::move(animation)), _image(std::move(image)) {
    if (!_image) Log::Warning("Did you forget to link the Image for '{}'?", Object().Name());
}

bool AnimatedSprite::IsInSight() const {
    return _spriteRenderer && _spriteRenderer->IsInSight();
}

void AnimatedSpriteImage::UpdateSprite(const Sprite* sprite) {
    if (_image) _image->SetSprite(sprite);
}

} // namespace Mevo
