// A car or a walker on screen: follows its agent, faces its way, and fades out when the agent is removed. Out of sight
// it leaves its agent alone, which then costs nothing, until the agent could have come into sight.
#pragma once

#include "world/grid/grid_object_view.h"

#include <memory>
#include <vector>

namespace Mevo {

class AnimatedSprite;
class Camera;
class BalloonView;
class RoadAgent;
class SpriteRenderer;
struct Sprite;

/// The look for one sector of headings.
struct RoadAgentSprite {
    /// The frames, or one still.
    std::vector<const Sprite*> Sprites;
    bool IsFlipped = false;
};

/// The sectors, clockwise from the north.
using RoadAgentTemplate = std::vector<RoadAgentSprite>;

class RoadAgentView final : public GridObjectBaseView {
public:
    static constexpr float RemoveAnimationTime = 2;

    /// The template must outlive the view.
    static RoadAgentView& Create(SceneObject& parent, const RoadAgentTemplate& sprites);
    RoadAgentView(SpriteRenderer& renderer, const RoadAgentTemplate& sprites, AnimatedSprite* animatedSprite,
                  Mevo::BalloonView& balloonView);

    void Init(GridView& gridView, Mevo::RoadAgent& roadAgent);

    Mevo::RoadAgent& RoadAgent() const { return *_roadAgent; }
    Mevo::BalloonView& BalloonView() const { return _balloonView; }

private:
    void OnFrame() override;
    void UpdatePosition();
    /// World units in a grid element, at most.
    float ElementLength() const;
    void UpdateSprite(float angle);
    void OnRemoved();
    Routine RemoveRoutine();

    SpriteRenderer& _spriteRenderer;
    const RoadAgentTemplate& _sprites;
    const RoadAgentSprite* _shownSprite = nullptr;
    AnimatedSprite* _animatedSprite;
    Mevo::BalloonView& _balloonView;
    GridView* _gridView = nullptr;
    float _elementLength = 0;
    std::shared_ptr<Mevo::RoadAgent> _roadAgent;
    /// On the frame clock's unscaled time, the tick of its next step, and how far apart its steps are.
    double _nextStep = 0;
    double _stepPeriod = 0;
    /// How far it went on the screen in a tick when it last stepped.
    double _pixelsATick = -1;
};

} // namespace Mevo
