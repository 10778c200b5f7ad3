// Meshes, particles and trails.
#include "engine/graphics/scene/mesh_renderer.h"
#include "engine/graphics/scene/particle_system.h"
#include "engine/graphics/scene/trail_renderer.h"
#include "engine/support/drawing.h"
#include "engine/support/drawn_frame.h"

namespace Mevo {
namespace {

// The diamond reaches 40 across and 20 up, so a point is inside where |x|/40 + |y|/20 is at most
// 1. (30, 0) gives 0.75 and is blue; (30, 15) gives 1.5 and stays black, though it is within the
// bounding box.
TEST_F(Drawing, MeshesAreDrawnAndChecked) {
    const Color blue = Color::Hex(0x0000FF);
    Mesh diamond;
    diamond.AddQuad({{{{0, -20}, {}, blue}, {{40, 0}, {}, blue}, {{0, 20}, {}, blue}, {{-40, 0}, {}, blue}}});
    auto& renderer = SceneObject::Create("Mesh").Add<MeshRenderer>(diamond);
    EXPECT_THAT(At(30, 0), Looks(Blue));
    EXPECT_THAT(At(30, 15), Looks(Black));
    std::vector<int> beyond = diamond.Indices();
    // Four vertices make 3 the highest valid index, so 4 is the first one past the end.
    beyond.back() = 4;
    EXPECT_THROW(renderer.SetMesh(Mesh(diamond.Vertices(), beyond)), std::out_of_range);
}

// Nothing starts until Play is called. The count of 8 is the burst of 3 plus the 5 whole particles
// that a rate of 11 yields in half a second (5.5). At speed 50 straight up the burst is about 35
// units high after 0.7 seconds, and nothing is below the start.
TEST_F(Drawing, ParticlesAreEmittedFlyAndDieOut) {
    auto& particles = SceneObject::Create("Dust").Add<ParticleSystem>(ParticleSettings{
        .duration = 0.5f, .burst = 3, .rate = 11, .speed = {50, 50}, .direction = {90, 90}, .fade = 0});
    RunFor(0.2);
    EXPECT_FALSE(particles.IsPlaying());
    particles.Play();
    RunFor(0.7);
    EXPECT_EQ(particles.ParticleCount(), 8);
    EXPECT_THAT(At(0, 38), Looks(Pixel{255, 255, 255}));
    EXPECT_THAT(At(0, -10), Looks(Black));
    RunFor(0.9);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(Drawing, LoopingParticlesGoOnUntilStopped) {
    auto& particles = SceneObject::Create("Smoke").Add<ParticleSystem>(
        ParticleSettings{.duration = 0.5f, .loop = true, .playOnEnable = true, .burst = 1});
    RunFor(5);
    // Stopping ends emission but leaves the living particles to run out, so some are still counted
    // here.
    particles.Stop();
    EXPECT_GT(particles.ParticleCount(), 0);
    RunFor(1.1);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(Drawing, ATrailFollowsItsObjectUntilItIsClearedOrOld) {
    auto& trail = SceneObject::Create("Comet").Add<TrailRenderer>(1.0f, 10.0f, Color::Hex(0xFF0000));
    const auto fly = [&] {
        // A step after each move lets the trail see every position on the way, not just the last.
        for (int x = -40; x <= 40; x += 20) {
            trail.Object().SetLocalPosition(Vec2(x, 0));
            Step();
        }
    };
    fly();
    EXPECT_GT(At(0, 2).r, 200);
    trail.Clear();
    EXPECT_THAT(At(0, 2), Looks(Black));
    fly();
    RunFor(1.1);
    EXPECT_THAT(At(0, 2), Looks(Black));
}

} // namespace
} // namespace Mevo
