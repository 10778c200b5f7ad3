// What stands in a building's place while it is being built. It hands its taps on.
#pragma once

#include "engine/events/event.h"
#include "engine/input/pointer_events.h"

namespace Mevo {

class SpriteRenderer;
struct Sprite;

class ConstructionSiteView final : public Component, public IPointerClickHandler {
public:
    static ConstructionSiteView& Create(SceneObject& parent, const Sprite& sprite, int sortingLayer);
    explicit ConstructionSiteView(SpriteRenderer& sprite) : _sprite(sprite) {}

    void Init(int sortingOrder, Delegate<void(PointerEventData&)> clickHandler);
    void OnPointerClick(PointerEventData& pointer) override { PointerClickEvent.Raise(pointer); }

    Event<PointerEventData&> PointerClickEvent;

private:
    SpriteRenderer& _sprite;
};

} // namespace Mevo
