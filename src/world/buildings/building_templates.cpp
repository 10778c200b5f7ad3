/*
 * Builds one template for each building of the balance that has a sprite, and turns a template
 * into a scene object with its renderer, collider, overlays and view. The view comes back without
 * its building; its `Init` must follow, and that finds the shop component on the same object.
 */
#include "world/buildings/building_templates.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/input/collider_2d.h"
#include "properties/properties.h"
#include "widgets/currency/currency_animation_source.h"
#include "world/buildings/building_view.h"
#include "world/buildings/commercial_building_view.h"
#include "world/grid/grid_object_view.h"
#include "world/overlays/overlay_icon_manager.h"
#include "world/overlays/overlay_pling.h"

#include <algorithm>

namespace Mevo {

namespace {

constexpr int LargestConstructionSite = 4;

const Sprite& ConstructionSiteFor(GridSize footprint) {
    // The shorter side decides, held within 1 to 4: a 2 by 3 footprint takes "construction_2", a 5
    // by 6 one "construction_4".
    const int side = std::clamp(std::min(footprint.U, footprint.V), 1, LargestConstructionSite);
    return Sprites::Get("construction_" + std::to_string(side));
}

std::vector<std::shared_ptr<const BuildingTemplate>> TemplatesOf(const Properties& properties) {
    std::vector<std::shared_ptr<const BuildingTemplate>> templates;
    for (const BuildingProperties* props : properties.BuildingProperties()) {
        const Sprite* const sprite = Sprites::Find(props->BuildingName());
        // A building without a sprite is left out, whereas a missing construction sprite is asked
        // for with `Get`, not `Find`.
        if (!sprite) continue;
        const bool isShop = dynamic_cast<const CommercialBuildingProperties*>(props) != nullptr;
        templates.push_back(std::make_shared<BuildingTemplate>(props->BuildingName(), *sprite,
                                                               ConstructionSiteFor(props->BuildingSize()), isShop));
    }
    return templates;
}

} // namespace

BuildingView& BuildingTemplate::Instantiate(SceneObject& parent, int sortingLayer) const {
    SceneObject& object = parent.CreateChild(name);
    auto& renderer = object.Add<SpriteRenderer>(&sprite, sortingLayer);
    // Members are initialised in the order written, so components are added in this order; the
    // renderer comes before them because the grid view takes a pointer to it.
    const BuildingView::Parts parts{
        .sprite = renderer,
        .collider = object.Add<PolygonCollider2D>(sprite.outline),
        .gridAreaView = object.Add<GridObjectView>(&renderer),
        .icons = object.Add<OverlayIconManager>(),
        .plings = object.Add<OverlayPlingManager>(),
        .currencyAnimSource =
            object.Add<CurrencyAnimationSource>(CurrencyAnimType::Any, CurrencyAnimPositionType::WorldPosition),
    };
    auto& view = object.Add<BuildingView>(parts, constructionSite);
    // Second, so that the building view judges a tap while the profit is still there.
    if (isShop) object.Add<CommercialBuildingView>(view);
    return view;
}

BuildingTemplateAssetCollection::BuildingTemplateAssetCollection(const Properties& properties)
    : ListAssetCollection(TemplatesOf(properties)) {}

} // namespace Mevo
