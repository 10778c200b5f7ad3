// Emits small sprites that fly, turn, grow and fade: dust, sparkles, confetti. Works in the world and in a canvas.
#pragma once

#include "engine/graphics/scene/renderer.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

#include <random>
#include <vector>

namespace Mevo {

struct Sprite;

/// Lengths are in the object's own units, times in seconds, angles in degrees anticlockwise from the right.
struct ParticleSettings {
    /// Each particle draws its own value from such a range.
    struct Range {
        float min = 0, max = 0;
    };

    /// Without a sprite the particles are plain squares.
    const Sprite* sprite = nullptr;
    /// Each particle takes one of these.
    std::vector<Color> colors{{1, 1, 1, 1}};
    /// How long one round of emission lasts.
    float duration = 1;
    bool loop = false;
    bool playOnEnable = false;
    /// Particles at the start of each round, and each second during it.
    int burst = 0;
    float rate = 0;
    /// The radii of the ellipse in which they are born.
    Vec2 area{};
    Range lifetime{1, 1};
    Range speed{};
    Range direction{0, 360};
    /// Their width at birth.
    Range size{16, 16};
    /// Degrees a second. Particles that spin also start at a random angle.
    Range spin{};
    Vec2 gravity{};
    /// The rate at which they lose speed.
    float drag = 0;
    /// Their width at death, as a part of that at birth.
    float endScale = 1;
    /// The last part of their life, over which they fade.
    float fade = 0.5f;
    /// They stay behind when the object moves on.
    bool leaveBehind = false;
};

class ParticleSystem : public Renderer {
public:
    explicit ParticleSystem(ParticleSettings settings);

    /// Starts emitting, unless it does so already.
    void Play();
    /// Stops emitting; the particles live out their time.
    void Stop() { _emitting = false; }
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    float Duration() const { return _settings.duration; }
    float MaxStartLifetime() const { return _settings.lifetime.max; }

    Rect Bounds() const override;
    void Draw(DrawList& list) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    struct Particle {
        /// Where the object was in the world when the particle was born.
        Vec2 birthplace;
        Vec2 position;
        Vec2 velocity;
        Color color;
        float size;
        float angle;
        float spin;
        float lifetime;
        float age = 0;
    };

    void Emit(int count);
    float Pick(ParticleSettings::Range range);
    /// Takes a square of side one around the origin to the particle's place in the world.
    Affine Placement(const Particle& particle) const;

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    /// Their own, so that what is shown never changes the game's luck.
    std::minstd_rand _random;
    float _elapsed = 0;
    float _owed = 0;
    bool _emitting = false;
};

} // namespace Mevo
