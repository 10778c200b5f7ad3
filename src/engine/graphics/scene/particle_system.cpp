/*
 * Simulates particles on the processor and draws each as a sprite or plain quad. OnFrame ages and
 * moves the living, drops the dead and then emits what the rate owes, while Play adds the burst at
 * the start of a round. Particles are stored in local units, and Placement turns them into world
 * transforms for both Bounds and Draw, so that culling and drawing agree.
 */
#include "engine/graphics/scene/particle_system.h"

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <algorithm>
#include <cmath>

namespace Mevo {
namespace {

const Rect UnitSquare{Vec2(-0.5f), Vec2(0.5f)};

// The unit vector at an angle: 0 points right and 90 points up.
Vec2 Heading(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

} // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings)
    : _settings(std::move(settings)), _random(static_cast<std::uint32_t>(SortKey())) {}

void ParticleSystem::Play() {
    if (!_emitting) {
        _emitting = true;
        _elapsed = 0;
        Emit(_settings.burst);
    }
}

void ParticleSystem::OnEnabled() {
    Renderer::OnEnabled();
    if (_settings.playOnEnable) {
        Play();
    }
}

// Clearing as well as stopping means that no particle is left over when the system is enabled
// again.
void ParticleSystem::OnDisabled() {
    Renderer::OnDisabled();
    Stop();
    Clear();
}

void ParticleSystem::OnFrame() {
    if (!IsPlaying()) {
        return;
    }
    // Asked for only while something is emitting or alive, so a system at rest requests no frames.
    FrameDemand::RequestNextFrame();
    const float step = FrameClock::Delta();
    // Exponential decay makes the loss independent of the frame rate: two steps of 0.1 keep as
    // much speed as one of 0.2.
    const float keptSpeed = std::exp(-_settings.drag * step);
    for (Particle& particle : _particles) {
        particle.age += step;
        particle.velocity = (particle.velocity + _settings.gravity * step) * keptSpeed;
        particle.position += particle.velocity * step;
        particle.angle += particle.spin * step;
    }
    // Runs before drawing and emission, so what survives has an age below its lifetime, and
    // newborns are not aged in the frame of their birth.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    InvalidateBounds();

    if (_emitting) {
        // The step is cut at the end of the round, and the fraction of a particle is carried over.
        // At a rate of 10 and steps of 0.25, the first step owes 2.5, emits 2 and keeps 0.5; the
        // second owes 3 and emits 3.
        _owed += _settings.rate * std::min(step, _settings.duration - _elapsed);
        Emit(static_cast<int>(_owed));
        _owed -= std::floor(_owed);
        _elapsed += step;
        if (_elapsed >= _settings.duration) {
            // Play does nothing while emitting, so a looping round has to stop before it can start
            // over with a new burst.
            Stop();
            if (_settings.loop) {
                Play();
            }
        }
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        // The square root spreads births evenly over the ellipse's area: a quarter of them fall
        // within half the radius, which is a quarter of the area. Without it they would crowd the
        // centre.
        const float distance = std::sqrt(Pick({0, 1}));
        const float spin = Pick(_settings.spin);
        _particles.push_back({.birthplace = Object().Position(),
                              .position = _settings.area * Heading(Pick({0, 360})) * distance,
                              .velocity = Heading(Pick(_settings.direction)),
                              .color = _settings.colors.at(_random() % _settings.colors.size()),
                              .size = Pick(_settings.size),
                              .angle = spin != 0 ? Pick({0, 360}) : 0,
                              .spin = spin,
                              .lifetime = Pick(_settings.lifetime)});
        _particles.back().velocity *= Pick(_settings.speed);
    }
    InvalidateBounds();
}

float ParticleSystem::Pick(ParticleSettings::Range range) {
    return std::lerp(range.min, range.max, std::uniform_real_distribution<float>()(_random));
}

Affine ParticleSystem::Placement(const Particle& particle) const {
    Affine toWorld = Object().LocalToWorld();
    if (_settings.leaveBehind) {
        // Only the origin is replaced, so particles left behind still turn and scale with the
        // object.
        toWorld.origin = particle.birthplace;
    }
    // A size of 16 with an end scale of 0.5 gives 12 at half of the lifetime.
    const float width = particle.size * std::lerp(1.0f, _settings.endScale, particle.age / particle.lifetime);
    const float aspect = _settings.sprite != nullptr ? _settings.sprite->size.y / _settings.sprite->size.x : 1;
    const Vec2 across = Heading(particle.angle) * width;
    // The second axis is the first turned by 90 degrees and scaled by the sprite's height over its
    // width, which keeps its proportions.
    return toWorld * Affine{across, Vec2(-across.y, across.x) * aspect, particle.position};
}

Rect ParticleSystem::Bounds() const {
    // Starts at the object's own place, so the bounds are defined without particles too.
    Rect bounds = Object().LocalToWorld().Apply(Rect{});
    for (const Particle& particle : _particles) {
        bounds = bounds.Union(Placement(particle).Apply(UnitSquare));
    }
    return bounds;
}

void ParticleSystem::Draw(DrawList& list) {
    for (const Particle& particle : _particles) {
        const float lifeLeft = 1 - particle.age / particle.lifetime;
        Color color = particle.color;
        // With a fade of 0.5, a particle with 0.25 of its life left has half its alpha. A fade of
        // 0 never reaches the division, since living particles have some life left.
        color.a *= lifeLeft < _settings.fade ? lifeLeft / _settings.fade : 1;
        if (_settings.sprite != nullptr) {
            list.AddSprite(*_settings.sprite, UnitSquare, Placement(particle), color);
        } else {
            list.AddQuad({}, UnitSquare, {}, {}, Placement(particle), color);
        }
    }
}

} // namespace Mevo
