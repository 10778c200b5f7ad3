// Plays a list of sprites as frames, in the world or in the interface.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Mevo {

class Image;
class SpriteRenderer;
struct Sprite;

enum class AnimationMode { Loop = 0, PingPong = 1, Random = 2, RandomNextPrev = 3 };

struct SpriteAnimation {
    std::vector<const Sprite*> sprites{};
    float framesPerSecond = 12;
    AnimationMode mode = AnimationMode::Loop;
    float waitAtEndSeconds = 0;
    bool playOnStart = true;
};

class AnimatedSpriteBase : public Component {
public:
    float FPS() const { return _animation.framesPerSecond; }
    bool PlayOnStart() const { return _animation.playOnStart; }
    Mevo::AnimationMode AnimationMode() const { return _animation.mode; }
    float WaitAtEndSeconds() const { return _animation.waitAtEndSeconds; }

    void Play();
    void Pause() { _isPaused = true; }
    void Stop();
    void Reset();
    /// Shows the new set's frame at the current index, or its last one, at once.
    void ReplaceSprites(std::vector<const Sprite*> sprites);

protected:
    explicit AnimatedSpriteBase(SpriteAnimation animation) : _animation(std::move(animation)) {}

    virtual void UpdateSprite(const Sprite* sprite) = 0;
    /// What no one sees needs no frames of its own.
    virtual bool IsInSight() const { return true; }

private:
    /// The sprite changes at most once a frame of the animation.
    void RequestNextChange();
    void OnStart() override;
    void OnFrame() override;
    int NextIndex();
    void Show(int index);

    SpriteAnimation _animation;
    int _spriteIndex = 0;
    float _currentTime = 0;
    bool _isPlaying = false;
    bool _isPaused = false;
};

class AnimatedSprite final : public AnimatedSpriteBase {
public:
    AnimatedSprite(Handle<SpriteRenderer> spriteRenderer, SpriteAnimation animation);

private:
    void UpdateSprite(const Sprite* sprite) override;
    bool IsInSight() const override;

    Handle<SpriteRenderer> _spriteRenderer;
};

class AnimatedSpriteImage final : public AnimatedSpriteBase {
public:
    AnimatedSpriteImage(Handle<Image> image, SpriteAnimation animation);

private:
    void UpdateSprite(const Sprite* sprite) override;

    Handle<Image> _image;
};

} // namespace Mevo
