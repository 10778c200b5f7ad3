#include "world/traffic/road_agent_view.h"

#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"
#include "game/traffic/road_agent.h"
#include "widgets/animation/animated_sprite.h"
#include "world/grid/grid_view.h"
#include "world/layers.h"
#include "world/overlays/overlay_manager.h"
#include "world/traffic/balloon_view.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

RoadAgentView& RoadAgentView::Create(SceneObject& parent, const RoadAgentTemplate& sprites) {
    SceneObject& object = parent.CreateChild("RoadAgent");
    const std::vector<const Sprite*>& frames = sprites.front().Sprites;
    auto& renderer = object.Add<SpriteRenderer>(frames.front(), SortingLayers::GridObjects);
    AnimatedSprite* animation = nullptr;
    if (frames.size() > 1)
        animation = &object.Add<AnimatedSprite>(renderer, SpriteAnimation{.sprites = frames, .framesPerSecond = 10});
    return object.Add<RoadAgentView>(renderer, sprites, animation, object.Add<Mevo::BalloonView>());
}

RoadAgentView::RoadAgentView(SpriteRenderer& renderer, const RoadAgentTemplate& sprites, AnimatedSprite* animatedSprite,
                             Mevo::BalloonView& balloonView)
    : GridObjectBaseView(&renderer, {}),
      _spriteRenderer(renderer),
      _sprites(sprites),
      _animatedSprite(animatedSprite),
      _balloonView(balloonView) {
    SetEnabled(false); // takes frames only while it has an agent to follow
}

void RoadAgentView::Init(GridView& gridView, Mevo::RoadAgent& roadAgent) {
    _gridView = &gridView;
    _elementLength = ElementLength();
    _roadAgent = roadAgent.shared_from_this();
    roadAgent.RemovedEvent.Subscribe(this, &RoadAgentView::OnRemoved);
    SetEnabled(true);
    UpdatePosition();
}

namespace {

/// What moves slowly is moved on the ticks of this, as few of them apart as keep its steps this short.
constexpr double Tick = 1.0 / 30;
constexpr float PixelsAStep = 2;

} // namespace

void RoadAgentView::OnFrame() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return UpdatePosition();
    const Rect view = camera->VisibleArea();
    // Where it is drawn, grown by as far as it may have gone since.
    if (!_spriteRenderer.Bounds().Grown(_roadAgent->Reach() * _elementLength).Overlaps(view)) return;
    // It steps on its own ticks only: a frame that something else asked for between them, such as one of the
    // interface's animations, leaves it and the town under it as they were drawn. A frame may come a little before
    // the tick that it was asked for; a zoom or a change of speed changes how far a step goes, and so steps at once.
    const double now = FrameClock::UnscaledTime();
    const double pixelsATick = _roadAgent->RealSpeed() * _elementLength * camera->PixelHeight() / view.Size().y * Tick;
    if (now + _stepPeriod / 4 < _nextStep && pixelsATick == _pixelsATick)
        return FrameDemand::RequestFrameIn(_nextStep - now);
    UpdatePosition();
    if (_roadAgent->Removed()) return;
    _pixelsATick = pixelsATick;
    _stepPeriod = Tick * std::max(1.0, std::floor(PixelsAStep / pixelsATick));
    _nextStep = now + FrameDemand::SecondsToTick(_stepPeriod);
    FrameDemand::RequestFrameIn(_nextStep - now);
}

float RoadAgentView::ElementLength() const {
    const Affine& toWorld = Object().Parent() != nullptr ? Object().Parent()->LocalToWorld() : Affine{};
    const Vec2 origin = _gridView->GridPointToLocalVector({0, 0});
    return std::max(glm::length(toWorld.ApplyToVector(_gridView->GridPointToLocalVector({1, 0}) - origin)),
                    glm::length(toWorld.ApplyToVector(_gridView->GridPointToLocalVector({0, 1}) - origin)));
}

void RoadAgentView::UpdatePosition() {
    const GridPoint point = _roadAgent->GridPosition();
    Object().SetLocalPosition(_gridView->GridPointToLocalVector(point));
    // In steps of ten, so that the order changes only now and then.
    SortAt(int(DistanceFromBack(point, _gridView->Area().Size) * 10) * 10 - TopOrder);
    UpdateSprite(_roadAgent->Angle());
}

void RoadAgentView::UpdateSprite(float angle) {
    const int sectors = int(_sprites.size());
    const int sector = int(angle / (360 / float(sectors))) % sectors;
    const RoadAgentSprite& look = _sprites[(sector + sectors) % sectors];
    if (std::exchange(_shownSprite, &look) == &look) return;
    if (_animatedSprite)
        _animatedSprite->ReplaceSprites(look.Sprites);
    else
        _spriteRenderer.SetSprite(look.Sprites.front());
    SetFlipped(look.IsFlipped);
}

void RoadAgentView::OnRemoved() {
    _roadAgent->RemovedEvent.UnsubscribeAll(this);
    OverlayManager::Instance()->RemoveOverlay(Object());
    SetEnabled(false);
    StartRoutine(RemoveRoutine());
}

Routine RoadAgentView::RemoveRoutine() {
    for (float elapsed = 0; elapsed < RemoveAnimationTime; elapsed += FrameClock::Delta()) {
        _spriteRenderer.SetColor(_spriteRenderer.Color().WithAlpha(1 - elapsed / RemoveAnimationTime));
        co_await NextFrame();
    }
    Object().Destroy();
}

} // namespace Mevo
