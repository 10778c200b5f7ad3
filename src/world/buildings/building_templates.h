// What each kind of building is made of on screen, by the building's name.
#pragma once

#include "core/components/asset_collection.h"

namespace Mevo {

class BuildingView;
class Properties;
struct Sprite;

struct BuildingTemplate {
    /// A view on a new child of `parent`, and on its layer, that is still to be initialised.
    BuildingView& Instantiate(SceneObject& parent, int sortingLayer) const;

    std::string name;
    const Sprite& sprite;
    const Sprite& constructionSite;
    bool isShop;
};

/// Holds every building of the balance that has a sprite of its name.
class BuildingTemplateAssetCollection final
    : public ListAssetCollection<std::shared_ptr<const BuildingTemplate>, BuildingTemplateAssetCollection> {
public:
    explicit BuildingTemplateAssetCollection(const Properties& properties);
};

} // namespace Mevo
