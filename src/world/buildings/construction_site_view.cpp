/*
 * Builds a child object with a sprite and a tap area cut from that sprite's outline, then passes
 * its taps to the handler given to Init.
 */
#include "world/buildings/construction_site_view.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/input/collider_2d.h"

namespace Mevo {

ConstructionSiteView& ConstructionSiteView::Create(SceneObject& parent, const Sprite& sprite, int sortingLayer) {
    SceneObject& object = parent.CreateChild("ConstructionSite");
    object.Add<PolygonCollider2D>(sprite.outline);
    // The inner Add runs first, since the view keeps a reference to the renderer.
    return object.Add<ConstructionSiteView>(object.Add<SpriteRenderer>(&sprite, sortingLayer));
}

void ConstructionSiteView::Init(int sortingOrder, Delegate<void(PointerEventData&)> clickHandler) {
    _sprite.SetSortingOrder(sortingOrder);
    PointerClickEvent.Subscribe(std::move(clickHandler));
}

} // namespace Mevo
